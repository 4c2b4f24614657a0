// The brick game on the virtual clock: balls bought with points, the level folder and files,
// the ball's rules at the walls, the pad and the bricks, the pick-ups, lost balls and lives,
// cleared levels and the wrap to level 1, the table of the best days, what it leaves in the
// profile, motion that holds at any pass length, and the generated levels played through.
#include "games/breakout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/app.h"
#include "data_folder.h"
#include "game/frame_flags.h"
#include "game/game_base.h"
#include "game_fixture.h"
#include "media/canvas.h"
#include "media/dialogs.h"
#include "media/random.h"
#include "media/text_ids.h"
#include "media_fixtures.h"
#include "platform/audio.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "profile/profile.h"
#include "screens/menu.h"
#include "tool_tip_check.h"

namespace {

namespace fs = std::filesystem;
using game_test::Playing;
using game_test::Png;
using game_test::Wav;

constexpr int kBall = 20, kPadWidth = 100, kSmallPad = 60, kLargePad = 160;
constexpr int kBrickW = 60, kBrickH = 20;

// The game with its insides open to the tests.
class Probe : public CBreakOut {
 public:
  using CBreakOut::AddBall;
  using CBreakOut::balls_;
  using CBreakOut::bricks_;
  using CBreakOut::drops_;
  using CBreakOut::lives_;
  using CBreakOut::music_;
  using CBreakOut::pad_;
  using CBreakOut::playPhase_;

  CSprite& BallSprite(size_t i) { return balls_[i]->sprite; }
  CSprite& BrickSprite(size_t i) { return bricks_[i]->sprite; }
  // Puts the game in play with ball 0 at a place and velocity.
  void Play(float x, float y, float vx, float vy) {
    playPhase_ = BrickPhase::InPlay;
    CSprite& b = BallSprite(0);
    b.visible = 1;
    b.SetPosition(x, y);
    b.SetVelocity(vx, vy);
  }
  // A pick-up of a type lying on the pad, caught in the next pass.
  void DropOnPad(int type) {
    auto drop = std::make_unique<Drop>();
    drop->type = type;
    drop->sprite.SetSize(30, 30);
    drop->sprite.SetPosition(pad_.x + 10, pad_.y - 10);
    drops_.push_back(std::move(drop));
  }
};

struct BrickAt {
  int type, pickup, x, y;
};

// A level file as the game reads it: background, then four lines a brick.
std::vector<std::string> LevelLines(const std::vector<BrickAt>& bricks) {
  std::vector<std::string> lines = {"back.png"};
  for (const BrickAt& b : bricks) {
    for (int v : {b.type, b.pickup, b.x, b.y}) lines.push_back(std::to_string(v));
  }
  return lines;
}

// Everything the game reads, small: pictures of known sizes, sounds, texts. Level files are
// written by each test (week 1 unless the day says otherwise).
void WriteBreakOutData(const DataFolder& d) {
  std::vector<std::string> texts(txt::kCount);
  for (size_t i = 0; i < texts.size(); ++i) texts[i] = "Text " + std::to_string(i);
  texts[txt::kTitle] = "Quillmere";
  texts[txt::kTipScore] = "Your points";  // the memory games' points: not the brick score
  texts[txt::kTipBrickScore] = "Your brick score";
  texts[txt::kTipBestScore] = "Best score";
  texts[txt::kTipBrickStop] = "Stop the brick game";
  texts[txt::kTipMusic] = "Music on or off";
  texts[txt::kBallLost] = "Lost";
  texts[txt::kBallsLeft] = "Left: ";
  texts[txt::kBestDaysTitle] = "Best days";
  texts[txt::kGoOn] = "Click to go on";
  texts[txt::kStopQuestion] = "Stop the game?";
  texts[txt::kPlace] = "Place";
  texts[txt::kScore] = "Score";
  texts[txt::kScoreDay] = "Day";
  d.WriteLines("data/lang/english.txt", texts);
  Png(d, "gfx/breakout/ball00.png", kBall, kBall, 0xFFFFFFFF);
  Png(d, "gfx/breakout/ball01.png", kBall, kBall, 0xFFFFD000);
  Png(d, "gfx/breakout/ball02.png", kBall, kBall, 0xFFFF4000);
  Png(d, "gfx/breakout/padnormal.png", kPadWidth, 20, 0xFFE0A000);
  Png(d, "gfx/breakout/padsmall.png", kSmallPad, 20, 0xFFE0A000);
  Png(d, "gfx/breakout/padlarge.png", kLargePad, 20, 0xFFE0A000);
  for (int n = 1; n <= 6; ++n)
    Png(d, "gfx/breakout/glyph" + std::to_string(n) + ".png", 30, 30, 0xFF20A040);
  Png(d, "gfx/breakout/brick0.jpg", kBrickW, kBrickH, 0xFFD03020);
  Png(d, "gfx/breakout/brick1.jpg", kBrickW, kBrickH, 0xFF2050D0);
  Png(d, "gfx/breakout/back.png", 800, 600, 0xFF102040);
  Png(d, "gfx/breakout/lowborder.png", 800, 50, 0xFF202020);
  Png(d, "gfx/breakout/scoreframe.png", 150, 40, 0xFFF0E8D0);
  Png(d, "gfx/breakout/musicbtn0.png", 40, 40, 0xFF808080);
  Png(d, "gfx/breakout/musicbtn1.png", 40, 40, 0xFFF0F0F0);
  Png(d, "gfx/breakout/highscorebg.jpg", 800, 600, 0xFFF8F0E0);
  Png(d, "gfx/buttons/stop.png", 60, 60, 0xFFC0C0C0);
  for (const char* s : {"hit0", "hit1", "pad", "wall", "pickup", "lostball", "lostgame"})
    Wav(d, std::string("sfx/breakout/") + s + ".wav", 300);
  media_test::WriteSilentMp3((d.Root() / "sfx/breakout/music.mp3").string(), 40);
}

// The game on the headless platform and the virtual clock, driven pass by pass as the main
// loop drives it (`stepMs` of the clock a pass). The data is the test's own folder, or the
// generated data of the build (then the working folder is that of the build).
class Game {
 public:
  struct Setup {
    std::function<void(CProfile&)> prepare = {};
    std::function<void(const DataFolder&)> data = {};  // level files and changes to the data
    uint32_t stepMs = 10;
    bool generatedData = false;
  };

  explicit Game(const Setup& setup) {
    EXPECT_FALSE(alive_) << "one game at a time: it owns the platform";
    alive_ = true;
    if (setup.generatedData) {
      previous_ = fs::current_path();
      fs::current_path(QM_BINARY_DIR);
    } else {
      WriteBreakOutData(data_);
      if (setup.data) setup.data(data_);
    }
    fs::create_directories(data_.Root() / "profiles");
    CProfile::SetFolderOverride(plat::FromUtf8((data_.Root() / "profiles").string()));
    plat::Config config;
    config.headless = true;
    config.clock = plat::ClockMode::Virtual;
    config.virtualStepMs = setup.stepMs;
    started_ = plat::Init(config);
    EXPECT_TRUE(started_);
    profile_ = std::make_unique<CProfile>();
    profile_->name = L"Tester";
    if (setup.prepare) setup.prepare(*profile_);
    game_ = std::make_unique<Probe>();
    game_->Init(&backCanvas_, &windowCanvas_, &backBuffer_, profile_.get());
  }
  ~Game() {
    End();
    profile_.reset();
    if (started_) plat::Shutdown();
    CProfile::SetFolderOverride(L"");
    if (!previous_.empty()) fs::current_path(previous_);
    alive_ = false;
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  Probe& game() { return *game_; }
  CProfile& profile() { return *profile_; }
  const DataFolder& data() const { return data_; }
  SceneId Pass() {
    plat::SampleClock();
    const SceneId next = game_->Update();
    plat::ClearInjected();  // the pointer's moves, which no event loop takes here
    return next;
  }
  void Passes(int n) {
    for (int i = 0; i < n; ++i) Pass();
  }
  // The pointer moves to (x, y), as a mouse-move event would bring it.
  void Move(int x, int y) {
    plat::WarpPointer(x, y);
    plat::ClearInjected();
    game_->OnPointer({PointerEvent::Action::Move, x, y});
  }
  void Click(int x, int y) {
    Move(x, y);
    game_->OnPointer({PointerEvent::Action::Press, x, y});
  }
  void Key(plat::Key key) {
    game_->OnKey(key, true);
    game_->OnKey(key, false);
  }
  // The scene's end, as a scene switch ends it.
  void End() { game_.reset(); }

 private:
  static inline bool alive_ = false;
  DataFolder data_{"breakout"};
  fs::path previous_;
  bool started_ = false;
  CCanvas backCanvas_{CCanvas::Target::BackBuffer};
  CCanvas windowCanvas_{CCanvas::Target::Window};
  CBackBuffer backBuffer_;
  std::unique_ptr<CProfile> profile_;
  std::unique_ptr<Probe> game_;
};

// A level 1 (and more levels) in week 1 for the data of a run.
std::function<void(const DataFolder&)> Levels(std::vector<std::vector<BrickAt>> levels,
                                              int week = 1) {
  return [levels, week](const DataFolder& d) {
    for (size_t n = 0; n < levels.size(); ++n) {
      d.WriteLines("data/breakout/week" + std::to_string(week) + "/0" + std::to_string(n + 1) +
                       ".bro",
                   LevelLines(levels[n]));
    }
  };
}

const std::vector<BrickAt> kOneBrick = {{0, 0, 100, 100}};
const std::vector<BrickAt> kTwoBricks = {{0, 0, 100, 100}, {1, 0, 600, 100}};

TEST(BreakOut, PointsBuyExtraBallsAndEveryStartCostsOneBallMore) {
  struct Case {
    int points, lives, left;
  };
  for (const Case c : {Case{100, 1, 0}, Case{121, 2, 0}, Case{240, 2, 0}, Case{241, 3, 0},
                       Case{500, 4, 20}, Case{0, 1, 0}, Case{2000, 4, 1520}}) {
    Game run({.prepare = [&](CProfile& p) { p.points = c.points; }, .data = Levels({kOneBrick})});
    EXPECT_EQ(run.game().Lives(), c.lives) << c.points;
    EXPECT_EQ(run.profile().points, c.left) << c.points;
  }
}

TEST(BreakOut, PicturesFollowTheDisplaysRateWhileTheSceneExistsAndTheProfileIsSavedAtItsEnd) {
  gFramePacingOff = 0;
  {
    Game run({.prepare = [](CProfile& p) { p.points = 500; }, .data = Levels({kOneBrick})});
    EXPECT_EQ(gDrawAtDisplayRate, 1);
    EXPECT_EQ(gFramePacingOff, 0);  // paced, and it rests while nothing moves
    EXPECT_EQ(plat::CurrentCursor(), plat::Cursor::Arrow);
    run.End();
    EXPECT_EQ(gDrawAtDisplayRate, 0);
    EXPECT_EQ(run.profile().rewardDate, CProfile::TodayText());
    // The points spent stay spent: the saved profile holds what is left.
    CProfile reread;
    reread.name = L"Tester";
    ASSERT_EQ(reread.LoadProfile(true, false, false), 1);
    EXPECT_EQ(reread.points, 20);
    EXPECT_EQ(reread.rewardDate, CProfile::TodayText());
    EXPECT_TRUE(plat::CursorVisible());
  }
  gFramePacingOff = 1;  // a "fullfps" run keeps its setting in and after the game
  {
    Game fast({.data = Levels({kOneBrick})});
    EXPECT_EQ(gFramePacingOff, 1);
    fast.End();
    EXPECT_EQ(gFramePacingOff, 1);
    EXPECT_EQ(gDrawAtDisplayRate, 0);
  }
  gFramePacingOff = 0;
}

TEST(BreakOut, TheLevelFolderFollowsTheProgrammeWeek) {
  struct Case {
    int day, week;
  };
  for (const Case c : {Case{0, 1}, Case{1, 1}, Case{5, 1}, Case{6, 2}, Case{15, 3}, Case{16, 4},
                       Case{21, 5}, Case{25, 5}}) {
    Game run({.prepare = [&](CProfile& p) { p.dayCounter[3] = c.day; },
             .data = Levels({kOneBrick}, c.week)});
    const std::wstring folder = L"data/breakout/week" + std::to_wstring(c.week) + L"/";
    EXPECT_EQ(run.game().Week(), c.week) << c.day;
    EXPECT_EQ(run.game().Bricks().size(), 1u) << c.day;
    EXPECT_EQ(run.game().LevelPath(1), folder + L"01.bro");
    EXPECT_EQ(run.game().LevelPath(9), folder + L"09.bro");
    EXPECT_EQ(run.game().LevelPath(12), folder + L"12.bro");
  }
}

TEST(BreakOut, TheBallRestsOnThePadUntilAClickLaunchesItAtTheLevelsSpeed) {
  Game run({.data = Levels({kOneBrick, kOneBrick})});
  Probe& g = run.game();
  ASSERT_EQ(g.PlayPhase(), BrickPhase::OnPad);
  EXPECT_FLOAT_EQ(g.Speed(), 75);
  EXPECT_FLOAT_EQ(g.Pad().x, 400 - kPadWidth / 2);
  EXPECT_FLOAT_EQ(g.Pad().y, 520);
  // The pad follows the pointer, kept inside the field; the ball rides on it.
  run.Move(300, 200);
  run.Pass();
  EXPECT_FLOAT_EQ(g.Pad().x, 250);
  EXPECT_FLOAT_EQ(g.BallSprite(0).x, 250 + kPadWidth / 2 - kBall / 2);
  EXPECT_FLOAT_EQ(g.BallSprite(0).y, 520 - kBall);
  run.Move(10, 200);
  EXPECT_FLOAT_EQ(g.Pad().x, 1);
  run.Move(790, 200);
  EXPECT_FLOAT_EQ(g.Pad().x, 800 - kPadWidth - 1);

  run.Click(400, 300);
  EXPECT_EQ(g.PlayPhase(), BrickPhase::InPlay);
  EXPECT_FLOAT_EQ(g.BallSprite(0).velocityX, 75);
  EXPECT_FLOAT_EQ(g.BallSprite(0).velocityY, -150);
  EXPECT_FALSE(plat::CursorVisible());
  EXPECT_TRUE(Playing("sfx/breakout/music.mp3"));

  // Level 2 runs at 100 pixels a second (the debug key moves on a level).
  gDebug = 1;
  run.Key(plat::Key::KeypadPlus);
  gDebug = 0;
  EXPECT_EQ(g.Level(), 2);
  EXPECT_FLOAT_EQ(g.Speed(), 100);
  EXPECT_EQ(g.PlayPhase(), BrickPhase::OnPad);
  EXPECT_TRUE(plat::CursorVisible());
  run.Click(400, 300);
  EXPECT_FLOAT_EQ(g.BallSprite(0).velocityX, 100);
  EXPECT_FLOAT_EQ(g.BallSprite(0).velocityY, -200);
}

TEST(BreakOut, WallsTurnTheBallBackAndThePadSendsItOffByWhereItLands) {
  Game run({.data = Levels({kOneBrick})});
  Probe& g = run.game();
  run.Move(400, 300);
  CSprite& ball = g.BallSprite(0);
  // A ball that has crossed the left edge comes back into the field.
  g.Play(-3, 300, -60, 40);
  run.Pass();
  EXPECT_FLOAT_EQ(ball.x, 0);
  EXPECT_FLOAT_EQ(ball.velocityX, 60);
  EXPECT_FLOAT_EQ(ball.velocityY, 40);
  g.Play(785, 300, 60, 40);
  run.Pass();
  EXPECT_FLOAT_EQ(ball.x, 800 - kBall);
  EXPECT_FLOAT_EQ(ball.velocityX, -60);
  g.Play(300, -2, 60, -40);
  run.Pass();
  EXPECT_FLOAT_EQ(ball.y, 0);
  EXPECT_FLOAT_EQ(ball.velocityY, 40);

  // The pad's centre sends the ball up and to the left at 1 x speed, its right end at 2 x.
  struct Case {
    float ballCentreOffset, vx;
  };
  const float padCentre = g.Pad().CentreX();
  for (const Case c : {Case{0, -75}, Case{kPadWidth / 2, 150}, Case{-kPadWidth / 2, -150},
                       Case{kPadWidth / 4, 112.5f}}) {
    g.Play(padCentre + c.ballCentreOffset - kBall / 2, 510, 0, 0);
    ball.SetVelocity(30, 120);
    ball.Freeze();  // the pass judges the ball where it is put
    run.Pass();
    ball.Unfreeze();
    EXPECT_NEAR(ball.velocityX, c.vx, 0.01) << c.ballCentreOffset;
    EXPECT_FLOAT_EQ(ball.velocityY, -120);
    EXPECT_FLOAT_EQ(ball.y, 520 - kBall - 1);
  }
}

TEST(BreakOut, BrickHitsSpeedTheBallUpToThreeHundredAndASquareOverlapDoesNotBounce) {
  Game run({.data = Levels({{{0, 0, 100, 100}, {1, 0, 300, 100}, {0, 0, 500, 100}, {1, 0, 700, 0}}})});
  Probe& g = run.game();
  CSprite& ball = g.BallSprite(0);
  ball.Freeze();
  // From below, overlapping 10 wide and 4 high: the ball turns down and is 1.1 times faster.
  g.Play(100 + kBrickW - 10, 100 + kBrickH - 4, 50, -200);
  run.Pass();
  EXPECT_EQ(g.BrickSprite(0).visible, 0);
  EXPECT_EQ(g.Score(), 10);
  EXPECT_FLOAT_EQ(ball.velocityX, 50);
  EXPECT_FLOAT_EQ(ball.velocityY, 220);
  EXPECT_EQ(ball.GetFrame(), 0);
  EXPECT_TRUE(Playing("sfx/breakout/hit0.wav"));

  // From the side, 3 wide and 16 high: only vx turns; 280 x 1.1 passes 300 and is held there.
  g.Play(300 - kBall + 3, 104, 50, 280);
  run.Pass();
  EXPECT_EQ(g.BrickSprite(1).visible, 0);
  EXPECT_FLOAT_EQ(ball.velocityX, -50);
  EXPECT_FLOAT_EQ(ball.velocityY, 300);
  EXPECT_EQ(ball.GetFrame(), 1);
  EXPECT_TRUE(Playing("sfx/breakout/hit1.wav"));

  // Exactly square (5 x 5): the brick goes, the direction stays.
  g.Play(500 - kBall + 5, 100 - kBall + 5, 40, -100);
  run.Pass();
  EXPECT_EQ(g.BrickSprite(2).visible, 0);
  EXPECT_FLOAT_EQ(ball.velocityX, 40);
  EXPECT_FLOAT_EQ(ball.velocityY, -110);

  // A slow-down at top speed: 300 becomes 270, the look stays that of top speed.
  g.Play(200, 300, 50, 300);
  ball.SetFrame(1);
  g.DropOnPad(CBreakOut::kSlower);
  run.Pass();
  EXPECT_FLOAT_EQ(ball.velocityY, 270);
  EXPECT_FLOAT_EQ(ball.velocityX, 45);
  EXPECT_EQ(ball.GetFrame(), 1);
  EXPECT_EQ(g.Score(), 30);
}

TEST(BreakOut, PickUpsChangeThePadAndTheBalls) {
  Game run({.data = Levels({{{0, 5, 100, 100}, {0, 0, 300, 100}, {0, 0, 500, 100}}})});
  Probe& g = run.game();
  // A hit brick lets its pick-up fall from where it stood, 30 pixels a second.
  g.Play(100 + 20, 100 + kBrickH - 4, 0, -100);
  g.BallSprite(0).Freeze();
  run.Pass();
  ASSERT_EQ(g.Drops().size(), 1u);
  const CSprite& drop = g.Drops()[0]->sprite;
  EXPECT_FLOAT_EQ(drop.x, 100);
  EXPECT_FLOAT_EQ(drop.velocityY, 30);
  const float y0 = drop.y;
  run.Passes(100);
  EXPECT_NEAR(drop.y - y0, 30, 0.5);
  g.BallSprite(0).Unfreeze();

  // Wide and narrow pads keep the pad's place; the size changes. (The pointer is off the
  // picture, so the pad does not follow it.)
  run.Move(-5, 300);
  const float x = g.Pad().x;
  g.DropOnPad(CBreakOut::kLargePad);
  run.Pass();
  EXPECT_FLOAT_EQ(g.Pad().width, kLargePad);
  EXPECT_FLOAT_EQ(g.Pad().x, x);
  EXPECT_TRUE(Playing("sfx/breakout/pickup.wav"));
  g.DropOnPad(CBreakOut::kSmallPad);
  run.Pass();
  EXPECT_FLOAT_EQ(g.Pad().width, kSmallPad);

  // Faster: both components of every ball, without a limit.
  g.Play(300, 300, 100, 280);
  g.DropOnPad(CBreakOut::kFaster);
  run.Pass();
  EXPECT_FLOAT_EQ(g.BallSprite(0).velocityX, 115);
  EXPECT_FLOAT_EQ(g.BallSprite(0).velocityY, 322);

  // Another ball starts above the pick-up, up and to the right at the level's speed.
  const size_t balls = g.Balls().size();
  g.DropOnPad(CBreakOut::kExtraBall);
  const float dropX = g.Drops().back()->sprite.x;
  run.Pass();
  ASSERT_EQ(g.Balls().size(), balls + 1);
  const CSprite& extra = g.BallSprite(balls);
  EXPECT_EQ(extra.visible, 1);
  EXPECT_NEAR(extra.x, dropX + 1, 0.1);
  EXPECT_FLOAT_EQ(extra.velocityX, 75);
  EXPECT_FLOAT_EQ(extra.velocityY, -150);

  // Fire: every ball pierces bricks without bouncing; a lost ball stays lost.
  g.BallSprite(0).visible = 0;
  g.BallSprite(0).SetPosition(800, 600);
  g.DropOnPad(CBreakOut::kFireBall);
  run.Pass();
  EXPECT_EQ(g.BallSprite(0).visible, 0);
  EXPECT_TRUE(g.Balls()[balls]->pierce);
  CSprite& fire = g.BallSprite(balls);
  fire.Freeze();
  fire.SetPosition(300 + 20, 100 + kBrickH - 4);
  fire.SetVelocity(10, -100);
  run.Pass();
  EXPECT_EQ(g.BrickSprite(1).visible, 0);
  EXPECT_FLOAT_EQ(fire.velocityY, -110);  // no bounce, only faster
}

TEST(BreakOut, ALostBallCostsALifeOnlyWhenItWasTheLastInPlayAndTheLastLifeEndsTheGame) {
  Game run({.prepare =
               [](CProfile& p) {
                 p.points = 125;
                 p.dayCounter[2] = 3;
                 p.rewardScores[2] = 500;  // an earlier game of the same day
               },
           .data = Levels({kTwoBricks})});
  Probe& g = run.game();
  ASSERT_EQ(g.Lives(), 2);
  EXPECT_EQ(g.HighScore(), 500);
  run.Click(400, 300);
  g.AddBall(300, 300, 0, 100);
  // Ball 0 scores a brick, then falls while the other still plays: no life is lost.
  g.Play(120, 100 + kBrickH - 4, 0, -100);
  run.Pass();
  EXPECT_EQ(g.Score(), 10);
  g.Play(200, 549, 0, 200);
  run.Pass();
  EXPECT_EQ(g.BallSprite(0).visible, 0);
  EXPECT_EQ(g.Lives(), 2);
  EXPECT_EQ(g.PlayPhase(), BrickPhase::InPlay);
  EXPECT_TRUE(Playing("sfx/breakout/lostball.wav"));
  EXPECT_FALSE(Playing("sfx/breakout/lostgame.wav"));
  // The field says so, for a moment, as well as the sound.
  EXPECT_TRUE(g.LostWordsShown());
  EXPECT_EQ(g.LostWords().Text(), L"Lost");
  // The last ball in play falls: a life goes, and after 2 s a new ball rests on the pad.
  g.BallSprite(1).SetPosition(300, 549);
  g.BallSprite(1).SetVelocity(0, 200);
  run.Pass();
  EXPECT_EQ(g.Lives(), 1);
  EXPECT_EQ(g.PlayPhase(), BrickPhase::LifeLost);
  EXPECT_TRUE(Playing("sfx/breakout/lostgame.wav"));
  EXPECT_TRUE(g.LostWordsShown());
  EXPECT_EQ(g.LostWords().Text(), L"Lost\nLeft: 1") << "and how many balls are left";
  const uint32_t lost = plat::Milliseconds();
  while (g.PlayPhase() != BrickPhase::OnPad && plat::Milliseconds() < lost + 5000) run.Pass();
  EXPECT_EQ(g.PlayPhase(), BrickPhase::OnPad);
  EXPECT_FALSE(g.LostWordsShown()) << "gone with the next ball";
  EXPECT_GE(plat::Milliseconds() - lost, 2000u);
  EXPECT_LE(plat::Milliseconds() - lost, 2030u);
  EXPECT_EQ(g.BallSprite(0).visible, 1);
  EXPECT_FLOAT_EQ(g.BallSprite(0).velocityY, 0);
  EXPECT_TRUE(plat::CursorVisible());
  // The last life: the table of the best days follows, and the day's score replaces the
  // earlier one.
  run.Click(400, 300);
  g.Play(200, 549, 0, 200);
  run.Passes(220);
  EXPECT_EQ(g.PlayPhase(), BrickPhase::HighScore);
  EXPECT_EQ(run.profile().rewardScores[2], 10);
  EXPECT_EQ(run.Pass(), SCENE_STAY);
  run.Click(100, 100);
  EXPECT_EQ(run.Pass(), 0);
}

TEST(BreakOut, AClearedLevelPausesThenTheNextFollowsAndTheWeekStartsOverAfterItsLast) {
  Game run({.data = Levels({kOneBrick, kTwoBricks})});
  Probe& g = run.game();
  run.Click(400, 300);
  g.DropOnPad(CBreakOut::kLargePad);  // the pad's size outlasts the level
  g.Play(120, 100 + kBrickH - 4, 0, -100);
  run.Pass();
  ASSERT_EQ(g.PlayPhase(), BrickPhase::LevelDone);
  // For 2 s the ball stands still.
  const float x = g.BallSprite(0).x, y = g.BallSprite(0).y;
  run.Passes(190);
  EXPECT_EQ(g.PlayPhase(), BrickPhase::LevelDone);
  EXPECT_FLOAT_EQ(g.BallSprite(0).x, x);
  EXPECT_FLOAT_EQ(g.BallSprite(0).y, y);
  run.Passes(15);
  ASSERT_EQ(g.PlayPhase(), BrickPhase::OnPad);
  EXPECT_EQ(g.Level(), 2);
  EXPECT_FLOAT_EQ(g.Speed(), 100);
  EXPECT_EQ(g.Bricks().size(), 2u);
  ASSERT_EQ(g.Balls().size(), 1u);
  EXPECT_EQ(g.BallSprite(0).visible, 1);
  EXPECT_FLOAT_EQ(g.BallSprite(0).y, 520 - kBall);
  EXPECT_EQ(g.Score(), 10);
  EXPECT_FLOAT_EQ(g.Pad().width, kLargePad);
  EXPECT_EQ(g.Lives(), 1);

  // Level 3 does not exist: after level 2 comes level 1 again, at its own speed.
  run.Click(400, 300);
  g.Play(120, 100 + kBrickH - 4, 0, -100);
  run.Pass();
  g.Play(620, 100 + kBrickH - 4, 0, -100);
  run.Pass();
  ASSERT_EQ(g.PlayPhase(), BrickPhase::LevelDone);
  run.Passes(205);
  EXPECT_EQ(g.PlayPhase(), BrickPhase::OnPad);
  EXPECT_EQ(g.Level(), 1);
  EXPECT_FLOAT_EQ(g.Speed(), 75);
  EXPECT_EQ(g.Bricks().size(), 1u);
  EXPECT_EQ(g.Score(), 30);
}

TEST(BreakOut, TheTableRanksTheDaysByScoreWithTheLaterDayFirstAmongEqualScores) {
  // All 25 scores 0: every row shows its rank and "-" twice; no day is marked.
  {
    Game run({.data = Levels({kOneBrick})});
    gDebug = 1;
    run.Key(plat::Key::F2);
    gDebug = 0;
    const auto& table = run.game().Table();
    for (int i = 0; i < CBreakOut::kTableRows; ++i) {
      EXPECT_EQ(table[i].cells[0].Text(), std::to_wstring(i + 1));
      EXPECT_EQ(table[i].cells[1].Text(), L"-");
      EXPECT_EQ(table[i].cells[2].Text(), L"-");
      EXPECT_FALSE(table[i].marked);
    }
  }
  Game run({.prepare =
               [](CProfile& p) {
                 p.dayCounter[4] = 3;
                 p.rewardScores[0] = 50;
                 p.rewardScores[1] = 120;
                 p.rewardScores[2] = 50;
                 p.rewardScores[4] = 300;
               },
           .data = Levels({kOneBrick})});
  Probe& g = run.game();
  gDebug = 1;
  run.Key(plat::Key::F2);  // the table at once, without storing this game's score
  gDebug = 0;
  ASSERT_EQ(g.PlayPhase(), BrickPhase::HighScore);
  EXPECT_EQ(run.profile().rewardScores[2], 50);
  const auto& headings = g.TableHeadings();
  EXPECT_EQ(headings[0].Text(), L"Place");
  EXPECT_EQ(headings[1].Text(), L"Score");
  EXPECT_EQ(headings[2].Text(), L"Day");
  EXPECT_EQ(g.TableTitle().Text(), L"Best days");
  EXPECT_EQ(g.GoOnWords().Text(), L"Click to go on");
  EXPECT_LE(g.TableTitle().Box().top + g.TableTitle().Box().height, 115) << "over the panel";
  EXPECT_GE(g.GoOnWords().Box().top, 450) << "under the panel";
  const float xs[] = {275, 380, 505};
  for (int c = 0; c < 3; ++c) {
    EXPECT_FLOAT_EQ(headings[c].textX, xs[c]);
    EXPECT_FLOAT_EQ(headings[c].textY, 140);
  }
  const auto& t = g.Table();
  const std::vector<std::wstring> scores = {L"300", L"120", L"50", L"50", L"-"};
  const std::vector<std::wstring> days = {L"5", L"2", L"3", L"1", L"-"};
  for (size_t i = 0; i < scores.size(); ++i) {
    EXPECT_EQ(t[i].cells[1].Text(), scores[i]) << i;
    EXPECT_EQ(t[i].cells[2].Text(), days[i]) << i;
    EXPECT_EQ(t[i].marked, i == 2) << i;  // today is day 3
  }
  const float lineHeight = headings[0].textHeight;
  ASSERT_GT(lineHeight, 10);
  EXPECT_FLOAT_EQ(t[0].cells[0].textY, 140 + lineHeight + 5);
  EXPECT_FLOAT_EQ(t[7].cells[2].textY, 140 + lineHeight + 5 + 7 * (lineHeight + 10));
  g.Draw();
}

TEST(BreakOut, LevelFilesCutShortOrWithoutPicturesStayPlayable) {
  Game run({.data = [](const DataFolder& d) {
    // A brick of a type without a picture, a full brick, and one cut short by the end.
    d.WriteLines("data/breakout/week1/01.bro",
                 {"nothing.png", "7", "0", "10", "10", "1", "3", "200", "120", "0", "0", "400"});
    // Level 2: the records end at an empty type line.
    d.WriteLines("data/breakout/week1/02.bro",
                 {"back.png", "0", "0", "50", "60", "", "1", "0", "300", "60"});
  }});
  Probe& g = run.game();
  ASSERT_EQ(g.Bricks().size(), 1u);
  EXPECT_EQ(g.Bricks()[0]->type, 1);
  EXPECT_EQ(g.Bricks()[0]->pickup, 3);
  EXPECT_FLOAT_EQ(g.BrickSprite(0).x, 200);
  EXPECT_FLOAT_EQ(g.BrickSprite(0).y, 120);
  EXPECT_FLOAT_EQ(g.BrickSprite(0).width, kBrickW);
  g.Draw();  // without a background
  gDebug = 1;
  run.Key(plat::Key::KeypadPlus);
  gDebug = 0;
  ASSERT_EQ(g.Level(), 2);
  EXPECT_EQ(g.Bricks().size(), 1u);
  EXPECT_FLOAT_EQ(g.BrickSprite(0).x, 50);
}

TEST(BreakOut, AMissingFirstLevelLeadsBackToTheMenu) {
  for (const bool empty : {false, true}) {
    Game run({.data = [empty](const DataFolder& d) {
      if (empty) d.WriteLines("data/breakout/week1/01.bro", {"back.png"});
    }});
    EXPECT_EQ(run.game().Bricks().size(), 0u);
    EXPECT_EQ(run.Pass(), 0) << empty;
  }
}

TEST(BreakOut, EscapeAsksInEveryPhaseAndTheButtonsWork) {
  {
    Game run({.prepare = [](CProfile& p) { p.language.options[opt::showScore] = 1; },
              .data = Levels({kOneBrick})});
    Probe& g = run.game();
    // With the score option on, the score frame has its tip.
    run.Move(200, 575);
    EXPECT_EQ(g.ToolTip().visible, 1);
    EXPECT_EQ(g.ToolTip().Text(), L"Your brick score");
    // Beside the frame, and not over the pad, which has followed the pointer there.
    tip_test::ExpectToolTipBeside(g.ToolTip(), tooltip::HitArea(g.ScoreFrame()),
                                  {tooltip::HitArea(g.HighScoreFrame()),
                                   tooltip::HitArea(g.MusicButton()), tooltip::HitArea(g.Pad())});
    run.Click(400, 300);
    ASSERT_EQ(g.PlayPhase(), BrickPhase::InPlay);
    dialogs::QueueYesNoAnswer(false);
    run.Key(plat::Key::Escape);
    EXPECT_TRUE(plat::CursorVisible());
    EXPECT_EQ(run.Pass(), SCENE_STAY);
    dialogs::QueueYesNoAnswer(true);
    run.Key(plat::Key::Escape);
    EXPECT_EQ(run.Pass(), 0);
  }

  Game again({.prepare = [](CProfile& p) { p.language.options[opt::showScore] = 0; },
              .data = Levels({kOneBrick})});
  Probe& h = again.game();
  // The music button, in the bottom bar: off, and on again.
  const CSprite& music = h.MusicButton();
  EXPECT_FLOAT_EQ(music.x + music.width, 790);
  EXPECT_FLOAT_EQ(music.CentreY(), 575);
  again.Click(static_cast<int>(music.x) + 5, static_cast<int>(music.y) + 5);
  EXPECT_FALSE(h.MusicOn());
  EXPECT_EQ(h.MusicButton().GetFrame(), 0);
  EXPECT_EQ(h.PlayPhase(), BrickPhase::OnPad);  // the click launched nothing
  // The stop and music buttons have their tips while they are shown (the ball on the pad).
  for (auto [button, text] : {std::pair{&h.StopButton(), L"Stop the brick game"},
                              std::pair{&h.MusicButton(), L"Music on or off"}}) {
    again.Move(static_cast<int>(button->CentreX()), static_cast<int>(button->CentreY()));
    EXPECT_EQ(h.ToolTip().visible, 1);
    EXPECT_EQ(h.ToolTip().Text(), text);
    EXPECT_FALSE(tooltip::Overlap(tooltip::BoxOf(h.ToolTip()), tooltip::HitArea(*button)));
  }
  // Launching with the music off keeps it off.
  again.Click(400, 300);
  EXPECT_FALSE(Playing("sfx/breakout/music.mp3"));
  again.Click(static_cast<int>(music.x) + 5, static_cast<int>(music.y) + 5);
  EXPECT_TRUE(h.MusicOn());
  EXPECT_TRUE(Playing("sfx/breakout/music.mp3"));

  // Tips over the score frames: the high score always, the score only with the option on.
  const CSprite& best = h.HighScoreFrame();
  EXPECT_FLOAT_EQ(best.CentreX(), 600);
  again.Move(600, 575);
  EXPECT_EQ(h.ToolTip().visible, 1);
  EXPECT_EQ(h.ToolTip().Text(), L"Best score");
  tip_test::ExpectToolTipBeside(h.ToolTip(), tooltip::HitArea(best),
                                {tooltip::HitArea(h.ScoreFrame()), tooltip::HitArea(music),
                                 tooltip::HitArea(h.Pad())});
  again.Move(200, 575);
  EXPECT_EQ(h.ToolTip().visible, 0);
}

TEST(BreakOut, TheStopButtonAsksOnlyWhileTheBallRestsOnThePad) {
  Game run({.data = Levels({kOneBrick})});
  Probe& g = run.game();
  dialogs::QueueYesNoAnswer(false);
  run.Click(20, 20);
  EXPECT_EQ(g.PlayPhase(), BrickPhase::OnPad);  // a click on the stop button launches nothing
  EXPECT_EQ(run.Pass(), SCENE_STAY);
  dialogs::QueueYesNoAnswer(true);
  run.Click(20, 20);
  EXPECT_EQ(run.Pass(), 0);
}

TEST(BreakOut, StoppingSaysTheBallsAreSpentAndKeepsTheScoreReached) {
  for (bool byButton : {true, false}) {
    SCOPED_TRACE(byButton ? "the stop button" : "Escape");
    Game run({.prepare =
                  [](CProfile& p) {
                    p.dayCounter.fill(4);
                    p.points = 300;
                  },
              .data =
                  [](const DataFolder& d) {
                    Levels({kTwoBricks})(d);
                    std::vector<std::string> texts(txt::kCount, "");
                    texts[txt::kTitle] = "Quillmere";
                    texts[txt::kBrickStopQuestion] = "Stop? The balls are spent, the score kept.";
                    d.WriteLines("data/lang/english.txt", texts);
                  }});
    Probe& g = run.game();
    EXPECT_EQ(run.profile().points, 0) << "the balls were bought at the start";
    g.Play(120, 200, 0, -200);  // up into the first brick
    for (int i = 0; i < 100 && g.Score() == 0; ++i) run.Pass();
    ASSERT_EQ(g.Score(), 10);
    g.playPhase_ = BrickPhase::OnPad;
    std::vector<std::wstring> asked;
    dialogs::WatchQuestionTexts([&](const std::wstring& text) { asked.push_back(text); });
    dialogs::QueueYesNoAnswer(false);
    byButton ? run.Click(20, 20) : run.Key(plat::Key::Escape);
    EXPECT_EQ(run.profile().rewardScores[3], 0) << "No keeps the game going";
    dialogs::QueueYesNoAnswer(true);
    byButton ? run.Click(20, 20) : run.Key(plat::Key::Escape);
    dialogs::WatchQuestionTexts({});
    EXPECT_EQ(run.Pass(), 0);
    EXPECT_EQ(asked, std::vector<std::wstring>(2, L"Stop? The balls are spent, the score kept."));
    EXPECT_EQ(run.profile().rewardScores[3], 10) << "the score so far is the day's";
    run.End();
    EXPECT_EQ(run.profile().rewardScores[3], 10);
  }
}

// The ball's path in the open field, sampled every half second of its own clock, at passes of
// 1, 10 and 25 ms: the same within the rounding of a wall bounce.
TEST(BreakOut, TheBallMovesAtTheSameSpeedWhateverThePassLength) {
  std::vector<std::vector<std::pair<float, float>>> paths;
  for (const uint32_t step : {1u, 10u, 25u}) {
    Game run({.data = Levels({{{0, 0, 0, 300}}}), .stepMs = step});
    Probe& g = run.game();
    run.Move(400, 300);
    run.Click(400, 300);
    const uint32_t start = plat::Milliseconds();
    std::vector<std::pair<float, float>> path;
    for (uint32_t t = 500; t <= 5000; t += 500) {
      while (plat::Milliseconds() - start < t) run.Pass();
      path.emplace_back(g.BallSprite(0).x, g.BallSprite(0).y);
    }
    EXPECT_EQ(g.PlayPhase(), BrickPhase::InPlay);
    paths.push_back(path);
  }
  // Five seconds from the pad at (75, -150): up to the top (one bounce) and back down.
  EXPECT_NEAR(paths[0].back().first, 390 + 375, 2);
  EXPECT_NEAR(paths[0].back().second, 250, 2);
  for (size_t k = 1; k < paths.size(); ++k) {
    for (size_t i = 0; i < paths[0].size(); ++i) {
      EXPECT_NEAR(paths[k][i].first, paths[0][i].first, 1.0) << k << " " << i;
      EXPECT_NEAR(paths[k][i].second, paths[0][i].second, 4.0) << k << " " << i;
    }
  }
}

// Every generated level can be cleared: a steady player who keeps the pad under the falling
// ball, meeting it at a different place each time, clears it in a reasonable time.
TEST(BreakOut, EveryGeneratedLevelCanBeCleared) {
  if (!fs::exists(fs::path(QM_BINARY_DIR) / "data/breakout/week1/01.bro"))
    GTEST_SKIP() << "the data has not been generated";
  CRandom player(7);
  for (int week = 1; week <= 5; ++week) {
    Game run({.prepare = [week](CProfile& p) { p.dayCounter[1] = (week - 1) * 5 + 1; },
             .generatedData = true});
    Probe& g = run.game();
    g.lives_ = 1000;
    int cleared = 0;
    for (int level = 1; g.Level() == level; ++level) {
      int offset = 0;
      float lastVy = 0;
      const uint32_t start = plat::Milliseconds();
      while (g.PlayPhase() != BrickPhase::LevelDone &&
             plat::Milliseconds() - start < 20 * 60 * 1000) {
        if (g.PlayPhase() == BrickPhase::OnPad) run.Click(400, 300);
        // The lowest ball on its way down, or any ball.
        const CSprite* target = nullptr;
        for (const auto& b : g.Balls()) {
          const CSprite& s = b->sprite;
          if (s.visible && (!target || (s.velocityY > 0 && s.y > target->y))) target = &s;
        }
        if (target) {
          if (target->velocityY > 0 && lastVy <= 0) {
            offset = player.Next() % static_cast<int>(g.Pad().width - 10) -
                     static_cast<int>(g.Pad().width - 10) / 2;
          }
          lastVy = target->velocityY;
          run.Move(static_cast<int>(target->CentreX()) - offset, 300);
        }
        run.Pass();
      }
      ASSERT_EQ(g.PlayPhase(), BrickPhase::LevelDone) << "week " << week << " level " << level;
      const uint32_t seconds = (plat::Milliseconds() - start) / 1000;
      RecordProperty("week" + std::to_string(week) + "_level" + std::to_string(level) + "_s",
                     static_cast<int>(seconds));
      ++cleared;
      while (g.PlayPhase() == BrickPhase::LevelDone) run.Pass();
    }
    EXPECT_GE(cleared, 5) << "week " << week;
    EXPECT_EQ(g.Level(), 1) << "week " << week;  // and then the week starts over
  }
}

// A first scene that leads straight on to another.
class Hop : public CSceneBase {
 public:
  explicit Hop(SceneId next) : CSceneBase(kSplashScene), next_(next) {}
  void Draw() override {}

 protected:
  void Load() override {}
  void Step() override { SwitchTo(std::exchange(next_, SCENE_STAY)); }

 private:
  SceneId next_;
};

// The reward as the program plays it: the scene table's brick game on the generated data,
// bought with the day's points, two levels cleared by a steady player who then lets the balls
// go, the table of the best days, a click back to the menu, and the day's score saved.
TEST(BreakOut, TheRewardIsPlayedThroughLevelsToTheTableAndTheScoreIsKept) {
  const fs::path installed = QM_BINARY_DIR;
  if (!fs::exists(installed / "data/breakout/week1/01.bro") ||
      !fs::exists(installed / "data/lang/english.txt"))
    GTEST_SKIP() << "the data has not been generated";
  DataFolder data("breakout_day");
  for (const char* part : {"gfx", "sfx", "speech", "data"})
    LinkFolder(installed / part, data.Root() / part);
  fs::create_directories(data.Root() / "profiles");
  App::Setup setup;
  setup.options.headless = true;
  setup.options.fast = true;
  setup.options.window = true;
  setup.options.seed = 9;
  setup.options.profiles = (data.Root() / "profiles").string() + "/";
  setup.firstScene = [] { return std::make_unique<Hop>(10); };
  App app(std::move(setup));
  ASSERT_TRUE(app.Startup());
  CProfile& p = *app.Profile();
  p.name = L"Tester";
  p.points = 400;
  p.dayCounter.fill(4);
  app.Pass();
  auto* game = dynamic_cast<CBreakOut*>(app.Scene());
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->Lives(), 4);
  EXPECT_EQ(p.points, 0);
  EXPECT_EQ(gDrawAtDisplayRate, 1);

  const auto send = [&](plat::EventKind kind, int x) {
    plat::Event e;
    e.kind = kind;
    e.x = x;
    e.y = 300;
    e.buttons = 1;
    plat::InjectEvent(e);
  };
  CRandom player(11);
  int offset = 0;
  float lastVy = 0;
  bool keep = true;  // keep the ball in play, or let it go
  const uint32_t start = plat::Milliseconds();
  while (game->PlayPhase() != BrickPhase::HighScore &&
         plat::Milliseconds() - start < 30 * 60 * 1000) {
    if (game->Level() >= 3) keep = false;
    if (game->PlayPhase() == BrickPhase::OnPad) send(plat::EventKind::MouseDown, 400);
    const CSprite* ball = nullptr;
    for (const auto& b : game->Balls()) {
      const CSprite& s = b->sprite;
      if (s.visible && (!ball || (s.velocityY > 0 && s.y > ball->y))) ball = &s;
    }
    if (ball) {
      if (ball->velocityY > 0 && lastVy <= 0) offset = player.Next() % 100 - 50;
      lastVy = ball->velocityY;
      const int x = static_cast<int>(ball->CentreX());
      send(plat::EventKind::MouseMove, keep ? x - offset : (x < 400 ? 790 : 10));
    }
    app.Pass();
    ASSERT_EQ(app.Scene(), game);
  }
  ASSERT_EQ(game->PlayPhase(), BrickPhase::HighScore);
  EXPECT_EQ(game->Level(), 3);
  const int score = game->Score();
  EXPECT_GT(score, 0);
  EXPECT_EQ(p.rewardScores[3], score);
  EXPECT_EQ(game->Table()[0].cells[1].Text(), std::to_wstring(score));
  EXPECT_TRUE(game->Table()[0].marked);

  send(plat::EventKind::MouseDown, 400);
  app.Pass();
  app.Pass();
  EXPECT_NE(dynamic_cast<CMenu*>(app.Scene()), nullptr);
  EXPECT_EQ(gDrawAtDisplayRate, 0);
  CProfile saved;
  saved.name = L"Tester";
  ASSERT_EQ(saved.LoadProfile(true, false, false), 1);
  EXPECT_EQ(saved.rewardScores[3], score);
  EXPECT_EQ(saved.points, 0);
  EXPECT_EQ(saved.rewardDate, CProfile::TodayText());
  app.Shutdown();
  CProfile::SetFolderOverride(L"");
}

// The loop rests while the ball waits on the pad and the pointer is still, also while the
// game's music loops after a lost ball (it ends only when stopped, so nothing waits for its
// end) and a missed pick-up lies out of sight; it runs while the ball flies.
TEST(BreakOut, TheLoopRestsWhileTheBallWaitsAndThePointerIsStill) {
  DataFolder data("breakout_rest");
  WriteBreakOutData(data);
  Levels({{{0, CBreakOut::kSlower, 100, 100}, {1, 0, 600, 100}}})(data);
  fs::create_directories(data.Root() / "profiles");
  App::Setup setup;
  setup.options.headless = true;
  setup.options.fast = true;
  setup.options.window = true;
  setup.options.profiles = (data.Root() / "profiles").string() + "/";
  setup.firstScene = [] { return std::make_unique<Hop>(10); };
  setup.scenes = [](SceneId id) -> std::unique_ptr<CScene> {
    if (id == kBreakOutScene) return std::make_unique<Probe>();
    return nullptr;
  };
  App app(std::move(setup));
  ASSERT_TRUE(app.Startup());
  app.Profile()->name = L"Tester";
  app.Profile()->points = 121;  // two balls
  app.Pass();
  auto* game = dynamic_cast<Probe*>(app.Scene());
  ASSERT_NE(game, nullptr);
  const auto passes = [&](int n) {
    for (int i = 0; i < n; ++i) app.Pass();
  };
  const auto send = [&](plat::EventKind kind, int x) {
    plat::Event e;
    e.kind = kind;
    e.x = x;
    e.y = 300;
    e.buttons = 1;
    plat::InjectEvent(e);
  };

  passes(5);
  EXPECT_TRUE(app.LastRest().resting);
  EXPECT_EQ(app.LastRest().until, std::nullopt);  // until the player does something
  send(plat::EventKind::MouseMove, 300);
  app.Pass();
  EXPECT_FALSE(app.LastRest().still);
  EXPECT_FLOAT_EQ(game->Pad().CentreX(), 300);
  passes(2);  // the second pass draws (the display's next frame has come), and is still
  EXPECT_TRUE(app.LastRest().resting);

  send(plat::EventKind::MouseDown, 300);
  app.Pass();
  ASSERT_EQ(game->PlayPhase(), BrickPhase::InPlay);
  // 100 passes a second, as everywhere; at most as many pictures as the display shows (60).
  const uint64_t shown = plat::PresentedFrames();
  for (int i = 0; i < 50; ++i) {
    app.Pass();
    EXPECT_FALSE(app.LastRest().resting) << i;
  }
  EXPECT_GE(plat::PresentedFrames() - shown, 29u);
  EXPECT_LE(plat::PresentedFrames() - shown, 31u);
  // Up into the brick with the pick-up, then down past the pad, which has gone aside.
  CSprite& ball = game->BallSprite(0);
  ball.SetPosition(110, 150);
  ball.SetVelocity(0, -200);
  for (int i = 0; i < 100 && game->Bricks()[0]->sprite.visible; ++i) app.Pass();
  ASSERT_EQ(game->Drops().size(), 1u);
  ball.SetPosition(110, 400);
  ball.SetVelocity(0, 300);
  send(plat::EventKind::MouseMove, 700);
  for (int i = 0; i < 1000 && game->PlayPhase() != BrickPhase::OnPad; ++i) app.Pass();
  ASSERT_EQ(game->PlayPhase(), BrickPhase::OnPad);
  EXPECT_EQ(game->Lives(), 1);
  passes(2000);  // the pick-up falls past the pad, out of sight
  EXPECT_GT(game->Drops()[0]->sprite.y, 600);
  EXPECT_TRUE(game->music_.IsPlaying(0));
  EXPECT_TRUE(app.LastRest().resting);
  EXPECT_EQ(app.LastRest().until, std::nullopt);
  app.Shutdown();
  CProfile::SetFolderOverride(L"");
}

}  // namespace
