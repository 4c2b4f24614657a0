// The lamps game: lamps hang in one or two rows over a scene with four props; some of them
// light up one after another, and the player clicks them in the same order (forwards) or in
// the reverse order (backwards, from the level-up at eight lamps on).
#pragma once

#include <array>
#include <cstdint>

#include "game/game_base.h"
#include "media/sprite.h"

class CChina : public CGameBase {
 public:
  static constexpr int kLamps = 8;
  static constexpr int kProps = 4;

  struct Place {
    int16_t x = 0, y = 0;
  };

  CChina();

  void UpdatePointer() override;
  void Draw() override;
  void NewRound() override;

  const CSprite& Lamp(int k) const { return lamps_[static_cast<size_t>(k)]; }
  const CSprite& Prop(int k) const { return props_[static_cast<size_t>(k)]; }
  // The places of this round: 4, or 8 when more than four lamps are shown.
  int PlaceCount() const { return placeCount_; }
  Place PlaceAt(int p) const { return places_[static_cast<size_t>(p)]; }
  bool Answered(int k) const { return answered_[static_cast<size_t>(k)]; }

 protected:
  void Load() override;
  bool RaiseLevel() override;
  bool ClickField(int x, int y) override;
  void AdvanceField() override;
  uint32_t PresentItem(int at, bool last) override;
  const CSprite* ExpectedItem() const override;

 private:
  void ComputePlaces();

  std::array<CSprite, kLamps> lamps_;
  std::array<CSprite, kProps> props_;
  CSprite line_;  // the cord a lamp hangs on
  std::array<Place, kLamps> places_{};
  int placeCount_ = 4;
  // Lamps answered this round: they light once and vanish, and no second click counts.
  std::array<bool, kLamps> answered_{};
};
