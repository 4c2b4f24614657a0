// The clothes shop: garments in ten colours hang behind a curtain; colours are named one after
// another, then the curtain opens and the player clicks the garments of the named colours in
// the order heard (backwards from the level-up at six colours on). Five garments are on show
// at the lower levels, all ten from five colours on.
#pragma once

#include <array>
#include <cstdint>

#include "game/game_base.h"
#include "media/sound.h"
#include "media/sprite.h"

class CShop : public CGameBase {
 public:
  static constexpr int kGarments = 10;
  static constexpr unsigned kFewGarments = 5;

  struct Place {
    int16_t x = 0, y = 0;
  };

  CShop();

  void UpdatePointer() override;
  void Draw() override;
  void NewRound() override;

  const CSprite& Garment(int c) const { return garments_[static_cast<size_t>(c)]; }
  Place PlaceOf(int c) const { return places_[static_cast<size_t>(c)]; }
  const CSprite& Curtain() const { return curtain_; }
  const CSound& ColourNames() const { return colourNames_; }

 protected:
  void Load() override;
  bool RaiseLevel() override;
  bool ClickField(int x, int y) override;
  void AdvanceField() override;
  uint32_t PresentItem(int at, bool last) override;
  void EndPresentation() override;
  const CSprite* ExpectedItem() const override;

 private:
  void ComputePlaces();

  std::array<CSprite, kGarments> garments_;
  std::array<Place, kGarments> places_{};
  CSprite curtain_;
  // The spoken colour names: the file at position c names the colour of garment c.
  CSound colourNames_;
};
