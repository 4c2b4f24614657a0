#include "screens/enter_password.h"

#include "game/scene_ids.h"
#include "media/asset_table.h"
#include "media/dialogs.h"
#include "media/label.h"
#include "media/language.h"
#include "media/tool_tip.h"
#include "platform/platform.h"
#include "platform/warn.h"
#include "profile/password.h"
#include "profile/profile.h"

namespace {

constexpr int kPromptSize = 20, kWrongSize = 20, kNameSize = 20;
constexpr float kWrongBelowDialog = 14, kNameAboveDialog = 12, kWordsWidth = 580;
// The message after a wrong password on pale yellow; after the second and every later one on
// orange, with the count, so that each try is seen to be answered.
constexpr uint32_t kFirstWrongPlate = 0xFFFFFFE1, kAgainWrongPlate = 0xFFFFD9A8,
                   kAgainWrongEdge = 0xFFB04000;
constexpr int kBoxWidth = 125, kBoxHeight = 30;
constexpr float kBoxBelowOk = 15;  // the edit box's top, from the OK area's top

}  // namespace

CEnterPassword::CEnterPassword() : CSceneBase(kPasswordScene) {}

void CEnterPassword::Load() {
  backdrop_.AddFrame(assets::splash::kBackground, backCanvas, 1, 0);
  background.AddFrame(assets::enterpassword::kBackground, backCanvas, 1, 0);
  const float bx = 400 - background.width / 2, by = 300 - background.height / 2;
  background.SetPosition(bx, by);

  backArea_.SetCanvas(backCanvas);
  backArea_.SetPosition(bx + 260, by + 45);
  backArea_.SetSize(55, 60);
  okArea_.SetCanvas(backCanvas);
  okArea_.SetPosition(bx + 325, by + 45);
  okArea_.SetSize(55, 60);
  tooltip::SetUp(backTip_, backCanvas, Text(txt::kTipBack));
  tooltip::SetUp(okTip_, backCanvas, L"OK");

  prompt_.SetCanvas(backCanvas);
  prompt_.SetFont(kPromptSize, 0);
  prompt_.SetTextColour(0xFF000000);
  prompt_.SetText(Text(txt::kPassword));
  // The prompt stands on the edit box rather than overlapping its top edge.
  prompt_.SetTextPosition(bx + 70, okArea_.y + kBoxBelowOk - prompt_.textHeight);

  itemGroup.Add(&backArea_);
  itemGroup.Add(&okArea_);
  // Above its button (the dialog's top edge is free), clear of the other button and the box.
  const tooltip::Area backHit = tooltip::HitArea(backArea_), okHit = tooltip::HitArea(okArea_);
  const tooltip::Area boxArea{bx + 70, okArea_.y + kBoxBelowOk, kBoxWidth, kBoxHeight};
  static constexpr tooltip::Side kSides[] = {tooltip::Side::Above, tooltip::Side::Below,
                                             tooltip::Side::Right, tooltip::Side::Left};
  const tooltip::Area notBack[] = {okHit, boxArea}, notOk[] = {backHit, boxArea};
  tooltip::Place(backTip_, backHit, notBack, kSides);
  tooltip::Place(okTip_, okHit, notOk, kSides);

  // Whose password it is, whole, over the dialog.
  name_.Set(backCanvas, profile ? Text(txt::kProfile) + profile->name : L"", kWordsWidth,
            CLabel::Style{.size = kNameSize,
                          .plate = CLabel::kPaper,
                          .plateBorder = CLabel::kInk,
                          .breakWords = true});
  name_.CentreOn(400, by - kNameAboveDialog - CLabel::kPlatePadY - name_.Height());
  wrongTop_ = by + background.height + kWrongBelowDialog;
  SayWrong();

  // A password line that asks for more work than this program ever writes is not one it
  // wrote: checking it could take minutes, so the profile cannot be signed in with it.
  if (profile && IsPasswordHashTooCostly(profile->password)) {
    plat::Warn("%s: the password line asks for far more work than this program "
               "writes; it is not a valid password line and the profile is not signed in",
               plat::ToUtf8(profile->FilePath(L".pro")).c_str());
    dialogs::Tell(Text(txt::kTitle), Text(txt::kPasswordLineRefused), true);
    SwitchTo(kLoginScene);
    return;
  }

  box_ = CEditBox::Create(static_cast<int>(bx + 70), static_cast<int>(okArea_.y + kBoxBelowOk),
                          kBoxWidth, kBoxHeight, true);
  if (!box_) {
    dialogs::Tell(L"Error", L"Could not create edit box.", true);
    SwitchTo(kLoginScene);
    return;
  }
  // The password is all there is to do here: typing can start at once.
  box_->Focus();
}

void CEnterPassword::Step() {
  // The message goes once the next try is being typed.
  if (wrongShown_ && box_ && !box_->Text().empty()) wrongShown_ = false;
}

void CEnterPassword::Draw() {
  backdrop_.Draw();
  background.Draw();
  if (backArea_.hover) {
    tooltip::Draw(backTip_);
  } else if (okArea_.hover) {
    tooltip::Draw(okTip_);
  }
  prompt_.DrawText();
  name_.Draw();
  if (wrongShown_) wrong_.Draw();
  Present();  // the edit box is drawn over the picture as it is shown
}

void CEnterPassword::PointerMoved(int x, int y) {
  const bool overBack = backArea_.HitTestHover(x, y) != 0;
  const bool overOk = okArea_.HitTestHover(x, y) != 0;
  plat::SetCursor(overBack || overOk ? plat::Cursor::Hand : plat::Cursor::Arrow);
}

void CEnterPassword::PointerPressed(int x, int y) {
  if (backArea_.HitTest(x, y)) {
    SwitchTo(kLoginScene);
  } else if (okArea_.HitTest(x, y)) {
    Confirm();
  }
}

void CEnterPassword::Confirm() {
  if (!box_ || !profile) return;
  const std::wstring& typed = box_->Text();
  if (typed.empty()) return;
  if (profile->CheckPassword(typed)) {
    // The password was asked for a number test: the test is now the profile's.
    if (profile->numberTestAwaitsPassword) {
      profile->numberTestFor = profile->name;
      SwitchTo(kNumberTestScene);
      return;
    }
    SwitchTo(kMenuScene);
    return;
  }
  // A wrong password is answered, and the box is empty and ready for another try (its dots
  // cannot be read and mended anyway).
  wrongTries_ += 1;
  SayWrong();
  wrongShown_ = true;
  box_->SetText(L"");
  box_->Focus();
}

void CEnterPassword::SayWrong() {
  // Said gently, on a box of its own under the dialog; from the second wrong try on in
  // another colour, with the count of tries.
  const bool again = wrongTries_ > 1;
  const std::wstring words =
      again ? Text(txt::kWrongAgain) + L"\n" + Text(txt::kWrongTries) + std::to_wstring(wrongTries_)
            : Text(txt::kWrongPassword);
  wrong_.Set(backCanvas, words, kWordsWidth,
             CLabel::Style{.size = kWrongSize,
                           .bold = 0,
                           .plate = again ? kAgainWrongPlate : kFirstWrongPlate,
                           .plateBorder = again ? kAgainWrongEdge : 0xFF000000,
                           .maxLines = 3});
  wrong_.CentreOn(400, wrongTop_ + CLabel::kPlatePadY);
}

void CEnterPassword::KeyPressed(plat::Key key) {
  if (!TakeKeyDown()) return;
  // Enter after typing the password confirms it, as OK does.
  if (key == plat::Key::Enter && box_ && box_->HasFocus())
    Confirm();
  else
    ScreenKey(key, kLoginScene);
}
