// The game selection: which of the nine games take part in the day programme. A game is taken
// out only after a question; a game taken back in starts level with the game played furthest.
#pragma once

#include <array>

#include "game/scene_base.h"
#include "media/game_list.h"
#include "media/label.h"
#include "media/sprite.h"

class CSelectGame final : public CSceneBase {
 public:
  CSelectGame();

  void Draw() override;
  // Over the line at the top, right of the stop button: the games and their names fill the
  // rest of the screen.
  CaptionPlace CaptionArea() const override;

  bool Enabled(int g) const;
  // The frame a game box shows: 0 taking part, 1 not taking part, 2 taking part and hovered.
  int BoxFrame(int g) const;
  const CSprite& GameBox(int g) const { return boxes_[static_cast<size_t>(g - games::kFirst)]; }
  const CSprite& StopButton() const { return stopButton_; }
  // The game's name under its box, the stop button's word, and the line over the grid.
  const CLabel& Name(int g) const { return names_[static_cast<size_t>(g - games::kFirst)]; }
  const CLabel& BackWords() const { return backWords_; }
  const CLabel& Hint() const { return hint_; }

 protected:
  void Load() override;
  void Step() override;
  void PointerPressed(int x, int y) override;
  void PointerMoved(int x, int y) override;
  void KeyPressed(plat::Key key) override;

 private:
  CSprite stopButton_;
  std::array<CSprite, games::kCount> boxes_;  // game g is box g - games::kFirst
  std::array<CLabel, games::kCount> names_;
  CLabel backWords_, hint_;
};
