// The orchestra game: up to nine musicians stand on a stage in two rows; some of them play
// their own little tune one after another, and the player clicks them in the same order.
// Musicians who do not play in a round may stand on the stage too, as distractors, and the
// stage grows from five to seven and nine musicians as the player improves.
#pragma once

#include <array>

#include "game/game_base.h"
#include "media/sound.h"
#include "media/sprite.h"

class COrchestra : public CGameBase {
 public:
  static constexpr int kPlayers = 9;
  static constexpr int kFrameMs = 250;  // each frame of a musician's animation

  struct Place {
    int x = 0, y = 0;
  };
  // Top-left corners of the musicians: five in the upper row, four in the lower one.
  static constexpr std::array<Place, kPlayers> kPlaces = {{
      {80, 80}, {221, 80}, {362, 80}, {503, 80}, {644, 80},
      {80, 290}, {221, 290}, {362, 290}, {503, 290},
  }};

  COrchestra();

  void UpdatePointer() override;
  void Draw() override;
  void NewRound() override;

  const CSprite& Player(int b) const { return players_[static_cast<size_t>(b)]; }
  // The musician standing at place p this round.
  int PlayerAt(int p) const { return order_[static_cast<size_t>(p)]; }
  // The musician whose tune plays in the presentation (in a spotlight), or null.
  const CSprite* Playing() const;

 protected:
  void Load() override;
  bool RaiseLevel() override;
  // The musicians stop playing along with the intro music.
  void RoundStarted() override;
  bool ClickField(int x, int y) override;
  void AdvanceField() override;
  uint32_t PresentItem(int at, bool last) override;
  void EndPresentation() override;
  const CSprite* ExpectedItem() const override;

 private:
  // Player b's animation runs, looping, for its tune's whole seconds, and the tune plays.
  // Returns the tune's length in ms.
  uint32_t Perform(int b);
  void DealPlaces();

  std::array<CSprite, kPlayers> players_;
  std::array<CSound, kPlayers> tunes_;
  std::array<int, kPlayers> order_{};  // player order_[p] stands at place p
};
