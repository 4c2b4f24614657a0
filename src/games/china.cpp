/*
 * Runs a memory game in which lamps hang in one or two rows, light up one after another and are
 * then clicked in the order asked for. NewRound lays out the places, puts a lamp on each chosen
 * one and records the lamp indices in sequence. PresentItem and ClickField both read that list, so
 * it holds lamps and not places. The base class supplies the phases, the scoring and the position
 * in the sequence.
 */
#include "games/china.h"

#include <algorithm>
#include <string>

#include "game/scene_ids.h"
#include "media/asset_table.h"
#include "media/random.h"
#include "media/text_ids.h"

namespace {

constexpr unsigned kFloor = 2, kCeiling = 8;
constexpr unsigned kOneRow = 4;         // up to this many lamps hang in one row of four places
constexpr int kLitMs = 800;             // a lamp stays lit this long
// Longer than kLitMs, so a lamp is dark again for 1200 - 800 = 400 ms before the next one lights.
constexpr uint32_t kLampStepMs = 1200;  // between the lamps of a presentation
constexpr uint32_t kLastLampMs = 1800;  // after the last one

}  // namespace

CChina::CChina()
    : CGameBase(kChinaScene, {.rule = txt::kRuleChina, .ruleBackwards = txt::kRuleChinaBackwards}) {
}

void CChina::Load() {
  background.AddFrame(assets::china::kBackground, backCanvas, 1, 0);
  for (int k = 0; k < kLamps; ++k) {
    CSprite& lamp = lamps_[static_cast<size_t>(k)];
    const auto& pictures = assets::china::kLamps[static_cast<size_t>(k)];
    lamp.AddFrame(pictures[0], backCanvas, 1, 0);
    lamp.AddFrame(pictures[1], backCanvas, 1, kLitMs);
    lamp.outlineWidth = 1;
    lamp.SetHitBox(5, 25, 95, 110);
  }
  // Each prop's width is known only once its picture is added, so the row is laid out as it loads:
  // a first prop 100 pixels wide puts the second at 20 + 100 + 30 = 150.
  float propX = 20;
  for (int k = 0; k < kProps; ++k) {
    CSprite& prop = props_[static_cast<size_t>(k)];
    prop.AddFrame(assets::china::kProps[static_cast<size_t>(k)], backCanvas, 1, 0);
    prop.SetPosition(propX, 370);
    propX += prop.width + 30;
  }
  line_.AddFrame(assets::china::kLine, backCanvas, 1, 0);

  LoadSounds(assets::china::kLampSound);
  LoadSpeech(true, false);
  PlayIntroMusic();
  EnterGame(kFloor, kCeiling, StartLevelIs(L"1") ? 2 : 3);
  FinishLoad();
}

// Fills both rows every time; placeCount_ alone says whether the lower one is in use. With lamps
// 100 pixels wide the step is 150, giving x = 125, 275, 425, 575 above and 195, 345, 495, 645
// below.
void CChina::ComputePlaces() {
  placeCount_ = items > kOneRow ? kLamps : 4;
  const float step = 1.5f * lamps_[0].width;
  for (int k = 0; k < 4; ++k) {
    places_[static_cast<size_t>(k)] = {static_cast<int16_t>(125 + k * step), 70};
    places_[static_cast<size_t>(k + 4)] = {static_cast<int16_t>(195 + k * step), 190};
  }
}

void CChina::NewRound() {
  if (!BeginNewRound()) return;
  // This must split at the same item count as ComputePlaces, or the set would name places outside
  // placeCount_.
  const assets::PositionFiles& field =
      items > kOneRow ? assets::china::kEightPlaces : assets::china::kFourPlaces;
  ComputePlaces();
  for (CSprite& lamp : lamps_) {
    lamp.StopAnimation();
    lamp.visible = 0;
    lamp.SetFrame(0);
  }
  answered_.fill(false);

  // The set names places; a broken one never indexes past the field (see UsablePlaces).
  const PositionSet* set = ChoosePositionSet(field);
  const PositionSet places = UsablePlaces(set, set ? set->size() : items, placeCount_);

  // Consecutive lamp designs from a random one, wrapping after lamp 7.
  sequence.clear();
  // Starting at lamp 6, four places get lamps 6, 7, 0 and 1; no lamp repeats while there are at
  // most kLamps places.
  int lamp = RandomValue() % kLamps;
  for (int p : places) {
    sequence.push_back(lamp);
    CSprite& sprite = lamps_[static_cast<size_t>(lamp)];
    sprite.visible = 1;
    sprite.SetPosition(places_[static_cast<size_t>(p)].x, places_[static_cast<size_t>(p)].y);
    lamp = (lamp + 1) % kLamps;
  }

  // Space visits the lamps in place order.
  itemGroup.Clear();
  const int halfW = static_cast<int>(lamps_[0].width) / 2;
  const int halfH = static_cast<int>(lamps_[0].height) / 2;
  // Probing the centre of each place finds the lamp hanging there, so the order does not give away
  // the sequence.
  for (int p = 0; p < placeCount_; ++p) {
    const int cx = places_[static_cast<size_t>(p)].x + halfW;
    const int cy = places_[static_cast<size_t>(p)].y + halfH;
    for (CSprite& sprite : lamps_)
      if (sprite.visible && sprite.HitTest(cx, cy)) itemGroup.Add(&sprite);
  }
}

void CChina::AdvanceField() {
  for (CSprite& lamp : lamps_) lamp.Advance();
}

uint32_t CChina::PresentItem(int at, bool last) {
  lamps_[static_cast<size_t>(sequence[static_cast<size_t>(at)])].StartAnimation(0, 0, 0, 1, 1, 0);
  Sounds().item.Play(0);
  return last ? kLastLampMs : kLampStepMs;
}

bool CChina::ClickField(int x, int y) {
  for (int k = 0; k < kLamps; ++k) {
    CSprite& lamp = lamps_[static_cast<size_t>(k)];
    // Tested again for every lamp, because an answer given in this loop can end the phase or the
    // sequence.
    if (Phase() != PHASE_ANSWER || sequencePos >= SequenceLength()) break;
    // A lamp answered correctly is still visible while it lights, so answered_ keeps a second
    // click on it from counting.
    if (!lamp.visible || answered_[static_cast<size_t>(k)] || !lamp.HitTest(x, y)) continue;
    if (k == sequence[static_cast<size_t>(sequencePos)]) {
      answered_[static_cast<size_t>(k)] = true;
      AnswerCorrect(lamp);
      lamp.StartAnimation(0, 1, 0, 1, 1, 0);  // lights once, then vanishes
      itemGroup.RemoveCurrent(0);
    } else {
      AnswerWrong(lamp);
    }
  }
  return true;
}

const CSprite* CChina::ExpectedItem() const {
  if (sequencePos < 0 || sequencePos >= SequenceLength()) return nullptr;
  return &lamps_[static_cast<size_t>(sequence[static_cast<size_t>(sequencePos)])];
}

bool CChina::RaiseLevel() {
  // Eight lamps forwards: on to backwards with a short sequence; failures stay counted.
  if (TurnBackwardsAt(kCeiling)) return false;
  // Stays at the ceiling: min(8 + 1, 8) is 8.
  items = std::min(items + 1, kCeiling);
  return true;
}

void CChina::UpdatePointer() {
  CGameBase::UpdatePointer();
  HandOverVisible(lamps_);
}

void CChina::Draw() {
  background.Draw();
  for (CSprite& prop : props_) prop.Draw();
  for (CSprite& lamp : lamps_) {
    lamp.Draw();
    // The line ends at the lamp's top edge, and goes when the lamp vanishes.
    if (lamp.visible) line_.DrawAt(lamp.CentreX() + 2, lamp.y - line_.height);
  }
  DrawChrome();
  Present();
}
