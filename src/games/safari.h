// The animal game: ten animals have fixed places in a savannah; in each round some of them are
// on show, a number of them move and make their sound one after another, and the player clicks
// those animals in the same order. More animals stand on the field as distractors as the player
// improves.
#pragma once

#include <array>
#include <cstdint>

#include "game/game_base.h"
#include "media/sound.h"
#include "media/sprite.h"

class CSafari : public CGameBase {
 public:
  static constexpr int kAnimals = 10;

  CSafari();

  void UpdatePointer() override;
  void Draw() override;
  void NewRound() override;

  const CSprite& Animal(int k) const { return animals_[static_cast<size_t>(k)]; }
  // The animal that acts in the presentation (in a spotlight), or null.
  const CSprite* Playing() const;

 protected:
  void Load() override;
  bool RaiseLevel() override;
  bool ClickField(int x, int y) override;
  void AdvanceField() override;
  uint32_t PresentItem(int at, bool last) override;
  void EndPresentation() override;
  const CSprite* ExpectedItem() const override;
  CSound& AnimalSound(int k) { return sounds_[static_cast<size_t>(k)]; }

 private:
  // Animal k plays its frames once and returns to its first frame.
  void Act(int k);

  std::array<CSprite, kAnimals> animals_;
  std::array<CSound, kAnimals> sounds_;
};
