#include "games/egypt.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "game/scene_ids.h"
#include "media/asset_table.h"
#include "media/random.h"
#include "media/text_ids.h"

namespace {

constexpr unsigned kFloor = 2, kCeiling = 7;
constexpr unsigned kBackwardsStart = 2;  // the count after the switch to backwards
constexpr int kLitMs = 800;              // a glyph stays lit this long
constexpr uint32_t kGlyphStepMs = 1500;  // between the glyphs of a presentation, and after the last
constexpr int kPlaceProbe = 5;           // a glyph stands at a place when it covers this point

}  // namespace

CEgypt::CEgypt()
    : CGameBase(kEgyptScene, {.rule = txt::kRuleEgypt, .ruleBackwards = txt::kRuleEgyptBackwards}) {
  showIndex_.fill(-1);
}

void CEgypt::Load() {
  background.AddFrame(assets::egypt::kBackground, backCanvas, 1, 0);
  for (int g = 0; g < kGlyphs; ++g) {
    CSprite& glyph = glyphs_[static_cast<size_t>(g)];
    const auto& pictures = assets::egypt::kGlyphs[static_cast<size_t>(g)];
    glyph.AddFrame(pictures[0], backCanvas, 1, 0);
    glyph.AddFrame(pictures[1], backCanvas, 1, kLitMs);
    glyph.visible = 0;
  }

  LoadSounds();
  LoadSpeech(true, false);
  PlayIntroMusic();
  EnterGame(kFloor, kCeiling);
  showPlaces_.assign(kShowPlaceTable.begin(), kShowPlaceTable.end());
  answerPlaces_.assign(kAnswerPlaceTable.begin(), kAnswerPlaceTable.end());
  FinishLoad();
}

void CEgypt::NewRound() {
  if (!BeginNewRound()) return;
  for (CSprite& glyph : glyphs_) {
    glyph.StopAnimation();
    glyph.SetFrame(0);
    glyph.visible = 0;
    glyph.SetPosition(0, 0);
  }
  showIndex_.fill(-1);

  std::vector<int> order(kGlyphs);
  std::iota(order.begin(), order.end(), 0);
  ShuffleEntries(order);
  ShuffleEntries(showPlaces_);

  // All different glyphs; one more than the round needs waits for the answer.
  const size_t count = std::min<size_t>(items, kShowPlaces);
  sequence.assign(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(count));
  extra_ = order[count];
  for (size_t j = 0; j < count; ++j) {
    const int g = sequence[j];
    CSprite& glyph = glyphs_[static_cast<size_t>(g)];
    glyph.visible = 1;
    glyph.SetPosition(static_cast<float>(showPlaces_[j].x), static_cast<float>(showPlaces_[j].y));
    showIndex_[static_cast<size_t>(g)] = static_cast<int>(j);
  }
  itemGroup.Clear();
}

void CEgypt::AdvanceField() {
  for (CSprite& glyph : glyphs_) glyph.Advance();
}

uint32_t CEgypt::PresentItem(int at, bool) {
  glyphs_[static_cast<size_t>(sequence[static_cast<size_t>(at)])].StartAnimation(0, 0, 0, 1, 1, 0);
  Sounds().item.Play(0);
  return kGlyphStepMs;
}

void CEgypt::EndPresentation() {
  FinishPresentation(true);
  LayOutAnswer();
}

void CEgypt::LayOutAnswer() {
  ShuffleEntries(answerPlaces_);
  // Appended after any reversal, so it is never the glyph expected.
  sequence.push_back(extra_);
  const size_t count = std::min(sequence.size(), answerPlaces_.size());
  for (size_t j = 0; j < count; ++j) {
    CSprite& glyph = glyphs_[static_cast<size_t>(sequence[j])];
    glyph.visible = 1;
    glyph.SetPosition(static_cast<float>(answerPlaces_[j].x),
                      static_cast<float>(answerPlaces_[j].y));
  }
  // Space steps through the places as they stand on screen, row by row: in the shuffled order
  // the places were filled in, it would visit the glyphs in the very order to be answered.
  itemGroup.Clear();
  for (const Place& p : kAnswerPlaceTable) {
    for (CSprite& glyph : glyphs_)
      if (glyph.visible && glyph.HitTest(p.x + kPlaceProbe, p.y + kPlaceProbe))
        itemGroup.Add(&glyph);
  }
}

bool CEgypt::ClickField(int x, int y) {
  for (int g = 0; g < kGlyphs; ++g) {
    // The last entry of the sequence is the extra glyph, which is never expected.
    if (Phase() != PHASE_ANSWER || sequencePos >= SequenceLength() - 1) break;
    const CSprite& glyph = glyphs_[static_cast<size_t>(g)];
    if (!glyph.visible || !glyph.HitTest(x, y)) continue;
    if (g == sequence[static_cast<size_t>(sequencePos)])
      Answer(g);
    else
      AnswerWrong(glyph);
  }
  return true;
}

// A glyph answered in order: scored, lit once and back at its place in the field, with a tick.
// The round is complete when every glyph but the extra one has been answered.
void CEgypt::Answer(int g) {
  Sounds().correct.Play(0);
  CSprite& glyph = glyphs_[static_cast<size_t>(g)];
  glyph.StartAnimation(0, 0, 0, 1, 1, 0);
  const int show = showIndex_[static_cast<size_t>(g)];
  if (show >= 0 && show < static_cast<int>(showPlaces_.size())) {
    const Place& p = showPlaces_[static_cast<size_t>(show)];
    glyph.SetPosition(static_cast<float>(p.x), static_cast<float>(p.y));
  }
  MarkAnswer(glyph, true);  // at its place in the field, where it went back to
  ItemAnsweredRight(SequenceLength() - 1);
}

const CSprite* CEgypt::ExpectedItem() const {
  if (sequencePos < 0 || sequencePos >= SequenceLength()) return nullptr;
  return &glyphs_[static_cast<size_t>(sequence[static_cast<size_t>(sequencePos)])];
}

bool CEgypt::RaiseLevel() {
  items += 1;
  if (items > kCeiling) {
    items = kCeiling;
    if (direction == 0) {
      // Seven glyphs forwards: on to backwards, from two glyphs again.
      direction = 1;
      items = kBackwardsStart;
      ShowDirection();
    }
  }
  return true;
}

void CEgypt::UpdatePointer() {
  CGameBase::UpdatePointer();
  HandOverVisible(glyphs_);
}

void CEgypt::Draw() {
  background.Draw();
  for (CSprite& glyph : glyphs_) glyph.Draw();
  DrawChrome();
  Present();
}
