// The main menu and the day programme: the nine games of the day in a 3 x 3 grid, the games
// still due today (a played one marked with a tick), the line of the day (the programme day,
// its games played), the settings, ending the day, the reward box and a large invitation to it
// once the day is done, and, once the whole programme is played, a panel that says so and
// leads to the results and the progress graphs.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "game/scene_base.h"
#include "media/game_list.h"
#include "media/sound.h"
#include "media/sprite.h"

class CMenu final : public CSceneBase {
 public:
  CMenu();

  void Draw() override;
  // Over the line of the day, between the stop and the settings buttons: the games' pictures
  // fill the rest of the screen.
  CaptionPlace CaptionArea() const override;

  // Game g (1 to 9) is due: enabled and played on fewer days than the programme day.
  bool IsDue(int g) const;
  bool DayDone() const { return dayDone_; }
  // Every day of the programme is played.
  bool Complete() const { return complete_; }
  // Game g was played for today's programme day: its box carries the played mark.
  bool Played(int g) const;
  bool InfoDisplay() const { return infoDisplay_; }
  // The frame a game box shows: 0 due, 1 not due, 2 due and under the pointer.
  int BoxFrame(int g) const;
  const CSprite& GameBox(int g) const { return boxes_[static_cast<size_t>(g - games::kFirst)]; }
  const CSprite& RewardBox() const { return rewardBox_; }
  const CSprite& StopButton() const { return stopButton_; }
  const CSprite& OptionsButton() const { return optionsButton_; }
  const CSprite& InfoLine() const { return infoLine_; }
  // "Day 7 of 25", the day's games played and, when games are left from an earlier day, how
  // many plays they need; or that the programme is complete.
  const CSprite& DayLine() const { return dayText_; }
  // The complete programme's two buttons (results, progress).
  const CSprite& ResultsButton() const { return resultsButton_; }
  const CSprite& ProgressButton() const { return progressButton_; }
  // Shown (and leading to the results, as the reward box does) once the day is done.
  const CSprite& Invitation() const { return invitation_; }
  // The invitation's words, line by line.
  std::vector<std::wstring> InvitationLines() const;

 protected:
  void Load() override;
  void Step() override;
  void PointerPressed(int x, int y) override;
  void PointerMoved(int x, int y) override;
  void KeyPressed(plat::Key key) override;

 private:
  bool UseStop() const;
  void EndDay();
  void RefreshDayText(int g);
  void RefreshInfoLine();
  void StepCounter(int delta);
  std::wstring DayLineText() const;
  void RefreshDayLine();
  void BuildInvitation();
  void BuildCompletion();

  CSprite stopButton_, optionsButton_, rewardBox_;
  CSound music_;
  std::array<CSprite, games::kCount> boxes_;  // game g is box g - games::kFirst
  CSprite infoLine_;
  CSprite dayLine_, dayText_;
  CSprite invitation_;
  CSprite completion_, resultsButton_, progressButton_;
  // The lines of the invitation, or of the complete programme's title.
  std::vector<std::unique_ptr<CSprite>> invitationLines_;
  CSprite playedMark_;
  std::array<bool, games::kCount> played_{};  // game g is entry g - games::kFirst
  bool dayDone_ = false;
  bool complete_ = false;
  bool infoDisplay_ = false;
};
