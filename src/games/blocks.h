// The letter-and-number game: letter blocks and numbered tags. The game speaks a series in
// which letters and numbers alternate (letter, number, letter, ...); the player clicks first
// all the letters in the order heard, then all the numbers in the order heard. Nothing is shown
// while the series is spoken. The direction only chooses the instruction and the statistics.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/game_base.h"
#include "media/sound.h"
#include "media/sprite.h"

class CBlocks : public CGameBase {
 public:
  static constexpr int kPairs = 9;
  static constexpr int kLabelWidth = 45, kLabelHeight = 25;
  // The letters of the blocks, by index; the letter clips are listed in this order.
  static constexpr wchar_t kLetters[kPairs] = {L'B', L'G', L'J', L'K', L'L',
                                               L'M', L'R', L'T', L'V'};
  enum Kind : int { kLetter = 0, kNumber = 1 };

  CBlocks();

  void UpdatePointer() override;
  void Draw() override;
  void NewRound() override;

  // Letter block i shows kLetters[i]; number tag i shows i + 1.
  const CSprite& LetterBlock(int i) const { return letters_[static_cast<size_t>(i)]; }
  const CSprite& NumberTag(int i) const { return tags_[static_cast<size_t>(i)]; }
  // 6 at level "1", otherwise 9.
  int PairsInPlay() const { return pairsInPlay_; }
  // Parallel to the sequence: kLetter or kNumber.
  const std::vector<int>& Kinds() const { return kinds_; }

  // True when no two entries two places apart differ by exactly 1, so that two letters (or two
  // numbers) heard one after the other are never neighbours in their row.
  static bool SpreadEnough(const std::vector<int>& order);
  // 0 .. count - 1 shuffled until it is spread enough. The shuffle is repeated at most
  // kShuffleAttempts times; a count without such an order keeps the last shuffle.
  static std::vector<int> SpreadOrder(int count);
  static constexpr int kShuffleAttempts = 10000;

 protected:
  void Load() override;
  bool RaiseLevel() override;
  bool ClickField(int x, int y) override;
  void AdvanceField() override;
  uint32_t PresentItem(int at, bool last) override;
  // Answered as letters in the order heard, then numbers in the order heard.
  void EndPresentation() override;
  const CSprite* ExpectedItem() const override;

 private:
  std::array<CSprite, kPairs> letters_;
  std::array<CSprite, kPairs> tags_;
  int pairsInPlay_ = 3;
  std::vector<int> kinds_;
  CSound letterSpeech_;
};
