/*
 * Runs a memory game on nine pairs, where pair i owns one letter label and one number label.
 * NewRound puts shuffled pair indices into sequence and marks them letter and number by turns in
 * the parallel kinds_; PresentItem speaks them in that order. EndPresentation then regroups both
 * lists, and ClickField and ExpectedItem read the regrouped lists at sequencePos. Load has to run
 * before a round, because it sets pairsInPlay_, which bounds the indices, the keyboard group and
 * the growth of items.
 */
#include "games/blocks.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <string>

#include "game/scene_ids.h"
#include "media/asset_table.h"
#include "media/language.h"
#include "media/random.h"
#include "media/text_ids.h"
#include "platform/platform.h"
#include "profile/profile.h"

namespace {

constexpr unsigned kFloor = 3;
constexpr int kSmallGame = 6;           // pairs in play at level "1"
constexpr uint32_t kItemStepMs = 1500;  // between the spoken items
constexpr uint32_t kLastItemMs = 1800;  // after the last one
constexpr int kLabelFontSize = 20;
// Answered labels turn blue, a blue that keeps 5:1 and more on the white boxes and pale tags.
constexpr uint32_t kBlack = 0xFF000000, kAnsweredBlue = 0xFF1A56C4;
// Level "1" shows its six pairs lower (and the tags a little to the left); the rest go away.
constexpr float kSmallShiftY = 30, kSmallTagShiftX = -9, kOutOfSightX = -200;

struct Place {
  float x, y;
};
// Both tables are indexed by pair: entry i places the block with kLetters[i] here and the tag with
// number i + 1 below.
constexpr Place kLetterPlaces[CBlocks::kPairs] = {{230, 175}, {295, 157}, {364, 152},
                                                  {211, 223}, {284, 217}, {354, 207},
                                                  {201, 283}, {270, 283}, {337, 273}};
constexpr Place kTagPlaces[CBlocks::kPairs] = {{509, 151}, {573, 158}, {638, 172},
                                               {521, 207}, {591, 217}, {656, 225},
                                               {539, 255}, {596, 283}, {656, 288}};

void SetUpLabel(CSprite& label, CCanvas* canvas, Place at, const std::wstring& text) {
  label.SetCanvas(canvas);
  label.SetPosition(at.x, at.y);
  label.SetSize(CBlocks::kLabelWidth, CBlocks::kLabelHeight);
  label.SetFont(kLabelFontSize, 1);
  label.SetTextColour(kBlack);
  label.SetText(text);
}

}  // namespace

// The letters and numbers are only spoken.
CBlocks::CBlocks() : CGameBase(kBlocksScene, {.itemsHeard = true, .rule = txt::kRuleBlocks}) {}

void CBlocks::Load() {
  const bool small = StartLevelIs(L"1");
  pairsInPlay_ = small ? kSmallGame : kPairs;
  background.AddFrame(small ? assets::blocks::kSmallBackground : assets::blocks::kBackground,
                      backCanvas, 1, 0);
  for (int i = 0; i < kPairs; ++i) {
    CSprite& letter = letters_[static_cast<size_t>(i)];
    CSprite& tag = tags_[static_cast<size_t>(i)];
    SetUpLabel(letter, backCanvas, kLetterPlaces[i], std::wstring(1, kLetters[i]));
    SetUpLabel(tag, backCanvas, kTagPlaces[i], std::to_wstring(i + 1));
    if (small) {
      letter.y += kSmallShiftY;
      tag.x += kSmallTagShiftX;
      tag.y += kSmallShiftY;
      // Pairs 6 to 8 are moved rather than removed, since the loops over kPairs still visit them.
      // At x -200 and 45 wide they end at -155, left of the picture.
      if (i >= kSmallGame) letter.x = tag.x = kOutOfSightX;
    }
    // The text is centred once the shifts above have given the label its final position.
    letter.CentreTextOnSprite();
    tag.CentreTextOnSprite();
  }

  LoadSounds();
  LoadSpeech(true, true);
  const std::wstring language =
      profile ? profile->language.GetLanguageName() : std::wstring(L"english");
  letterSpeech_.OpenAll(assets::ExpandPath(assets::blocks::kLetters.pattern, language));
  WatchCaptions(letterSpeech_);
  PlayIntroMusic();
  EnterGame(kFloor, static_cast<unsigned>(pairsInPlay_), kFloor);
  FinishLoad();
}

bool CBlocks::SpreadEnough(const std::vector<int>& order) {
  // Writing i + 2 < size instead of subtracting from the unsigned size keeps lists of fewer than
  // three entries out of the loop; they pass. The order 0, 4, 1 fails, as its first and third
  // entries differ by 1.
  for (size_t i = 0; i + 2 < order.size(); ++i)
    if (std::abs(order[i] - order[i + 2]) == 1) return false;
  return true;
}

std::vector<int> CBlocks::SpreadOrder(int count) {
  // A negative count is treated as 0 and gives an empty order.
  std::vector<int> order(static_cast<size_t>(std::max(count, 0)));
  std::iota(order.begin(), order.end(), 0);
  for (int attempt = 0; attempt < kShuffleAttempts; ++attempt) {
    ShuffleEntries(order);
    if (SpreadEnough(order)) break;
  }
  return order;
}

void CBlocks::NewRound() {
  if (!BeginNewRound()) return;
  sequence.clear();
  kinds_.clear();
  const std::vector<int> order = SpreadOrder(pairsInPlay_);
  // Takes the first `items` entries of the order. With three items and an order starting 4, 0, 7
  // the series is L, 1, T. No index occurs twice in the order, so a round never uses both the
  // letter and the number of one pair.
  for (size_t k = 0; k < items && k < order.size(); ++k) {
    sequence.push_back(order[k]);
    kinds_.push_back(k % 2 == 0 ? kLetter : kNumber);
  }
  for (CSprite& label : letters_) label.SetTextColour(kBlack);
  for (CSprite& label : tags_) label.SetTextColour(kBlack);
  itemGroup.Clear();
  // Letters are added first, then tags, so Space goes through them in that order. Pairs out of
  // play are left out, which keeps the pointer from being sent off the picture.
  for (int i = 0; i < pairsInPlay_; ++i) itemGroup.Add(&letters_[static_cast<size_t>(i)]);
  for (int i = 0; i < pairsInPlay_; ++i) itemGroup.Add(&tags_[static_cast<size_t>(i)]);
}

void CBlocks::AdvanceField() {
  for (CSprite& label : letters_) label.Advance();
  for (CSprite& label : tags_) label.Advance();
}

uint32_t CBlocks::PresentItem(int at, bool last) {
  const size_t i = static_cast<size_t>(at);
  // A number's clip index is the pair index plus 1, the same number its tag shows.
  if (kinds_[i] == kLetter)
    letterSpeech_.Play(sequence[i]);
  else
    Sounds().numbers.Play(sequence[i] + 1);
  return last ? kLastItemMs : kItemStepMs;
}

void CBlocks::EndPresentation() {
  std::vector<int> reordered, kinds;
  // One pass per kind keeps the order heard within each kind: L, 1, T becomes L, T, 1. Both lists
  // are rebuilt together so that they stay parallel, and before FinishPresentation is called.
  for (int kind : {kLetter, kNumber}) {
    for (size_t i = 0; i < sequence.size(); ++i) {
      if (kinds_[i] != kind) continue;
      reordered.push_back(sequence[i]);
      kinds.push_back(kind);
    }
  }
  sequence = std::move(reordered);
  kinds_ = std::move(kinds);
  FinishPresentation(false);
}

bool CBlocks::ClickField(int x, int y) {
  for (int i = 0; i < kPairs; ++i) {
    // Tested again for each label, because an answer handled earlier in this loop may have changed
    // the phase or the position, and the lists must not be read past their end.
    if (Phase() != PHASE_ANSWER || sequencePos >= SequenceLength()) break;
    CSprite& letter = letters_[static_cast<size_t>(i)];
    CSprite& tag = tags_[static_cast<size_t>(i)];
    const bool onLetter = letter.HitTest(x, y) != 0;
    if (!onLetter && !tag.HitTest(x, y)) continue;
    const size_t at = static_cast<size_t>(sequencePos);
    const bool letterExpected = kinds_[at] == kLetter;
    // Pair and kind must both match: when the number 5 is due, a click on the letter L, which has
    // the same index 4, is wrong.
    if (i == sequence[at] && onLetter == letterExpected) {
      (onLetter ? letter : tag).SetTextColour(kAnsweredBlue);
      AnswerCorrect(onLetter ? letter : tag);
    } else {
      AnswerWrong(onLetter ? letter : tag);
    }
  }
  return true;
}

const CSprite* CBlocks::ExpectedItem() const {
  // Null means that no item is due; the position is checked before either list is read.
  if (sequencePos < 0 || sequencePos >= SequenceLength()) return nullptr;
  const size_t at = static_cast<size_t>(sequencePos);
  const int d = sequence[at];
  if (d < 0 || d >= kPairs) return nullptr;
  return kinds_[at] == kNumber ? &tags_[static_cast<size_t>(d)] : &letters_[static_cast<size_t>(d)];
}

bool CBlocks::RaiseLevel() {
  // The series grows by one item up to the pairs in play: at level "1" it stays at 6.
  items = std::min(items + 1, static_cast<unsigned>(pairsInPlay_));
  return true;
}

void CBlocks::UpdatePointer() {
  // The base goes first, so that the hand set below for a label is the last cursor chosen.
  CGameBase::UpdatePointer();
  for (int i = 0; i < kPairs; ++i) {
    if (letters_[static_cast<size_t>(i)].HitTest(pointerX, pointerY) ||
        tags_[static_cast<size_t>(i)].HitTest(pointerX, pointerY)) {
      plat::SetCursor(plat::Cursor::Hand);
    }
  }
}

void CBlocks::Draw() {
  background.Draw();
  for (int i = 0; i < kPairs; ++i) {
    tags_[static_cast<size_t>(i)].DrawText();
    letters_[static_cast<size_t>(i)].DrawText();
  }
  DrawChrome();
  Present();
}
