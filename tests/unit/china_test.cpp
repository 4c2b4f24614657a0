// The lamps game: places, the consecutive lamp designs, the keyboard group, the switch to
// backwards at eight lamps and backwards answers, and what the game does with broken data.
#include "games/china.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "platform/testing.h"

namespace {

using game_test::ChinaProbe;
using game_test::GameRun;
using game_test::Level;
using Phase = GamePhase;

std::vector<int> VisibleLamps(const CChina& g) {
  std::vector<int> shown;
  for (int k = 0; k < CChina::kLamps; ++k)
    if (g.Lamp(k).visible) shown.push_back(k);
  return shown;
}

// Plays the presentation of the current round and returns once it is the player's turn.
void StartAndWatch(GameRun& run) {
  run.ClickStart();
  ASSERT_TRUE(run.Until([&] { return run.game().Phase() == Phase::PHASE_ANSWER; }));
}

TEST(China, ANewProfileAtLevelOneStartsWithTwoLampsFromTheFourPlaceSets) {
  GameRun run;
  ChinaProbe& g = run.game();
  EXPECT_EQ(g.Items(), 2u);
  EXPECT_EQ(run.profile().itemCount[1], 2);
  ASSERT_EQ(g.PlaceCount(), 4);
  // Lamps 100 pixels wide: places 150 apart from x 125 on y 70.
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(g.PlaceAt(p).x, 125 + 150 * p);
    EXPECT_EQ(g.PlaceAt(p).y, 70);
  }
  const std::vector<int>& seq = g.Sequence();
  ASSERT_EQ(seq.size(), 2u);
  EXPECT_EQ(seq[1], (seq[0] + 1) % 8);
  // The set (1, 3): the first lamp at place 1, the second at place 3.
  EXPECT_EQ(g.Lamp(seq[0]).x, 275);
  EXPECT_EQ(g.Lamp(seq[1]).x, 575);
  EXPECT_EQ(VisibleLamps(g).size(), 2u);
  // Props stand on y 370, 30 pixels apart (100, 110, 120 and 130 wide).
  const float xs[] = {20, 150, 290, 440};
  for (int k = 0; k < CChina::kProps; ++k) {
    EXPECT_FLOAT_EQ(g.Prop(k).x, xs[k]);
    EXPECT_FLOAT_EQ(g.Prop(k).y, 370);
  }
}

TEST(China, LampsAreConsecutiveDesignsAndWrapAfterTheLast) {
  GameRun run(Level(L"1", 4, 10));
  ChinaProbe& g = run.game();
  bool found = false;
  for (int tries = 0; tries < 400 && !found; ++tries) {
    g.round = 0;
    g.NewRound();
    found = g.Sequence()[0] == 6;
  }
  ASSERT_TRUE(found);
  EXPECT_EQ(g.Sequence(), (std::vector<int>{6, 7, 0, 1}));
  EXPECT_EQ(VisibleLamps(g), (std::vector<int>{0, 1, 6, 7}));
  // The set (3, 2, 1, 0): lamp 6 at place 3 ... lamp 1 at place 0.
  EXPECT_EQ(g.Lamp(6).x, g.PlaceAt(3).x);
  EXPECT_EQ(g.Lamp(1).x, g.PlaceAt(0).x);
  // Space visits them in place order, each once.
  const CKeyboardGroup& group = g.ItemGroup();
  ASSERT_EQ(group.Count(), 4);
  EXPECT_EQ(group.Target(0), &g.Lamp(1));
  EXPECT_EQ(group.Target(1), &g.Lamp(0));
  EXPECT_EQ(group.Target(2), &g.Lamp(7));
  EXPECT_EQ(group.Target(3), &g.Lamp(6));
}

TEST(China, FiveLampsHangInTwoRows) {
  GameRun run(Level(L"2", 5));
  ChinaProbe& g = run.game();
  ASSERT_EQ(g.PlaceCount(), 8);
  EXPECT_EQ(g.PlaceAt(0).x, 125);
  EXPECT_EQ(g.PlaceAt(4).x, 195);
  EXPECT_EQ(g.PlaceAt(4).y, 190);
  EXPECT_EQ(g.PlaceAt(7).x, 195 + 450);
  // The set (4, 0, 5, 1, 6): the first lamp hangs at the start of the second row.
  EXPECT_EQ(g.Lamp(g.Sequence()[0]).x, 195);
  EXPECT_EQ(g.Lamp(g.Sequence()[0]).y, 190);
  EXPECT_EQ(g.ItemGroup().Count(), 5);
  EXPECT_EQ(g.ItemGroup().Target(0), &g.Lamp(g.Sequence()[1]));  // place 0
}

TEST(China, EightLampsSolvedSwitchToBackwardsWithAShortSequenceAndItsInstruction) {
  struct Case {
    const wchar_t* level;
    unsigned items;
  } cases[] = {{L"1", 2}, {L"2", 3}};
  for (const Case& c : cases) {
    GameRun run(Level(c.level, 8), true);
    ChinaProbe& g = run.game();
    ASSERT_EQ(g.Items(), 8u);
    run.Key(plat::Key::KeypadPlus);
    run.Key(plat::Key::KeypadPlus);
    g.failures = 1;
    run.Key(plat::Key::KeypadPlus);  // the third solved round at eight lamps
    EXPECT_EQ(g.Direction(), 1);
    EXPECT_EQ(g.Items(), c.items);
    EXPECT_EQ(g.Failures(), 1);  // the switch leaves the failures counted
    EXPECT_EQ(g.Chrome()->directionSign.GetFrame(), 1);
    EXPECT_EQ(g.Sequence().size(), c.items);
    EXPECT_EQ(g.PlaceCount(), 4);

    // The backwards instruction is spoken before the first backwards round.
    run.ClickStart();
    ASSERT_TRUE(run.Until([&] { return g.Phase() == Phase::PHASE_PRESENT; }));
    EXPECT_EQ(g.SpokenDirection(), 1);
    EXPECT_EQ(g.PhaseDeadline(), run.Now() + game_test::kInstructionBackwardsMs + 2000);
    EXPECT_TRUE(g.Sounds().instructionBackwards.IsPlaying(0));
  }
}

TEST(China, AtEightLampsBackwardsALevelUpKeepsEight) {
  GameRun run(
      [](CProfile& p) {
        p.itemCount[1] = 9;
        p.direction[1] = 1;
      },
      true);
  ChinaProbe& g = run.game();
  for (int i = 0; i < 3; ++i) run.Key(plat::Key::KeypadPlus);
  EXPECT_EQ(g.Items(), 8u);
  EXPECT_EQ(g.Direction(), 1);
  EXPECT_EQ(g.Failures(), 0);
}

TEST(China, BackwardsRoundsAreAnsweredInReverseAndEarnFiveMorePerLamp) {
  GameRun run([](CProfile& p) {
    p.itemCount[1] = 4;  // three lamps
    p.direction[1] = 1;
  });
  ChinaProbe& g = run.game();
  const std::vector<int> shown = g.Sequence();
  ASSERT_EQ(shown.size(), 3u);
  StartAndWatch(run);
  EXPECT_EQ(g.Sequence(), (std::vector<int>{shown[2], shown[1], shown[0]}));
  for (int i = 2; i >= 0; --i) {
    run.ClickLamp(shown[static_cast<size_t>(i)]);
    run.WaitForNextClick();
  }
  EXPECT_EQ(g.Phase(), Phase::PHASE_CORRECT);
  const CStatistics& st = run.profile().statistics;
  EXPECT_EQ(st.correctBackward[0][1][3], 3);
  EXPECT_EQ(st.correctForward[0][1][3], 0);
  EXPECT_EQ(st.itemPoints[0][1][3], 3 * (3 + 5));
  EXPECT_EQ(run.profile().points, 3);
}

TEST(China, AnAnsweredLampVanishesAndASecondClickOnItDoesNotCount) {
  GameRun run(Level(L"1", 3));
  ChinaProbe& g = run.game();
  const std::vector<int> shown = g.Sequence();
  StartAndWatch(run);
  run.ClickLamp(shown[0]);
  EXPECT_TRUE(g.Answered(shown[0]));
  run.WaitForNextClick();  // 410 ms on: the lamp is still lit
  ASSERT_EQ(g.Lamp(shown[0]).visible, 1);
  run.ClickLamp(shown[0]);
  EXPECT_EQ(g.Phase(), Phase::PHASE_ANSWER);
  EXPECT_EQ(g.SequencePos(), 1);
  ASSERT_TRUE(run.Until([&] { return g.Lamp(shown[0]).visible == 0; }, 100));
  run.WaitForNextClick();
  // A wrong lamp: the marker goes to the one that was due.
  run.ClickLamp(shown[2]);
  EXPECT_EQ(g.Phase(), Phase::PHASE_WRONG);
  EXPECT_FLOAT_EQ(g.Chrome()->showCorrect.CentreX(), g.Lamp(shown[1]).CentreX());
  EXPECT_EQ(run.profile().statistics.failedForward[0][1][3], 1);
  // The lamps not answered stay until the next round.
  EXPECT_EQ(g.Lamp(shown[1]).visible, 1);
  EXPECT_EQ(g.Lamp(shown[2]).visible, 1);
}

TEST(China, WithoutAUsablePositionSetTheRoundRunsOnDistinctRandomPlaces) {
  struct Case {
    const char* name;
    std::vector<int> set;  // empty: the file is missing
    unsigned items;
  } cases[] = {
      {"missing file", {}, 2},
      {"places outside the field and twice the same", {2, 7, 2}, 3},
  };
  for (const Case& c : cases) {
    auto data = [&](const DataFolder& d) {
      const std::string file = "data/pos/china/4pos/" + std::to_string(c.items) + "lamps.txt";
      if (c.set.empty())
        std::filesystem::remove(d.Root() / file);
      else
        game_test::PositionFile(d, file, c.set);
    };
    testing::internal::CaptureStderr();
    GameRun run(Level(L"1", static_cast<int>(c.items)), false, data);
    const std::string err = testing::internal::GetCapturedStderr();
    ChinaProbe& g = run.game();
    ASSERT_EQ(g.Sequence().size(), c.items) << c.name;
    std::set<int> xs;
    for (int k : g.Sequence()) xs.insert(static_cast<int>(g.Lamp(k).x));
    EXPECT_EQ(xs.size(), c.items) << c.name;  // every lamp at a place of its own
    for (int x : xs) EXPECT_TRUE(x == 125 || x == 275 || x == 425 || x == 575) << x;
    if (c.set.empty()) {
      EXPECT_NE(err.find("2lamps.txt"), std::string::npos) << err;
    } else {
      EXPECT_EQ(g.Lamp(g.Sequence()[0]).x, 425);  // the usable entry keeps its place
    }
    EXPECT_EQ(g.ItemGroup().Count(), static_cast<int>(c.items));
  }
}

// The lines of a file written by the program (byte-order mark, CR LF).
std::vector<std::string> FileLines(const GameRun& run, const std::string& relative) {
  std::string all = run.data().ReadBytes(relative);
  if (all.compare(0, 3, "\xEF\xBB\xBF") == 0) all.erase(0, 3);
  std::vector<std::string> lines;
  for (size_t at = 0; at < all.size();) {
    const size_t end = all.find("\r\n", at);
    lines.push_back(all.substr(at, end - at));
    at = end == std::string::npos ? all.size() : end + 2;
  }
  return lines;
}

TEST(China, AWholeGamePlayedWellRisesTwiceAndSavesItsResult) {
  GameRun run;  // a new profile: level "1", 8 rounds, two lamps to begin with
  for (int r = 1; r <= 8; ++r) {
    ChinaProbe& g = run.game();
    ASSERT_EQ(g.Round(), r);
    StartAndWatch(run);
    const std::vector<int> order = g.Sequence();
    for (int k : order) {
      run.ClickLamp(k);
      run.WaitForNextClick();
    }
    ASSERT_EQ(g.Phase(), Phase::PHASE_CORRECT) << "round " << r;
    ASSERT_TRUE(run.Until([&] { return g.Phase() == Phase::PHASE_READY || g.Round() > 8; }));
  }
  ASSERT_TRUE(run.Until([&] { return run.china() == nullptr; }));

  // Rounds 1-3 with two lamps, 4-6 with three, 7-8 with four.
  const CProfile& p = run.profile();
  EXPECT_EQ(p.points, 6 + 9 + 8);
  EXPECT_EQ(p.dayCounter[1], 1);
  EXPECT_EQ(p.itemCount[1], 4);
  const std::vector<std::string> pro = FileLines(run, "profiles/Tester.pro");
  ASSERT_EQ(pro.size(), 91u);
  EXPECT_EQ(pro[61], "1");   // dayCounter[1]
  EXPECT_EQ(pro[62], "4");   // itemCount[1]
  EXPECT_EQ(pro[63], "0");   // direction[1]
  EXPECT_EQ(pro[88], "23");  // points
  const std::vector<std::string> sta = FileLines(run, "profiles/Tester.sta");
  ASSERT_EQ(sta.size(), static_cast<size_t>(sta_file::kLines));
  auto line = [&](int n, int field) { return sta[static_cast<size_t>((10 + n) * 5 + field)]; };
  const struct {
    int n;
    const char* correct;
    const char* points;
  } expected[] = {{2, "6", "12"}, {3, "9", "27"}, {4, "8", "32"}, {5, "0", "0"}};
  for (const auto& e : expected) {
    EXPECT_EQ(line(e.n, 0), e.correct) << e.n;  // correct forwards
    EXPECT_EQ(line(e.n, 1), "0") << e.n;        // correct backwards
    EXPECT_EQ(line(e.n, 2), "0") << e.n;        // failed forwards
    EXPECT_EQ(line(e.n, 4), e.points) << e.n;
  }
}

TEST(China, LampsHangOnTheirCords) {
  GameRun run;
  ChinaProbe& g = run.game();
  run.Pass();
  const CSprite& lamp = g.Lamp(g.Sequence()[0]);
  const int cordX = static_cast<int>(lamp.CentreX()) + 2;
  // The cord (4 pixels wide, 200 high) ends where the lamp begins.
  EXPECT_EQ(plat::ReadBackBufferPixel(cordX + 1, static_cast<int>(lamp.y) - 5), 0xFF101010u);
  EXPECT_EQ(plat::ReadBackBufferPixel(cordX + 1, static_cast<int>(lamp.y) + 5),
            game_test::LampColour(g.Sequence()[0], false));
  // A hidden lamp has no cord.
  const int hidden = (g.Sequence()[1] + 1) % 8;
  EXPECT_EQ(g.Lamp(hidden).visible, 0);
  EXPECT_NE(plat::ReadBackBufferPixel(125 + 50 + 3, 60), 0xFF101010u);
}

}  // namespace
