// The result screen: for one programme day the games that went best and those that improved
// most since the day before, the points and the balls they buy in the reward game, and, once
// the day's programme is complete, the start button of the reward game. The user can step
// through the days that have results.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "game/scene_base.h"
#include "media/game_list.h"
#include "media/label.h"
#include "media/sound.h"
#include "media/sprite.h"

class CResultScreen final : public CSceneBase {
 public:
  static constexpr int kShown = 3;  // entries shown of each ranking
  // (game, value) pairs, largest value first.
  using Ranking = std::vector<std::pair<int, int>>;

  CResultScreen();

  void Draw() override;

  int SelectedDay() const { return selectedDay_; }
  int LastDay() const { return lastDay_; }
  bool StartAllowed() const { return startAllowed_; }
  // The balls drawn: those the points buy, or none when the brick game cannot start now.
  int Balls() const { return balls_; }
  const CSprite& BallsLine() const { return ballsLine_; }
  const Ranking& DayRanking() const { return dayRanking_; }
  const Ranking& ImprovementRanking() const { return improvementRanking_; }
  const CSprite& StopButton() const { return stopButton_; }
  const CSprite& StartButton() const { return startButton_; }
  const CSprite& DayBack() const { return dayBack_; }
  const CSprite& DayForward() const { return dayForward_; }
  const CSprite& DayTitle() const { return dayTitle_; }
  // Whether the day arrows lead to another day; an arrow that does not looks faded.
  bool CanGoBack() const { return selectedDay_ > 0; }
  bool CanGoForward() const { return selectedDay_ < lastDay_; }
  // What the most-improved panel shows on the first day.
  const CLabel& ImprovedNote() const { return improvedNote_; }

 protected:
  void Load() override;
  void Step() override;
  void PointerPressed(int x, int y) override;
  void PointerMoved(int x, int y) override;
  void KeyPressed(plat::Key key) override;

 private:
  // Correct items (both directions, all item counts) of game g on day d; 0 outside the days.
  int DaySum(int d, int g) const;
  void ComputeRankings();
  void SetDayTitle();
  // The first entries of a ranking: icons at iconX, the star left of the first, the values.
  void DrawRanking(const Ranking& ranking, std::array<CSprite, kShown>& values, float iconX,
                   float valueX);

  CSprite stopButton_, startButton_, dayBack_, dayForward_, star_, ball_;
  CSound click_;
  std::array<CSprite, games::kSlots> icons_;
  CSprite heading1_, heading2_, pointsFigure_, dayTitle_, pointsLine_, ballsLine_;
  std::array<CSprite, kShown> dayValues_, improvementValues_;  // the figures beside the icons
  std::array<CSprite, kShown> units_;                          // the word under each figure, by row
  CSprite pointsUnit_;                                         // under the points figure
  CLabel improvedNote_;
  Ranking dayRanking_, improvementRanking_;
  int selectedDay_ = 0;
  int lastDay_ = 0;
  bool startAllowed_ = false;
  int balls_ = 0;
};
