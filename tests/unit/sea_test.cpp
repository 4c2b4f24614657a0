// The fish game: the tank's size by level, swimming and turning at the walls and away from
// one another, the presentation with lit looks and bubbles, the answer rule for overlapping
// fish, darting away after a solved round, freezing and the ring after a wrong one, and the
// growth of the tank.
#include "games/sea.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "game_fixture.h"

namespace {

using Phase = GamePhase;
// Fish of the real size: the start places are 90 pixels apart, side by side at fish 6 and 3.
constexpr int kFishW = 140, kFishH = 90, kBubblesW = 40, kBubblesH = 60;
constexpr int kRingW = kFishW + 20, kRingH = kFishH + 10;  // the tank's own show-correct ring
constexpr uint32_t kBubbleSoundMs = 250;

class SeaProbe : public game_test::Open<CSea> {
 public:
  using CGameBase::items;
  using CGameBase::successes;
  using CGameBase::successesNeeded;
  using CGameBase::visible;
  using CSea::FishAt;
};

void WriteSeaData(const DataFolder& d, bool withFish1 = true, bool withRing = true) {
  game_test::Png(d, "gfx/sea/background.jpg", 800, 600, 0xFF1060A0);
  const char* frames = "abcd";
  for (int k = 0; k < CSea::kFish; ++k) {
    if (k == 1 && !withFish1) continue;
    for (int f = 0; f < 4; ++f) {
      const std::string name = "fish" + std::to_string(k) + frames[f] + ".png";
      game_test::Png(d, "gfx/sea/fish/normal/" + name, kFishW, kFishH, 0xFF000000u + k * 20 + f);
      game_test::Png(d, "gfx/sea/fish/lit/" + name, kFishW, kFishH, 0xFFFFFF00u);
    }
  }
  for (int f = 0; f < 3; ++f)
    game_test::Png(d, "gfx/sea/bubbles/bubble" + std::to_string(f) + ".png", kBubblesW, kBubblesH,
                   0xC0FFFFFF);
  if (withRing)
    for (int f = 0; f < 2; ++f)
      game_test::Png(d, "gfx/sea/showcorrect" + std::to_string(f) + ".png", kRingW, kRingH,
                     0x80FFD000);
  game_test::Wav(d, "sfx/sea/bubbles.wav", kBubbleSoundMs);
  game_test::Wav(d, "speech/english/sea/instructionf.wav", 1200);
}

using SeaRun = game_test::GameHarness<SeaProbe>;

// A level "1".."3" profile whose fish game starts with `items` fish to remember.
std::function<void(CProfile&)> Level(const wchar_t* level, int items, int showCorrect = 1) {
  return [=](CProfile& p) {
    p.startLevel = level;
    p.itemCount[5] = items + 1;
    p.rounds = 10;
    p.language.options[opt::showCorrect] = showCorrect;
  };
}

struct Sea {
  explicit Sea(const std::function<void(CProfile&)>& prepare, bool debug = false,
               bool withFish1 = true, bool withRing = true)
      : run({.scene = 5,
             .data = [=](const DataFolder& d) { WriteSeaData(d, withFish1, withRing); },
             .prepare = prepare,
             .debug = debug,
             // A seed whose first round leaves the first fish of the sequence room to swim
             // left from the middle of the tank, as the bubbles test needs.
             .seed = 1,
             .folderTag = "animals"}) {}
  SeaProbe& g() { return run.game(); }
  void ClickFish(int k) {
    const CSprite& f = g().Fish(k);
    run.Click(static_cast<int>(f.CentreX()), static_cast<int>(f.CentreY()));
  }
  // Answers the whole sequence correctly.
  void Solve() {
    ASSERT_TRUE(run.StartAndWatch());
    const std::vector<int> seq = g().Sequence();
    for (int k : seq) {
      run.WaitForNextClick();
      ClickFish(k);
    }
    ASSERT_EQ(g().Phase(), Phase::PHASE_CORRECT);
  }
  void NextRound() {
    ASSERT_TRUE(run.Until([&] { return g().Phase() == Phase::PHASE_READY; }));
  }
  SeaRun run;
};

TEST(Sea, TheTankAtEntryFollowsTheLevelAndTheItemCount) {
  struct Case {
    const wchar_t* level;
    int stored;  // itemCount[5] when the game starts
    unsigned items, visible;
    int successesNeeded;
  };
  const Case cases[] = {
      {L"1", 0, 3, 4, 3},  {L"2", 0, 3, 6, 3},  {L"3", 0, 3, 8, 2}, {L"1", 6, 5, 6, 3},
      {L"1", 8, 7, 8, 3},  {L"2", 10, 9, 10, 3}, {L"3", 12, 10, 10, 2}, {L"3", 2, 3, 8, 2},
  };
  for (const Case& c : cases) {
    Sea sea([&](CProfile& p) {
      p.startLevel = c.level;
      p.itemCount[5] = c.stored;
    });
    SeaProbe& g = sea.g();
    SCOPED_TRACE(testing::Message() << "level " << plat::ToUtf8(c.level) << " stored " << c.stored);
    EXPECT_EQ(g.Items(), c.items);
    EXPECT_EQ(g.Visible(), c.visible);
    EXPECT_EQ(g.SuccessesNeeded(), c.successesNeeded);
    EXPECT_EQ(g.Direction(), 0);
    // The tank holds fish 0 .. visible - 1, the sequence distinct fish among them.
    for (int k = 0; k < CSea::kFish; ++k) {
      EXPECT_EQ(g.Fish(k).visible, k < static_cast<int>(c.visible) ? 1 : 0) << k;
      EXPECT_EQ(g.Fish(k).x, CSea::kStartX[static_cast<size_t>(k)]);
    }
    const std::set<int> distinct(g.Sequence().begin(), g.Sequence().end());
    EXPECT_EQ(distinct.size(), std::min(c.items, c.visible));
    for (int k : g.Sequence()) {
      EXPECT_LT(k, static_cast<int>(c.visible));
      EXPECT_EQ(g.Fish(k).Value(), k);
    }
    EXPECT_EQ(g.ItemGroup().Count(), static_cast<int>(c.visible));
  }
}

TEST(Sea, LevelOneGrowsToSixFishAndFiveItemsAfterThreeRoundsAtFourOfFour) {
  Sea sea(Level(L"1", 4));
  ASSERT_EQ(sea.g().Items(), 4u);
  ASSERT_EQ(sea.g().Visible(), 4u);
  for (int r = 0; r < 3; ++r) {
    sea.Solve();
    sea.NextRound();
  }
  SeaProbe& g = sea.g();
  EXPECT_EQ(g.Items(), 5u);
  EXPECT_EQ(g.Visible(), 6u);
  EXPECT_EQ(g.Sequence().size(), 5u);
  for (int k = 0; k < CSea::kFish; ++k) EXPECT_EQ(g.Fish(k).visible, k < 6 ? 1 : 0);

  // The growth steps, reached through the level rule: (6,6) and (8,8) grow, (5,6) does not,
  // 10 stays 10; two failures in a row lower the items, never the tank.
  struct Step {
    unsigned items, visible, itemsAfter, visibleAfter;
  };
  for (const Step s : {Step{5, 6, 6, 6}, Step{6, 6, 7, 8}, Step{8, 8, 9, 10}, Step{10, 10, 10, 10}}) {
    g.items = s.items;
    g.visible = s.visible;
    g.successes = g.successesNeeded - 1;
    g.RoundSucceeded();
    EXPECT_EQ(g.Items(), s.itemsAfter);
    EXPECT_EQ(g.Visible(), s.visibleAfter);
  }
  g.items = 3;
  g.RoundFailed();
  g.RoundFailed();
  EXPECT_EQ(g.Items(), 3u);  // the floor
  EXPECT_EQ(g.Visible(), 10u);
}

TEST(Sea, FishSwimInEveryPhaseAndTurnAtTheWalls) {
  Sea sea(Level(L"1", 3));
  SeaProbe& g = sea.g();
  // Swimming right at 30 to 35 pixels a second while the start button waits.
  const float x0 = g.Fish(2).x;
  EXPECT_GE(g.Fish(2).velocityX, 30);
  EXPECT_LE(g.Fish(2).velocityX, 35);
  sea.run.Pass(100);
  EXPECT_NEAR(g.Fish(2).x - x0, g.Fish(2).velocityX, 1.0);

  // The left wall: put at x 85, the turn back (frames 3, 0), then right again.
  CSprite& left = g.FishAt(0);
  left.SetPosition(87, 10);
  left.SetVelocity(-32, 0);
  left.SetFrame(CSea::kFacingLeft);
  ASSERT_TRUE(sea.run.Until([&] { return left.velocityX == 0; }, 20));
  EXPECT_EQ(left.x, 85);
  EXPECT_EQ(left.GetFrame(), CSea::kTurningRight);
  const uint32_t turned = sea.run.Now();
  ASSERT_TRUE(sea.run.Until([&] { return left.velocityX != 0; }, 100));
  EXPECT_NEAR(static_cast<double>(sea.run.Now() - turned), 500.0, 20.0);
  EXPECT_EQ(left.GetFrame(), CSea::kFacingRight);
  EXPECT_GE(left.velocityX, 30);
  EXPECT_LE(left.velocityX, 35);

  // The right wall: its right edge put at 790, frames 1, 2, then left.
  CSprite& right = g.FishAt(3);
  right.SetPosition(790 - kFishW - 0.2f, 100);
  ASSERT_TRUE(sea.run.Until([&] { return right.velocityX == 0; }, 20));
  EXPECT_EQ(right.x, 790 - kFishW);
  EXPECT_EQ(right.GetFrame(), CSea::kTurningLeft);
  ASSERT_TRUE(sea.run.Until([&] { return right.velocityX != 0; }, 100));
  EXPECT_EQ(right.GetFrame(), CSea::kFacingLeft);
  EXPECT_LE(right.velocityX, -30);
  EXPECT_GE(right.velocityX, -35);

  // They keep swimming during the presentation and the player's turn.
  const float x1 = g.Fish(2).x;
  ASSERT_TRUE(sea.run.StartAndWatch());
  EXPECT_GT(g.Fish(2).x, x1 + 50);
}

// Do the pictures of fish a and b share rows of the tank, and by how much are they apart
// side by side (negative: they overlap)?
bool ShareRows(const CSprite& a, const CSprite& b) {
  return a.y < b.y + b.height && b.y < a.y + a.height;
}
float Apart(const CSprite& a, const CSprite& b) {
  return std::max(b.x - (a.x + a.width), a.x - (b.x + b.width));
}

TEST(Sea, AFullTankSwimsForMinutesWithoutAFishOverAnother) {
  Sea sea(Level(L"3", 10));
  SeaProbe& g = sea.g();
  ASSERT_EQ(g.Visible(), 10u);
  float closest = 1000;
  std::array<float, CSea::kFish> travelled{}, last{};
  for (int k = 0; k < CSea::kFish; ++k) last[static_cast<size_t>(k)] = g.Fish(k).x;
  for (int pass = 0; pass < 9000; ++pass) {  // 90 s, in every phase the round goes through
    if (pass == 100) sea.run.ClickStart();
    sea.run.Pass();
    for (int a = 0; a < CSea::kFish; ++a) {
      travelled[static_cast<size_t>(a)] += std::abs(g.Fish(a).x - last[static_cast<size_t>(a)]);
      last[static_cast<size_t>(a)] = g.Fish(a).x;
      for (int b = a + 1; b < CSea::kFish; ++b) {
        if (!ShareRows(g.Fish(a), g.Fish(b))) continue;
        const float apart = Apart(g.Fish(a), g.Fish(b));
        closest = std::min(closest, apart);
        ASSERT_GE(apart, 0) << "fish " << a << " and " << b << " overlap at pass " << pass;
      }
    }
  }
  EXPECT_LT(closest, CSea::kKeepApart + 1);  // they did meet
  EXPECT_GE(closest, CSea::kKeepApart - 1);
  for (int k = 0; k < CSea::kFish; ++k) EXPECT_GT(travelled[static_cast<size_t>(k)], 800) << k;
}

TEST(Sea, TwoFishThatMeetTurnRoundAndSwimApartWhereverTheyAre) {
  Sea sea(Level(L"1", 3));
  SeaProbe& g = sea.g();
  // Fish 3 and 1 share rows; the others are put where they cannot reach them in time.
  ASSERT_TRUE(ShareRows(g.Fish(3), g.Fish(1)));
  g.FishAt(0).SetPosition(CSea::kRightWall - kFishW - 1, g.Fish(0).y);
  g.FishAt(2).SetPosition(CSea::kRightWall - kFishW - 1, g.Fish(2).y);
  CSprite& a = g.FishAt(3);
  CSprite& b = g.FishAt(1);
  a.SetPosition(150, a.y);  // swims right
  b.SetPosition(150 + kFishW + 40, b.y);
  b.SetFrame(CSea::kFacingLeft);
  b.SetVelocity(-33, 0);
  ASSERT_GT(a.velocityX, 0);
  ASSERT_TRUE(sea.run.Until([&] { return a.velocityX == 0 && b.velocityX == 0; }, 200));
  EXPECT_GE(Apart(a, b), CSea::kKeepApart - 1);
  EXPECT_LT(Apart(a, b), CSea::kKeepApart + 1);
  EXPECT_EQ(a.GetFrame(), CSea::kTurningLeft);
  EXPECT_EQ(b.GetFrame(), CSea::kTurningRight);
  // Each swims off the way it turned, on either side of the middle of the tank.
  ASSERT_TRUE(sea.run.Until([&] { return a.velocityX != 0 && b.velocityX != 0; }, 100));
  EXPECT_LT(a.x, 400);
  EXPECT_LE(a.velocityX, -30);
  EXPECT_EQ(a.GetFrame(), CSea::kFacingLeft);
  EXPECT_GE(b.velocityX, 30);
  EXPECT_EQ(b.GetFrame(), CSea::kFacingRight);
  const float apart = Apart(a, b);
  sea.run.Pass(50);
  EXPECT_GT(Apart(a, b), apart + 25);
}

TEST(Sea, EachFishOfTheSequenceGlowsAndBlowsBubblesFromItsMouth) {
  Sea sea(Level(L"1", 3));
  SeaProbe& g = sea.g();
  // The first fish faces left, the second turns: the bubbles start where its mouth is.
  const std::vector<int> seq = g.Sequence();
  CSprite& first = g.FishAt(seq[0]);
  first.SetPosition(500, first.y);  // far from the walls until it is shown
  first.SetFrame(CSea::kFacingLeft);
  first.SetVelocity(-31, 0);
  sea.run.ClickStart();
  ASSERT_TRUE(sea.run.Until([&] { return g.SequencePos() == 1; }));
  const uint32_t shown = sea.run.Now();
  EXPECT_EQ(g.LitUntil(), shown + 1400);
  EXPECT_EQ(g.PhaseDeadline(), shown + 1500);
  EXPECT_EQ(g.LitFish(seq[0]).visible, 1);
  EXPECT_EQ(g.Bubbles().visible, 1);
  EXPECT_FLOAT_EQ(g.Bubbles().x, first.x - kBubblesW / 2.0f);
  EXPECT_FLOAT_EQ(g.Bubbles().y, first.y + kFishH / 4.0f);
  EXPECT_FLOAT_EQ(g.Bubbles().velocityX, -31);
  EXPECT_FLOAT_EQ(g.Bubbles().velocityY, -20);
  sea.run.Pass();
  // The lit look follows the fish, frame and all.
  EXPECT_EQ(g.LitFish(seq[0]).x, first.x);
  EXPECT_EQ(g.LitFish(seq[0]).GetFrame(), CSea::kFacingLeft);

  CSprite& second = g.FishAt(seq[1]);
  ASSERT_TRUE(sea.run.Until([&] { return sea.run.Now() > shown + 1400; }));
  EXPECT_EQ(g.LitFish(seq[0]).visible, 0);
  second.SetFrame(CSea::kTurningLeft);
  second.SetVelocity(0, 0);
  second.StartAnimation(1, 0, 0, 0, 1, 0);
  ASSERT_TRUE(sea.run.Until([&] { return g.SequencePos() == 2; }));
  EXPECT_EQ(sea.run.Now(), shown + 1510);
  EXPECT_FLOAT_EQ(g.Bubbles().x, second.x + kFishW / 2.0f - kBubblesW / 2.0f);

  ASSERT_TRUE(sea.run.Until([&] { return g.SequencePos() == 3; }));
  const CSprite& third = g.Fish(seq[2]);
  if (third.GetFrame() == CSea::kFacingRight) {
    EXPECT_FLOAT_EQ(g.Bubbles().x, third.x + kFishW - kBubblesW / 2.0f);
  }
  // 1500 ms after the last fish too, then the bubbles go and the player's turn begins.
  const uint32_t last = sea.run.Now();
  ASSERT_TRUE(sea.run.Until([&] { return g.Phase() == Phase::PHASE_ANSWER; }));
  EXPECT_EQ(sea.run.Now(), last + 1510);
  EXPECT_EQ(g.Bubbles().visible, 0);
  EXPECT_EQ(g.Sequence(), seq);
}

TEST(Sea, AClickOnTheExpectedFishCountsWhereItOverlapsAnother) {
  Sea sea(Level(L"1", 3));
  SeaProbe& g = sea.g();
  ASSERT_TRUE(sea.run.StartAndWatch());
  const int expected = g.Sequence()[0];
  // Another fish earlier in fish order swims over the expected one.
  const int other = expected == 0 ? 1 : 0;
  g.FishAt(other).SetPosition(g.Fish(expected).x + 20, g.Fish(expected).y + 10);
  g.FishAt(other).SetVelocity(g.Fish(expected).velocityX, 0);
  sea.run.WaitForNextClick();
  sea.run.Click(static_cast<int>(g.Fish(expected).x) + 60, static_cast<int>(g.Fish(expected).y) + 50);
  EXPECT_EQ(g.Phase(), Phase::PHASE_ANSWER);
  EXPECT_EQ(g.SequencePos(), 1);
  EXPECT_EQ(g.LitFish(expected).visible, 1);
  EXPECT_EQ(g.LitUntil(), sea.run.Now() + 500);
  EXPECT_EQ(sea.run.profile().points, 1);

  // Water is nothing: no answer, no feedback.
  sea.run.WaitForNextClick();
  sea.run.Click(700, 490);
  EXPECT_EQ(g.Phase(), Phase::PHASE_ANSWER);
  EXPECT_EQ(g.SequencePos(), 1);
}

TEST(Sea, TheFishOfASolvedRoundDartAwayWhileTheOthersSwimOn) {
  Sea sea(Level(L"1", 3));
  sea.Solve();
  SeaProbe& g = sea.g();
  const std::vector<int> seq = g.Sequence();
  for (int k = 0; k < 4; ++k) {
    const bool inSequence = std::find(seq.begin(), seq.end(), k) != seq.end();
    EXPECT_EQ(g.Active(k), !inSequence) << k;
    if (inSequence) {
      EXPECT_EQ(std::abs(g.Fish(k).velocityX), 300) << k;
      EXPECT_EQ(g.Fish(k).GetFrame(), g.Fish(k).velocityX > 0 ? CSea::kFacingRight
                                                               : CSea::kFacingLeft);
    } else {
      EXPECT_LE(std::abs(g.Fish(k).velocityX), 35) << k;
    }
  }
  // Gone from the tank within three seconds, and standing still out of sight.
  sea.run.Pass(300);
  for (int k : seq) {
    const CSprite& f = g.Fish(k);
    EXPECT_TRUE(f.x > 800 || f.x + f.width < 0) << k;
    EXPECT_EQ(f.velocityX, 0) << k;
  }
  // The next round brings them back to their start places.
  sea.NextRound();
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(g.Fish(k).x, CSea::kStartX[static_cast<size_t>(k)]);
    EXPECT_TRUE(g.Active(k));
  }
}

TEST(Sea, AWrongFishOrTheTimeOutFreezesTheTankOnlyWhenTheCorrectOneIsShown) {
  for (auto [showCorrect, timeOut] : {std::pair{1, false}, {0, false}, {1, true}, {0, true}}) {
    SCOPED_TRACE(testing::Message() << "showCorrect " << showCorrect << " timeOut " << timeOut);
    Sea sea(Level(L"1", 3, showCorrect));
    SeaProbe& g = sea.g();
    ASSERT_TRUE(sea.run.StartAndWatch());
    const int expected = g.Sequence()[0];
    if (timeOut) {
      ASSERT_TRUE(sea.run.Until([&] { return g.Phase() == Phase::PHASE_WRONG; }, 4100));
    } else {
      int wrong = 0;
      while (wrong == expected) ++wrong;
      sea.run.WaitForNextClick();
      sea.ClickFish(wrong);
      EXPECT_EQ(g.Phase(), Phase::PHASE_WRONG);
      EXPECT_EQ(g.PhaseDeadline(), sea.run.Now() + 2000);
    }
    EXPECT_EQ(g.Failures(), 1);
    const float x = g.Fish(expected).x;
    sea.run.Pass(50);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(g.Fish(k).IsFrozen(), showCorrect) << k;
    if (showCorrect) {
      EXPECT_EQ(g.Fish(expected).x, x);
      const CSprite& marker = g.Chrome()->showCorrect;
      EXPECT_FLOAT_EQ(marker.CentreX(), g.Fish(expected).CentreX());
      EXPECT_FLOAT_EQ(marker.CentreY(), g.Fish(expected).CentreY());
    } else {
      EXPECT_NE(g.Fish(expected).x, x);
    }
    // The next round sets every fish free.
    sea.NextRound();
    for (int k = 0; k < 4; ++k) EXPECT_EQ(g.Fish(k).IsFrozen(), 0);
  }
}

TEST(Sea, TheShowCorrectRingGoesRoundTheExpectedFishAndNoOther) {
  for (bool withRing : {true, false}) {
    SCOPED_TRACE(withRing);
    Sea sea(Level(L"3", 10), false, true, withRing);
    SeaProbe& g = sea.g();
    sea.run.Pass(2000);  // the fish have swum about and met
    ASSERT_TRUE(sea.run.StartAndWatch());
    const int expected = g.Sequence()[0];
    const int wrong = g.Sequence()[1];
    sea.run.WaitForNextClick();
    sea.ClickFish(wrong);
    ASSERT_EQ(g.Phase(), Phase::PHASE_WRONG);
    sea.run.Pass(20);
    const CSprite& ring = g.Chrome()->showCorrect;
    const CSprite& fish = g.Fish(expected);
    EXPECT_FLOAT_EQ(ring.CentreX(), fish.CentreX());
    EXPECT_FLOAT_EQ(ring.CentreY(), fish.CentreY());
    if (!withRing) {  // without the tank's own ring, the common one
      EXPECT_EQ(ring.width, 110);
      continue;
    }
    // The whole fish inside, every other fish in the tank outside.
    EXPECT_EQ(ring.width, kRingW);
    EXPECT_LE(ring.x, fish.x);
    EXPECT_GE(ring.x + ring.width, fish.x + fish.width);
    EXPECT_LE(ring.y, fish.y);
    EXPECT_GE(ring.y + ring.height, fish.y + fish.height);
    for (int k = 0; k < CSea::kFish; ++k) {
      const CSprite& other = g.Fish(k);
      if (k == expected) continue;
      const bool clear = ring.x + ring.width <= other.x || other.x + other.width <= ring.x ||
                         ring.y + ring.height <= other.y || other.y + other.height <= ring.y;
      EXPECT_TRUE(clear) << "fish " << k << " inside the ring round fish " << expected;
    }
  }
}

TEST(Sea, AFishWithoutPicturesIsNeverAskedFor) {
  Sea sea(Level(L"1", 3), false, /*withFish1=*/false);
  SeaProbe& g = sea.g();
  EXPECT_EQ(g.Fish(1).width, 0);
  for (int r = 0; r < 4; ++r) {
    const std::vector<int> seq = g.Sequence();
    ASSERT_EQ(seq.size(), 3u);
    EXPECT_EQ(std::count(seq.begin(), seq.end(), 1), 0);
    EXPECT_EQ(g.ItemGroup().Count(), 3);
    sea.Solve();
    sea.NextRound();
  }
}

TEST(Sea, DebugClicksLightAFishOutsideThePlayersTurn) {
  Sea sea(Level(L"1", 3), /*debug=*/true);
  SeaProbe& g = sea.g();
  sea.ClickFish(2);
  EXPECT_EQ(g.LitFish(2).visible, 1);
  EXPECT_EQ(g.LitUntil(), sea.run.Now() + 500);
  EXPECT_EQ(g.Phase(), Phase::PHASE_READY);
  sea.run.Pass(52);
  EXPECT_EQ(g.LitFish(2).visible, 0);
}

}  // namespace
