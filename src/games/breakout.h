// The reward game: a brick-breaking game. The player steers a pad along the bottom with the
// mouse, launches a ball with a click and clears the bricks of a level by bouncing the ball
// into them. Bricks may drop pick-ups that change the pad or the balls. The levels come from
// data/breakout/week<w>/<nn>.bro, by the training week; the points earned in the memory games
// buy extra balls; the score of the day is kept in the profile, and a table of the best eight
// days ends the game.
//
// Every moving object advances by its velocity times the time since its own previous update
// (its sprite's timer), so the speeds in pixels per second hold at any frame rate. While the
// scene exists the passes are paced as everywhere (the ball's path at 100 passes a second is
// that at 1000 within a pixel), a picture is drawn at most for every frame of the display, and
// the loop rests while nothing moves (the ball waits on the pad and the pointer is still).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/ball_purchase.h"
#include "game/game_base.h"
#include "media/label.h"
#include "media/sound.h"
#include "media/sprite.h"

// Where the brick game stands. It has no rounds: the round cycle's phases are not used here.
enum class BrickPhase : int {
  OnPad,      // the ball waits on the pad; a click launches it
  InPlay,     // the balls fly
  LifeLost,   // the last ball fell: a pause ...
  NextBall,   // ... then, on the pass after the pause, the next ball on the pad
  LevelDone,  // every brick is down: a pause, then the next level
  HighScore,  // the table of the best days, until a click
};

class CBreakOut : public CGameBase {
 public:
  static constexpr int kMaxLives = reward::kMaxBalls;
  static constexpr int kPickupTypes = 6;
  static constexpr int kTableRows = 8;
  static constexpr int kTableColumns = 3;
  static constexpr float kPadTop = 520;
  static constexpr float kFloorY = 550;  // a ball whose top goes below this is lost
  static constexpr float kFieldWidth = 800;

  // Pick-up types.
  enum Pickup : int {
    kLargePad = 1,
    kSmallPad = 2,
    kFaster = 3,
    kSlower = 4,
    kExtraBall = 5,
    kFireBall = 6,
  };

  struct Ball {
    CSprite sprite;       // its visible flag is its alive flag
    bool pierce = false;  // destroys bricks without bouncing off them
  };
  struct Brick {
    CSprite sprite;  // visible while the brick stands
    int type = 0;    // picks the hit sound
    int pickup = 0;  // 0 none, 1-6 the pick-up it drops
  };
  struct Drop {
    CSprite sprite;
    int type = 0;
  };
  // One row of the high-score table: rank, score (or "-"), day (or "-").
  struct TableRow {
    std::array<CSprite, kTableColumns> cells;
    bool marked = false;  // the current day's row carries the ball mark
  };

  CBreakOut();
  ~CBreakOut() override;

  void UpdatePointer() override;
  void Draw() override;

  // ---- read-only view (tests and drivers) ----
  BrickPhase PlayPhase() const { return playPhase_; }
  int Lives() const { return lives_; }
  int Level() const { return level_; }
  int Score() const { return score_; }
  int HighScore() const { return highScore_; }
  float Speed() const { return speed_; }
  bool MusicOn() const { return musicOn_; }
  int Week() const { return week_; }
  // The file of level n in the level folder (01.bro, ..., 09.bro, 10.bro, ...).
  std::wstring LevelPath(int n) const;
  const std::vector<std::unique_ptr<Ball>>& Balls() const { return balls_; }
  const std::vector<std::unique_ptr<Brick>>& Bricks() const { return bricks_; }
  const std::vector<std::unique_ptr<Drop>>& Drops() const { return drops_; }
  const CSprite& Pad() const { return pad_; }
  const CSprite& ScoreFrame() const { return scoreFrame_; }
  const CSprite& HighScoreFrame() const { return highScoreFrame_; }
  const CSprite& MusicButton() const { return musicButton_; }
  const CSprite& StopButton() const { return stopButton_; }
  const CSprite& ToolTip() const { return toolTip_; }
  const std::array<CSprite, kTableColumns>& TableHeadings() const { return headings_; }
  const std::array<TableRow, kTableRows>& Table() const { return table_; }
  // The table's title and the line under it that says how to go on.
  const CLabel& TableTitle() const { return tableTitle_; }
  const CLabel& GoOnWords() const { return goOn_; }
  // What the field says for a moment after a ball is lost (and how many are left when it was
  // the last in play); empty while it says nothing.
  const CLabel& LostWords() const { return lostWords_; }
  bool LostWordsShown() const;
  int AliveBricks() const;

 protected:
  void Load() override;
  void Step() override;
  void PointerPressed(int x, int y) override;
  void PointerMoved(int x, int y) override;
  void KeyPressed(plat::Key key) override;
  // Step 2 of the game: a new ball on the pad (a new level first when `load`), or the end of
  // the game when no life is left.
  void NewBall(bool load);
  // Reads the current level's file; on a missing file the week starts over at level 1, and a
  // missing level 1 ends the game with a message. False when nothing could be loaded.
  bool LoadLevel();
  // The brick records of a level file's lines.
  std::vector<std::unique_ptr<Brick>> ReadBricks(const std::vector<std::wstring>& lines);
  // One ball's move and, with the ball in play, its collisions in their fixed order.
  void StepBall(Ball& ball);
  void HitBrick(Ball& ball, Brick& brick, const IntRect& overlap);
  // The pad's animation and the first pick-up it catches.
  void CatchDrop();
  void ApplyDrop(const Drop& drop);
  void AddBall(float x, float y, float vx, float vy);
  void SetScoreText();
  void EnterHighScore();
  // The score reached is the day's (rewardScores of the latest game day), once per game.
  void KeepScore();
  // The stop question, which says that the balls are spent and the score so far is kept; on
  // Yes the score is kept.
  bool AskStopGame();
  void PlaceFrames();
  // After a modal question the clock has run on without the objects: their next step starts
  // from now, so nothing jumps.
  void ResumeMotion();

  BrickPhase playPhase_ = BrickPhase::OnPad;
  int lives_ = 1;
  int level_ = 1;
  int score_ = 0;
  int highScore_ = 0;
  float speed_ = 100;  // pixels per second; (level + 2) x 25 once a level is loaded
  bool musicOn_ = true;
  bool resumeMotion_ = false;
  bool scoreKept_ = false;
  int week_ = 1;  // the programme's week, whose levels are played
  int savedDrawAtDisplayRate_ = 0;

  // Pictures the lists share: they live as long as the scene, so they are declared first.
  CSprite ballTemplate_;
  std::array<CSprite, 3> padImages_;  // normal, large, small
  std::array<CSprite, kPickupTypes> glyphs_;
  std::map<std::wstring, std::unique_ptr<CSprite>> brickImages_;  // by the type text

  CSprite pad_;
  CSprite lowBorder_;
  CSprite scoreFrame_;      // left: this game's score
  CSprite highScoreFrame_;  // right: the best score of earlier days
  CSprite musicButton_;     // frame 0 off, 1 on
  CSprite stopButton_;
  CSprite highScoreBackground_;
  CSprite toolTip_;
  std::array<CSprite, kTableColumns> headings_;
  std::array<TableRow, kTableRows> table_;
  CLabel tableTitle_, goOn_, lostWords_;
  uint32_t lostUntil_ = 0;
  uint32_t pauseUntil_ = 0;  // the end of the pause after a lost life or a cleared level

  std::vector<std::unique_ptr<Ball>> balls_;
  std::vector<std::unique_ptr<Brick>> bricks_;
  std::vector<std::unique_ptr<Drop>> drops_;

  CSound hitSounds_, padSound_, wallSound_, pickupSound_, lostBallSound_, lostGameSound_, music_;
};
