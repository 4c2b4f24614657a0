// The main menu and the day programme: the nine games of the day in a 3 x 3 grid, the games
// still due today, the settings, ending the day, and the reward box once the day is done.
#pragma once

#include <array>

#include "game/game_base.h"
#include "media/sprite.h"

class CMenu final : public CGameBase {
 public:
  static constexpr int kGames = 9;

  CMenu();

  int Init(CCanvas* back, CCanvas* window, CBackBuffer* buffer, CProfile* prof) override;
  SceneId Update() override;
  int Draw() override;
  int OnMouseDown(int buttonState, uint32_t packedPosition) override;
  int OnMouseMove(int buttonState, uint32_t packedPosition) override;
  int OnKeyDown(int key, int unused, uint32_t keyData) override;

  // Game g (1 to 9) is due: enabled and played on fewer days than the programme day.
  bool IsDue(int g) const;
  bool DayDone() const { return dayDone_; }
  bool InfoDisplay() const { return infoDisplay_; }
  // The frame a game box shows: 0 due, 1 not due, 2 due and under the pointer.
  int BoxFrame(int g) const;
  const CSprite& GameBox(int g) const { return boxes_[static_cast<size_t>(g - 1)]; }
  const CSprite& RewardBox() const { return rewardBox_; }
  const CSprite& StopButton() const { return stopButton_; }
  const CSprite& OptionsButton() const { return optionsButton_; }
  const CSprite& InfoLine() const { return infoLine_; }
  const CKeyboardGroup& Group() const { return itemGroup; }

 private:
  bool UseStop() const;
  void EndDay();
  void RefreshDayText(int g);
  void RefreshInfoLine();
  void StepCounter(int delta);

  CSprite stopButton_, optionsButton_, rewardBox_;
  std::array<CSprite, kGames> boxes_;
  CSprite infoLine_;
  bool dayDone_ = false;
  bool infoDisplay_ = false;
};
