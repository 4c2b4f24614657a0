#include "games/house.h"

#include <algorithm>
#include <span>

#include "game/position_set.h"
#include "game/scene_ids.h"
#include "media/asset_table.h"
#include "media/text_ids.h"
#include "platform/platform.h"
#include "platform/warn.h"
#include "profile/profile.h"

namespace {

constexpr unsigned kFloor = 3, kCeiling = 9;
constexpr unsigned kSmallHouse = 6;  // usable windows of a level "1" player, at first
constexpr int kOpeningFrameMs = 250;
constexpr uint32_t kNumberStepMs = 1500;  // between the spoken numbers
constexpr uint32_t kLastNumberMs = 1800;  // after the last one
constexpr uint32_t kFeedbackMs = 1500;    // after the last answer, before the windows close
constexpr uint32_t kClosingMs = 1500;     // from the closing to the spoken feedback
constexpr int kNumberFontSize = 26;
constexpr int kKeyClickOffset = 20;  // a digit key clicks this far inside its window
// Answered numbers turn blue, a blue that keeps 6:1 on the white windows.
constexpr uint32_t kBlack = 0xFF000000, kAnsweredBlue = 0xFF1A56C4;
constexpr int kColumnX[3] = {337, 423, 509};
constexpr int kRowY[3] = {170, 260, 350};

}  // namespace

// The numbers are only spoken.
CHouse::CHouse()
    : CGameBase(kHouseScene, {.itemsHeard = true,
                              .answerFeedbackMs = kFeedbackMs,
                              .rule = txt::kRuleHouse,
                              .ruleBackwards = txt::kRuleHouseBackwards}) {}

void CHouse::Load() {
  background.AddFrame(assets::house::kBackground, backCanvas, 1, 0);
  picture_.AddFrames(assets::house::kWindow.pattern, backCanvas, 1, kOpeningFrameMs);
  for (int k = 1; k <= kWindows; ++k) {
    CSprite& w = windows_[static_cast<size_t>(k)];
    w.SetCanvas(backCanvas);
    w.SetPosition(static_cast<float>(kColumnX[(k - 1) % 3]),
                  static_cast<float>(kRowY[(k - 1) / 3]));
    w.SetSize(kWindowWidth, kWindowHeight);
    w.tags[0] = k;
    w.SetFont(kNumberFontSize, 1);
    w.SetTextColour(kBlack);
    w.SetTextInt(k);
    w.CentreTextOnSprite();
    w.textX -= 2;
    w.visible = 0;
  }

  LoadSounds();
  LoadSpeech(true, true);
  PlayIntroMusic();
  EnterGame(kFloor, kCeiling);
  // The training level sets the direction, whatever the profile stored.
  visible = kCeiling;
  if (StartLevelIs(L"1")) {
    if (items <= kSmallHouse) visible = kSmallHouse;
    direction = 0;
  } else if (StartLevelIs(L"2") || StartLevelIs(L"3")) {
    direction = 1;
  }
  FinishLoad();
}

void CHouse::NewRound() {
  if (!BeginNewRound()) return;
  closingStarted_ = false;
  for (CSprite& w : windows_) {
    w.visible = 0;
    w.SetTextColour(kBlack);
  }
  itemGroup.Clear();
  for (unsigned k = 1; k <= visible && k <= static_cast<unsigned>(kWindows); ++k) {
    windows_[k].visible = 1;
    itemGroup.Add(&windows_[k]);
  }
  FillSequence(visible == kSmallHouse ? assets::house::kSixWindows : assets::house::kNineWindows);
}

void CHouse::FillSequence(const assets::PositionFiles& field) {
  const int usable = static_cast<int>(std::min(visible, static_cast<unsigned>(kWindows)));
  const PositionSet* chosen = nullptr;
  if (ChoosePositionSet(field)) {
    // A set that names a window the player cannot click could never be solved: take the next.
    for (const PositionSet& set : PositionSets(static_cast<int>(items))) {
      if (!set.empty() && std::all_of(set.begin(), set.end(),
                                      [usable](int slot) { return slot >= 0 && slot < usable; })) {
        chosen = &set;
        break;
      }
    }
    const std::wstring path = field.folder + std::to_wstring(items) + field.file;
    if (!chosen) {
      plat::WarnOncePerKey(ReportKey(path),
                           "%s: no set names only windows 1 to %d; the windows are chosen at "
                           "random",
                           plat::ToUtf8(path).c_str(), usable);
    }
  }
  const PositionSet slots = chosen ? *chosen : UsablePlaces(nullptr, items, usable);
  sequence.clear();
  for (size_t i = 0; i < slots.size() && i < items; ++i) sequence.push_back(slots[i] + 1);
}

void CHouse::AdvanceField() {
  picture_.Advance();
  for (int k = 1; k <= kWindows; ++k) windows_[static_cast<size_t>(k)].Advance();
  // After the feedback delay the windows close; the reward or the wrong speech follows later.
  if ((Phase() == PHASE_CORRECT || Phase() == PHASE_WRONG) && PhaseDue() && !closingStarted_ &&
      picture_.IsOnLastFrame()) {
    closingStarted_ = true;
    picture_.StartAnimation(0, 0, 1, 0, -1, 0);
    SetPhaseDue(Now() + kClosingMs);
  }
}

uint32_t CHouse::PresentItem(int at, bool last) {
  Sounds().numbers.Play(sequence[static_cast<size_t>(at)]);
  return last ? kLastNumberMs : kNumberStepMs;
}

void CHouse::EndPresentation() {
  picture_.StartAnimation(0, 0, 0, 0, 1, 0);
  FinishPresentation(true);
}

bool CHouse::ClickField(int x, int y) {
  for (int k = 1; k <= kWindows; ++k) {
    if (Phase() != PHASE_ANSWER || sequencePos >= SequenceLength()) break;
    CSprite& w = windows_[static_cast<size_t>(k)];
    if (!w.visible || !w.HitTest(x, y)) continue;
    if (k == sequence[static_cast<size_t>(sequencePos)]) {
      w.SetTextColour(kAnsweredBlue);
      AnswerCorrect(w);
    } else {
      AnswerWrong(w);
    }
  }
  return true;
}

void CHouse::KeyPressed(plat::Key key) {
  const int digit = plat::DigitOf(key);
  if (Phase() != PHASE_ANSWER || digit < 1 || digit > kWindows) {
    CGameBase::KeyPressed(key);
    return;
  }
  // A held key clicks once, as every game key acts once until it is released; each digit is
  // held on its own, so the next one pressed before the last is let go counts too.
  if (!FirstPress(key)) return;
  // The key answers as a click on its window would, without the click pause that keeps an
  // unsteady double click from answering twice: two keys are two answers, however quick.
  const CSprite& w = windows_[static_cast<size_t>(digit)];
  ClickField(static_cast<int>(w.x) + kKeyClickOffset, static_cast<int>(w.y) + kKeyClickOffset);
}

const CSprite* CHouse::ExpectedItem() const {
  if (sequencePos < 0 || sequencePos >= SequenceLength()) return nullptr;
  const int k = sequence[static_cast<size_t>(sequencePos)];
  if (k < 1 || k > kWindows) return nullptr;
  return &windows_[static_cast<size_t>(k)];
}

bool CHouse::RaiseLevel() {
  items = std::min(items + 1, kCeiling);
  if (visible < items) visible = kCeiling;  // on to the nine-window house
  return true;
}

void CHouse::UpdatePointer() {
  CGameBase::UpdatePointer();
  if (!picture_.IsOnLastFrame()) return;  // only open windows can be pointed at
  HandOverVisible(std::span<const CSprite>(windows_).subspan(1));  // windows 1 to 9
}

void CHouse::Draw() {
  background.Draw();
  const bool numbers = NumbersShown();
  for (int k = 1; k <= kWindows; ++k) {
    CSprite& w = windows_[static_cast<size_t>(k)];
    picture_.DrawAt(w.x, w.y);
    if (numbers) w.DrawText();
  }
  DrawChrome();
  Present();
}
