#include "screens/new_profile.h"

#include <tuple>
#include <vector>

#include "game/scene_ids.h"
#include "media/asset_table.h"
#include "media/dialogs.h"
#include "media/label.h"
#include "media/language.h"
#include "media/tool_tip.h"
#include "platform/platform.h"
#include "profile/profile.h"
#include "profile/profile_files.h"
#include "profile/profile_name.h"

namespace {

constexpr int kLabelSize = 20;
constexpr float kAreaSize = 55;
// Both edit boxes, from the background's corner: wide enough for a first name and a surname
// (such as "Margrethe Jensen") in the boxes' large type.
constexpr int kNameBoxWidth = 200, kPasswordBoxWidth = 150, kBoxHeight = 25;
constexpr float kNameBoxX = 15, kPasswordBoxX = 225, kBoxTop = 40;
constexpr float kLabelBeforeBox = 2;  // a label starts a little left of its box
// The words of cancel and create stand over their buttons, each no wider than the pitch of
// the two.
constexpr float kWordsWidth = 58, kWordsAbove = 4;

// Buttons 0 to 10 have two frames each (not chosen, chosen); 11 and 12 are painted areas.
struct ButtonSpec {
  float dx, dy;
  unsigned tip;
};

// Positions relative to the background's corner; tips are language texts.
constexpr ButtonSpec kSpecs[CNewProfile::kButtons] = {
    {15, 165, txt::kTipLevel1},  {80, 165, txt::kTipLevel2},  {145, 165, txt::kTipLevel3},
    {15, 230, txt::kTipRounds8}, {80, 230, txt::kTipRounds9}, {145, 230, txt::kTipRounds10},
    {210, 100, txt::kTipWeeks3}, {270, 100, txt::kTipWeeks4}, {330, 100, txt::kTipWeeks5},
    {15, 100, txt::kTipMan},     {80, 100, txt::kTipWoman},
    {270, 230, txt::kTipBack},   {330, 230, txt::kTipCreate},  // cancel, create
};

}  // namespace

CNewProfile::CNewProfile() : CSceneBase(kNewProfileScene) {}

unsigned CNewProfile::NameProblem(const std::wstring& name) {
  switch (NewProfileNameProblem(name)) {
    case ::NameProblem::kNone: return 0;
    case ::NameProblem::kEmpty: return txt::kNameEmpty;
    case ::NameProblem::kTooManyLetters: return txt::kNameTooLong;
    case ::NameProblem::kTooLongForFiles: return txt::kNameTooLongForFiles;
    case ::NameProblem::kCharacters: return txt::kNameCharacters;
    case ::NameProblem::kInvisible: return txt::kNameInvisible;
    case ::NameProblem::kReserved: return txt::kNameReserved;
    case ::NameProblem::kEndsWithPoint: return txt::kNameEndsWithPoint;
    case ::NameProblem::kStartsWithPoint: return txt::kNameStartsWithPoint;
  }
  return txt::kNameCharacters;
}

void CNewProfile::Load() {
  backdrop_.AddFrame(assets::splash::kBackground, backCanvas, 1, 0);
  background.AddFrame(assets::newprofile::kBackground, backCanvas, 1, 0);
  const float bx = 400 - background.width / 2, by = 300 - background.height / 2;
  background.SetPosition(bx, by);

  for (int i = 0; i < kButtons; ++i) {
    const ButtonSpec& info = kSpecs[i];
    CSprite& button = buttons_[static_cast<size_t>(i)];
    if (i < static_cast<int>(assets::newprofile::kButtons.size())) {
      for (assets::Path frame : assets::newprofile::kButtons[static_cast<size_t>(i)])
        button.AddFrame(frame, backCanvas, 1, 0);
    } else {
      button.SetCanvas(backCanvas);
      button.SetSize(kAreaSize, kAreaSize);
    }
    button.SetPosition(bx + info.dx, by + info.dy);
    tooltip::SetUp(tips_[static_cast<size_t>(i)], backCanvas, Text(info.tip));
    itemGroup.Add(&button);
  }
  // Cancel and create say what they do, over their buttons.
  for (auto [words, text, button] : {std::tuple{&cancelWords_, txt::kWordCancel, kCancel},
                                     std::tuple{&createWords_, txt::kWordCreate, kCreate}}) {
    words->Set(backCanvas, Text(text), kWordsWidth, CLabel::Style{.size = 16});
    const tooltip::Area area = tooltip::HitArea(buttons_[static_cast<size_t>(button)]);
    words->CentreOn(area.left + area.width * 0.5f, area.top - kWordsAbove - words->Height());
  }
  // Each tip beside its button, clear of the other buttons, of both edit boxes and of the
  // buttons' words: on the button's own row where there is room (outside the form, for the
  // buttons at its edges).
  std::vector<tooltip::Area> controls = {
      {bx + kNameBoxX, by + kBoxTop, kNameBoxWidth, kBoxHeight},
      {bx + kPasswordBoxX, by + kBoxTop, kPasswordBoxWidth, kBoxHeight}};
  for (const CSprite& button : buttons_) controls.push_back(tooltip::HitArea(button));
  controls.push_back(cancelWords_.Box());
  controls.push_back(createWords_.Box());
  static constexpr tooltip::Side kSides[] = {tooltip::Side::Left, tooltip::Side::Right,
                                             tooltip::Side::Above, tooltip::Side::Below};
  for (int i = 0; i < kButtons; ++i) {
    std::vector<tooltip::Area> others = controls;
    others.erase(others.begin() + 2 + i);
    tooltip::Place(tips_[static_cast<size_t>(i)], controls[static_cast<size_t>(2 + i)], others,
                   kSides);
  }
  for (auto [label, text, x] :
       {std::tuple{&nameLabel_, txt::kName, bx + kNameBoxX - kLabelBeforeBox},
        std::tuple{&passwordLabel_, txt::kPassword, bx + kPasswordBoxX - kLabelBeforeBox}}) {
    label->SetCanvas(backCanvas);
    label->SetFont(kLabelSize, 0);
    label->SetTextColour(0xFF000000);
    label->SetText(Text(text));
    // Standing on the box rather than overlapping its top edge, so no letter is cut off.
    label->SetTextPosition(x, by + kBoxTop - label->textHeight);
  }

  // What a new profile starts with: a man's picture, level 1, 8 rounds, 5 weeks.
  for (int chosen : {kBoy, kLevel1, kRounds8, kWeeks5})
    buttons_[static_cast<size_t>(chosen)].SetFrame(1);

  const int boxY = static_cast<int>(by + kBoxTop);
  passwordBox_ = CEditBox::Create(static_cast<int>(bx + kPasswordBoxX), boxY, kPasswordBoxWidth,
                                  kBoxHeight, true);
  nameBox_ =
      CEditBox::Create(static_cast<int>(bx + kNameBoxX), boxY, kNameBoxWidth, kBoxHeight, false);
  if (!passwordBox_ || !nameBox_) {
    dialogs::Tell(L"Error", L"Could not create edit box.", true);
    SwitchTo(kLoginScene);
  } else {
    nameBox_->Focus();  // the name comes first
  }

  if (profile) {
    profile->ResetProfile(true, true, true);
    profile->StartDay();
  }
}

void CNewProfile::Step() {
}

void CNewProfile::Draw() {
  backdrop_.Draw();
  background.Draw();
  for (int i = 0; i < kButtons; ++i) {
    CSprite& button = buttons_[static_cast<size_t>(i)];
    button.Draw();
  }
  nameLabel_.DrawText();
  passwordLabel_.DrawText();
  cancelWords_.Draw();
  createWords_.Draw();
  for (int i = 0; i < kButtons; ++i)
    if (buttons_[static_cast<size_t>(i)].hover) tooltip::Draw(tips_[static_cast<size_t>(i)]);
  Present();  // the edit boxes are drawn over the picture as it is shown
}

void CNewProfile::PointerMoved(int x, int y) {
  bool hand = false;
  for (CSprite& button : buttons_) hand |= button.HitTestHover(x, y) != 0;
  plat::SetCursor(hand ? plat::Cursor::Hand : plat::Cursor::Arrow);
}

void CNewProfile::Choose(int first, int count, int chosen) {
  for (int i = first; i < first + count; ++i) buttons_[static_cast<size_t>(i)].SetFrame(0);
  buttons_[static_cast<size_t>(chosen)].SetFrame(1);
}

void CNewProfile::PointerPressed(int x, int y) {
  int hit = -1;
  for (int i = 0; i < kButtons && hit < 0; ++i) {
    if (buttons_[static_cast<size_t>(i)].HitTest(x, y)) hit = i;
  }
  if (hit < 0 || !profile) return;
  if (hit <= kLevel3) {
    Choose(kLevel1, 3, hit);
    profile->startLevel = std::to_wstring(hit + 1);
    // Each level brings its number of rounds: as a click on that rounds button.
    const CSprite& rounds = buttons_[static_cast<size_t>(kRounds8 + hit)];
    PointerPressed(static_cast<int>(rounds.x) + 5, static_cast<int>(rounds.y) + 5);
  } else if (hit <= kRounds10) {
    Choose(kRounds8, 3, hit);
    profile->rounds = 8 + (hit - kRounds8);
  } else if (hit <= kWeeks5) {
    Choose(kWeeks3, 3, hit);
    profile->programmeDays = 15 + 5 * (hit - kWeeks3);
  } else if (hit == kBoy || hit == kGirl) {
    Choose(kBoy, 2, hit);
    profile->gender = hit == kBoy ? L"M" : L"F";
  } else if (hit == kCancel) {
    SwitchTo(kLoginScene);
  } else {
    Create();
  }
}

void CNewProfile::Create() {
  if (!nameBox_ || !passwordBox_) return;
  const std::wstring name = nameBox_->Text();
  const std::wstring title = Text(txt::kTitle);
  if (const unsigned problem = NameProblem(name)) {
    dialogs::Tell(title, Text(problem), false);
    nameBox_->Focus();
    return;
  }
  // A name that only looks like another profile's (other capitals, or the same letter written
  // as a letter and a mark) would be the same file on many disks.
  if (const std::wstring other = FindLookAlike(ProfileNamesIn(profile->profileFolder), name);
      !other.empty()) {
    dialogs::Tell(title, Text(txt::kNameLooksTheSame) + L"\n\n" + other, false);
    nameBox_->Focus();
    return;
  }
  // A profile of this name signed in by another program is not replaced under it, nor one
  // that cannot be locked. (Where the folder cannot be written, the save below says so.)
  plat::FileLock lock;
  switch (profile->LockProfile(name, lock)) {
    case ProfileLock::kHeld:
    case ProfileLock::kReadOnly:
      break;
    case ProfileLock::kInUse:
      dialogs::Tell(title, Text(txt::kInUseNotReplaced) + L"\n\n" + name, false);
      nameBox_->Focus();
      return;
    case ProfileLock::kFailed:
      dialogs::Tell(title, Text(txt::kCannotLock) + L"\n\n" + name + L"\n" + profile->profileFolder,
                    true);
      return;
  }
  if (!FindProfilePart(profile->profileFolder, name, L".pro").empty() &&
      !dialogs::AskYesNo(title, Text(txt::kReplaceProfile) + L"\n\n" + name)) {
    return;
  }
  profile->name = name;
  if (!profile->SetPassword(passwordBox_->Text())) {
    dialogs::Tell(title, Text(txt::kPasswordNotStored), true);
    lock.ReleaseAndRemoveMade();
    return;
  }
  // The options and an empty record are written too, so that a replaced profile keeps nothing
  // of the old one; the three parts are made together, whole or not at all. A failed save has
  // been reported; the screen stays for another try, and no lock file is left for a profile
  // that was not made.
  if (profile->SaveProfile(true, true, true)) {
    SwitchTo(kLoginScene);
  } else {
    lock.ReleaseAndRemoveMade();
  }
}

void CNewProfile::KeyPressed(plat::Key key) {
  if (!TakeKeyDown()) return;
  ScreenKey(key, kLoginScene);
}
