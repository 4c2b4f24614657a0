#include "games/shop.h"

#include <algorithm>
#include <string>

#include "game/scene_ids.h"
#include "media/asset_table.h"
#include "media/text_ids.h"
#include "profile/profile.h"

namespace {

constexpr unsigned kFloor = 3, kCeiling = 10;
constexpr unsigned kSwitchAt = 6;         // a level-up at this count forwards turns backwards
constexpr unsigned kAllShownAbove = 4;    // rising past this count shows every garment
constexpr unsigned kAllShownAtEntry = 5;  // entering above this count shows every garment
constexpr int kChosenMs = 750;            // the chosen frame's time in the one-shot animation
constexpr int kCurtainFrameMs = 300;
constexpr int kCurtainHoldMs = 500;        // closed this long after the last name has ended
constexpr uint32_t kNameStepMs = 1500;     // between the colour names
constexpr uint32_t kCurtainCheckMs = 300;  // how often the end of the opening is looked for
constexpr int kGarmentGap = 10, kRowSlope = 3;

}  // namespace

// The colours are named behind the curtain.
CShop::CShop()
    : CGameBase(
          kShopScene,
          {.itemsHeard = true, .rule = txt::kRuleShop, .ruleBackwards = txt::kRuleShopBackwards}) {}

void CShop::Load() {
  background.AddFrame(assets::shop::kBackground, backCanvas, 1, 0);
  for (int c = 0; c < kGarments; ++c) {
    CSprite& garment = garments_[static_cast<size_t>(c)];
    const auto& pictures = assets::shop::kGarments[static_cast<size_t>(c)];
    garment.AddFrame(pictures[0], backCanvas, 1, 0);
    garment.AddFrame(pictures[1], backCanvas, 1, kChosenMs);
    garment.tags[0] = c;
  }
  ComputePlaces();
  curtain_.AddFrames(assets::shop::kCurtain.pattern, backCanvas, 1, kCurtainFrameMs);
  curtain_.SetPosition(50, 160);
  curtain_.visible = 1;

  LoadSounds();
  LoadSpeech(true, false);
  if (profile) {
    colourNames_.OpenAll(assets::ExpandPath(assets::shop::kColourNames.pattern,
                                            profile->language.GetLanguageName()));
  }
  WatchCaptions(colourNames_);
  PlayIntroMusic();
  EnterGame(kFloor, kCeiling);
  visible = items > kAllShownAtEntry || StartLevelIs(L"3") ? kGarments : kFewGarments;
  FinishLoad();
}

// Two rows of five, each garment 10 pixels right of the one before and 3 pixels lower.
void CShop::ComputePlaces() {
  for (int row = 0; row < 2; ++row) {
    int x = row == 0 ? 175 : 180;
    int y = row == 0 ? 105 : 240;
    for (int k = 0; k < 5; ++k) {
      const size_t c = static_cast<size_t>(row * 5 + k);
      places_[c] = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
      x += static_cast<int>(garments_[c].width) + kGarmentGap;
      y += kRowSlope;
    }
  }
}

void CShop::NewRound() {
  if (!BeginNewRound()) return;
  itemGroup.Clear();
  for (int c = 0; c < kGarments; ++c) {
    CSprite& garment = garments_[static_cast<size_t>(c)];
    garment.StopAnimation();
    garment.SetFrame(0);
    garment.SetPosition(places_[static_cast<size_t>(c)].x, places_[static_cast<size_t>(c)].y);
    garment.visible = static_cast<unsigned>(c) < visible ? 1 : 0;
    if (garment.visible) itemGroup.Add(&garment);
  }

  const assets::PositionFiles& field =
      visible > kFewGarments ? assets::shop::kTenGarments : assets::shop::kFiveGarments;
  // A broken set never names a garment that is not on show (see UsablePlaces).
  const PositionSet* set = ChoosePositionSet(field);
  sequence = UsablePlaces(set, items, static_cast<int>(std::min<unsigned>(visible, kGarments)));

  // The curtain closes again over the garments; also from part-way, when a debug key ended
  // the round while it was opening.
  const bool closed = curtain_.GetFrame() == 0 && curtain_.visible && curtain_.IsAnimationStopped();
  if (curtain_.IsOnLastFrame() || !closed) {
    curtain_.visible = 1;
    curtain_.StartAnimation(0, 0, 1, 0, -1, 0);
  }
}

void CShop::AdvanceField() {
  for (CSprite& garment : garments_) garment.Advance();
  curtain_.Advance();
}

uint32_t CShop::PresentItem(int at, bool last) {
  const int c = sequence[static_cast<size_t>(at)];
  const int nameMs = std::max(colourNames_.GetLength(c), 0);
  colourNames_.Play(c);
  if (!last) return kNameStepMs;
  // Closed until the last name has ended and half a second more; then it opens and hides
  // itself.
  curtain_.SetFrameDuration(0, nameMs + kCurtainHoldMs);
  curtain_.StartAnimation(0, 1, 0, 0, 1, 0);
  return static_cast<uint32_t>(nameMs);
}

void CShop::EndPresentation() {
  if (curtain_.visible)
    SetPhaseDue(Now() + kCurtainCheckMs);  // the answer waits until the curtain is open
  else
    FinishPresentation(true);
}

bool CShop::ClickField(int x, int y) {
  for (int c = 0; c < kGarments; ++c) {
    if (Phase() != PHASE_ANSWER || sequencePos >= SequenceLength()) break;
    CSprite& garment = garments_[static_cast<size_t>(c)];
    if (!garment.visible || !garment.HitTest(x, y)) continue;
    if (c == sequence[static_cast<size_t>(sequencePos)]) {
      AnswerCorrect(garment);
      garment.StartAnimation(0, 0, 0, 0, 1, 0);  // on to the chosen frame, and it stays there
    } else {
      AnswerWrong(garment);
    }
  }
  return true;
}

const CSprite* CShop::ExpectedItem() const {
  if (sequencePos < 0 || sequencePos >= SequenceLength()) return nullptr;
  const int c = sequence[static_cast<size_t>(sequencePos)];
  if (c < 0 || c >= kGarments) return nullptr;
  return &garments_[static_cast<size_t>(c)];
}

bool CShop::RaiseLevel() {
  // Six colours forwards: on to backwards with a short sequence among five garments;
  // failures stay counted.
  if (TurnBackwardsAt(kSwitchAt)) {
    visible = kFewGarments;
    return false;
  }
  items = std::min(items + 1, kCeiling);
  if (items > kAllShownAbove) visible = kGarments;
  return true;
}

void CShop::UpdatePointer() {
  CGameBase::UpdatePointer();
  HandOverVisible(garments_);
}

void CShop::Draw() {
  background.Draw();
  for (CSprite& garment : garments_) garment.Draw();
  curtain_.Draw();
  DrawChrome();
  Present();
}
