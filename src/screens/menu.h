// The main menu and the day programme: the nine games of the day in a 3 x 3 grid, the games
// still due today, the line of the day (the programme day, today's games played), the
// settings, ending the day, and the reward box and a large invitation to it once the day is
// done.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "game/game_base.h"
#include "media/game_list.h"
#include "media/sprite.h"

class CMenu final : public CGameBase {
 public:
  CMenu();

  int Init(CCanvas* back, CCanvas* window, CBackBuffer* buffer, CProfile* prof) override;
  SceneId Update() override;
  int Draw() override;
  int OnMouseDown(int buttonState, uint32_t packedPosition) override;
  int OnMouseMove(int buttonState, uint32_t packedPosition) override;
  int OnKeyDown(int key, int unused, uint32_t keyData) override;
  // Over the line of the day, between the stop and the settings buttons: the games' pictures
  // fill the rest of the screen.
  CaptionPlace CaptionArea() const override;

  // Game g (1 to 9) is due: enabled and played on fewer days than the programme day.
  bool IsDue(int g) const;
  bool DayDone() const { return dayDone_; }
  bool InfoDisplay() const { return infoDisplay_; }
  // The frame a game box shows: 0 due, 1 not due, 2 due and under the pointer.
  int BoxFrame(int g) const;
  const CSprite& GameBox(int g) const { return boxes_[static_cast<size_t>(g - games::kFirst)]; }
  const CSprite& RewardBox() const { return rewardBox_; }
  const CSprite& StopButton() const { return stopButton_; }
  const CSprite& OptionsButton() const { return optionsButton_; }
  const CSprite& InfoLine() const { return infoLine_; }
  // "Day 7 of 25" and today's games played, in words.
  const CSprite& DayLine() const { return dayText_; }
  // Shown (and leading to the results, as the reward box does) once the day is done.
  const CSprite& Invitation() const { return invitation_; }
  // The invitation's words, line by line.
  std::vector<std::wstring> InvitationLines() const;
  const CKeyboardGroup& Group() const { return itemGroup; }

 private:
  bool UseStop() const;
  void EndDay();
  void RefreshDayText(int g);
  void RefreshInfoLine();
  void StepCounter(int delta);
  void RefreshDayLine();
  void BuildInvitation();

  CSprite stopButton_, optionsButton_, rewardBox_;
  std::array<CSprite, games::kCount> boxes_;  // game g is box g - games::kFirst
  CSprite infoLine_;
  CSprite dayLine_, dayText_;
  CSprite invitation_;
  std::vector<std::unique_ptr<CSprite>> invitationLines_;
  bool dayDone_ = false;
  bool infoDisplay_ = false;
};
