// The windows game: a house front with nine numbered windows in a 3 x 3 grid. The game speaks
// a series of window numbers; then all windows open together and show their numbers, and the
// player clicks the windows in the order heard (level "1": forwards, six usable windows) or in
// the reverse order (levels "2" and "3": backwards, nine windows). The digit keys 1 to 9 click
// their windows.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/game_base.h"
#include "media/asset_table.h"
#include "media/sprite.h"

class CHouse : public CGameBase {
 public:
  static constexpr int kWindows = 9;
  static constexpr int kWindowWidth = 74, kWindowHeight = 80;

  CHouse();

  void UpdatePointer() override;
  void Draw() override;
  void NewRound() override;

  // Window k, 1 to 9; its visible flag says whether it can be clicked this round.
  const CSprite& Window(int k) const { return windows_[static_cast<size_t>(k)]; }
  // The one opening picture all windows are drawn with.
  const CSprite& WindowPicture() const { return picture_; }
  // The numbers show from the fourth frame of the opening on.
  bool NumbersShown() const { return picture_.GetFrame() > kLastClosedFrame; }

 protected:
  void Load() override;
  void KeyPressed(plat::Key key) override;
  bool RaiseLevel() override;
  bool ClickField(int x, int y) override;
  // The opening picture and the windows; after the feedback delay the windows close.
  void AdvanceField() override;
  uint32_t PresentItem(int at, bool last) override;
  // The windows open and stay open.
  void EndPresentation() override;
  const CSprite* ExpectedItem() const override;

 private:
  static constexpr int kLastClosedFrame = 2;
  // The round's windows from the shuffled sets: the first set that names only usable windows.
  void FillSequence(const assets::PositionFiles& field);

  std::array<CSprite, kWindows + 1> windows_;  // entries 1 to 9; entry 0 is never used
  CSprite picture_;
  // The closing has started in this feedback phase. Without window pictures the picture counts
  // as open all the time, so the closing must not start again on every pass.
  bool closingStarted_ = false;
};
