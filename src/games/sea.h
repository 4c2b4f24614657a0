// The fish game: fish swim to and fro in an aquarium; some of them light up one after another
// and blow bubbles, and the player clicks those fish, while they keep swimming, in the same
// order. The tank holds more fish as the player improves.
#pragma once

#include <array>
#include <cstdint>

#include "game/game_base.h"
#include "media/sprite.h"

class CSea : public CGameBase {
 public:
  static constexpr int kFish = 10;
  // A fish's frames: facing right, turning after the right wall, facing left, turning back.
  static constexpr int kFacingRight = 0, kTurningLeft = 1, kFacingLeft = 2, kTurningRight = 3;
  // The start places of the fish (top-left), taken again at every new round.
  static constexpr std::array<int, kFish> kStartX = {95, 110, 95, 365, 365, 360, 365, 620, 600, 615};
  static constexpr std::array<int, kFish> kStartY = {10, 165, 295, 100, 245, 370, 10, 5, 375, 220};
  // Swimming fish turn at these walls.
  static constexpr float kLeftWall = 85, kRightWall = 790;
  // Fish whose pictures share rows of the tank keep this far apart: one that comes up to
  // another turns round as at a wall, so no fish is ever hidden behind another and a click
  // or the show-correct ring (a little larger than a fish) meets one fish only.
  static constexpr float kKeepApart = 12;

  CSea();

  void UpdatePointer() override;
  void Draw() override;
  void NewRound() override;

  const CSprite& Fish(int k) const { return fish_[static_cast<size_t>(k)]; }
  const CSprite& LitFish(int k) const { return lit_[static_cast<size_t>(k)]; }
  const CSprite& Bubbles() const { return bubbles_; }
  // Swims and turns at the walls (false once it darts away after a solved round).
  bool Active(int k) const { return active_[static_cast<size_t>(k)]; }
  uint32_t LitUntil() const { return litUntil_; }

 protected:
  void Load() override;
  bool RaiseLevel() override;
  bool ClickField(int x, int y) override;
  // The fish swim, turn and light up; the bubbles rise.
  void AdvanceField() override;
  uint32_t PresentItem(int at, bool last) override;
  void EndPresentation() override;
  void AnswerTimedOut() override;
  const CSprite* ExpectedItem() const override;
  CSprite& FishAt(int k) { return fish_[static_cast<size_t>(k)]; }

 private:
  void Swim();
  // Stops fish k and turns it round to swim on towards +1 (right) or -1 (left).
  void Turn(int k, int towards);
  // The free water before fish k in the way it swims, up to the nearest fish in the tank
  // whose picture shares rows with it (negative when they overlap).
  float RoomAhead(int k) const;
  // Shows fish k's lit look until the given time.
  void LightUp(int k, uint32_t until);
  // A fish the player can click: in the tank and with a picture to hit.
  bool Clickable(int k) const;
  // After the last correct fish: the fish of the sequence leave the tank at speed.
  void DartAway();
  // After a failed round (a wrong fish or the time run out): with the correct fish to be
  // shown, every fish stops where it is, so that the fish stays in its ring.
  void HoldStillForTheHint();

  std::array<CSprite, kFish> fish_;
  std::array<CSprite, kFish> lit_;
  std::array<bool, kFish> active_{};
  std::array<int, kFish> heading_{};  // where a fish swims once its turn is done: +1 right
  CSprite bubbles_;
  uint32_t litUntil_ = 0;  // when every lit look goes out again
};
