// The orchestra: the stage dealt each round (players, distractors, places, keyboard order), the
// presentation timed by the tunes, the answer rule, the level rules with the growing stage, and
// the end of the game, on the virtual clock.
#include "games/orchestra.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/position_set.h"
#include "media_fixtures.h"
#include "music_games_fixture.h"
#include "signs_games_fixture.h"
#include "platform/graphics.h"

namespace {

using Phase = GamePhase;
using game_test::Playing;
using music_test::TuneMs;

// The using lines make these members of the base public, so that a test can put the game in a
// chosen state, such as five of seven with one failure, without playing up to it.
class OrchestraProbe : public game_test::Open<COrchestra> {
 public:
  using CGameBase::failures;
  using CGameBase::items;
  using CGameBase::Sounds;
  using CGameBase::successes;
  using CGameBase::successesNeeded;
  using CGameBase::visible;
};
using OrchestraRun = music_test::Run<OrchestraProbe>;

// The orchestra's index in the profile's per-game arrays, and also the number of its box in the
// menu.
constexpr SceneId kScene = 4;

// Builds the function that prepares the profile for a run. It captures by value because it is
// called after Level has returned; the level pointer is copied, not its text, so pass a string
// literal.
std::function<void(CProfile&)> Level(const wchar_t* level, int stored, int direction = 0) {
  return [=](CProfile& p) {
    p.startLevel = level;
    p.itemCount[kScene] = stored;
    p.direction[kScene] = direction;
  };
}

// Half of a 130 by 200 picture is added to its corner, so the click lands in the middle of the
// musician wherever the deal has put him.
void ClickPlayer(OrchestraRun& run, int b) {
  const CSprite& player = run.game().Player(b);
  run.Click(static_cast<int>(player.x) + 65, static_cast<int>(player.y) + 100);
}

// Gives musician numbers, not places, so two stages can be compared whatever the deal.
std::set<int> Shown(const COrchestra& g) {
  std::set<int> shown;
  for (int b = 0; b < COrchestra::kPlayers; ++b)
    if (g.Player(b).visible) shown.insert(b);
  return shown;
}

// The round starts with one musician fewer than stored, but with at least three and at most nine.
// The stage has 5, 7 or 9 places filled for levels "1", "2" and "3", and is raised when the round
// needs more. Stored 7 at level "1" gives six players; they do not fit in five, so seven are
// shown. Stored 12 gives 11, which the profile keeps while the round is cut to nine.
TEST(Orchestra, TheLevelAtEntrySetsTheRoundAndTheStage) {
  struct Case {
    const wchar_t* level;
    int stored;
    unsigned items, visible;
    int needed, storedAfter;
  } cases[] = {
      {L"1", 0, 3, 5, 3, 3},   // never played: three musicians
      {L"2", 0, 3, 7, 3, 3},
      {L"3", 0, 3, 9, 2, 3},
      {L"1", 4, 3, 5, 3, 3},   // one below the level reached
      {L"1", 7, 6, 7, 3, 6},   // more than the level's stage: seven
      {L"1", 9, 8, 9, 3, 8},   // more than seven: nine
      {L"2", 12, 9, 9, 3, 11}, // never more than nine; the profile keeps its value
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::ToUtf8(c.level) + " stored " + std::to_string(c.stored));
    OrchestraRun run(kScene, Level(c.level, c.stored));
    OrchestraProbe& g = run.game();
    EXPECT_EQ(g.Items(), c.items);
    EXPECT_EQ(g.Visible(), c.visible);
    EXPECT_EQ(g.SuccessesNeeded(), c.needed);
    EXPECT_EQ(run.profile().itemCount[kScene], c.storedAfter);
    EXPECT_EQ(g.Sequence().size(), c.items);
    EXPECT_EQ(Shown(g).size(), c.visible);
  }
}

TEST(Orchestra, EachRoundDealsThePlacesAndFillsTheStageWithDistractors) {
  for (int stored : {0, 6}) {  // 3 of 5 musicians play; 5 of 5 (no distractors)
    SCOPED_TRACE("stored " + std::to_string(stored));
    OrchestraRun run(kScene, Level(L"1", stored));
    OrchestraProbe& g = run.game();
    std::vector<std::vector<int>> deals;
    for (int round = 0; round < 3; ++round) {
      // Entering the game has already dealt the first round, so only the second and third are
      // asked for.
      if (round > 0) g.NewRound();
      const std::vector<int>& seq = g.Sequence();
      // Both counts begin with the same three musicians in the fixture's data, so only these are
      // compared.
      EXPECT_EQ(std::vector<int>(seq.begin(), seq.begin() + 3), (std::vector<int>{3, 0, 1}));

      // Every musician has a place; the players of the round are shown, then the first hidden
      // ones of the deal, up to five.
      std::vector<int> deal;
      // The walk below repeats the filling rule by itself: with three players it adds the first
      // two others it meets in place order, with five it adds none.
      std::set<int> expected(seq.begin(), seq.end());
      for (int p = 0; p < COrchestra::kPlayers; ++p) {
        const int b = g.PlayerAt(p);
        deal.push_back(b);
        EXPECT_EQ(g.Player(b).x, COrchestra::kPlaces[static_cast<size_t>(p)].x);
        EXPECT_EQ(g.Player(b).y, COrchestra::kPlaces[static_cast<size_t>(p)].y);
        if (expected.size() < 5 && !expected.count(b)) expected.insert(b);
      }
      // Nine different numbers from nine places: nobody is dealt twice or left out.
      EXPECT_EQ(std::set<int>(deal.begin(), deal.end()).size(), 9u);
      EXPECT_EQ(Shown(g), expected);
      deals.push_back(deal);

      // Space visits the shown musicians in place order.
      const CKeyboardGroup& group = g.ItemGroup();
      // Targets are recognised by the address of their sprite. The places found must number five,
      // so that no target is unknown, and must rise in the group's order.
      ASSERT_EQ(group.Count(), 5);
      std::vector<int> places;
      for (int i = 0; i < group.Count(); ++i) {
        for (int p = 0; p < COrchestra::kPlayers; ++p)
          if (group.Target(i) == &g.Player(g.PlayerAt(p))) places.push_back(p);
      }
      ASSERT_EQ(places.size(), 5u);
      EXPECT_TRUE(std::is_sorted(places.begin(), places.end()));
    }
    // Two deals may be alike by chance, so only three equal ones count as a failure.
    EXPECT_FALSE(deals[0] == deals[1] && deals[1] == deals[2]) << "the places are dealt anew";
  }
}

TEST(Orchestra, EachTuneSetsTheTimeOfTheNextAndItsPlayerAnimatesForItsWholeSeconds) {
  // The player who plays stands in a spotlight while the tune lasts, and none while answered.
  // Stored backwards: the orchestra has no backwards mode, so nothing is reversed.
  OrchestraRun run(kScene, Level(L"1", 0, 1));
  OrchestraProbe& g = run.game();
  run.ClickStart();
  // The position moves to 1 as the first tune starts, so this moment is the start of the tune and
  // not its end.
  ASSERT_TRUE(run.Until([&] { return g.SequencePos() == 1; }));
  const uint32_t start = run.Now();
  const CSprite& first = g.Player(3);  // its tune lasts 2.5 s
  // The tune's 2500 ms and a pause of 50 ms. Musician 3 plays file 4, since the files are numbered
  // from one.
  EXPECT_EQ(g.PhaseDeadline(), start + 2550);
  EXPECT_TRUE(Playing("sfx/orchestra/4.wav"));
  run.Pass(30);
  EXPECT_TRUE(first.IsAnimating() && !first.IsAnimationStopped());
  EXPECT_NE(first.GetFrame(), 0);
  // The animation runs for the whole seconds only: 2000 of the 2500 ms. The tune and the spotlight
  // go on for the remaining half second.
  ASSERT_TRUE(run.Until([&] { return first.IsAnimationStopped() != 0; }));
  EXPECT_NEAR(static_cast<double>(run.Now() - start), 2000.0, 20.0);
  EXPECT_EQ(first.GetFrame(), 0) << "whole cycles end at rest";
  EXPECT_EQ(g.Playing(), &first) << "the tune still plays";
  ASSERT_TRUE(run.Until([&] { return g.Playing() != &first; }));
  // The spotlight goes out with the tune, 50 ms before the deadline.
  EXPECT_EQ(run.Now(), start + 2500);
  EXPECT_EQ(g.Playing(), nullptr) << "between two tunes";

  ASSERT_TRUE(run.Until([&] { return g.SequencePos() == 2; }));
  // A pass that falls exactly on the deadline does not start the next tune; the one 10 ms later
  // does.
  EXPECT_EQ(run.Now(), start + 2550 + 10);  // the first pass after the deadline
  const uint32_t second = run.Now();
  EXPECT_EQ(g.PhaseDeadline(), second + TuneMs(0) + 50);
  EXPECT_EQ(g.Playing(), &g.Player(0));
  ASSERT_TRUE(run.Until([&] { return g.SequencePos() == 3; }));
  const uint32_t third = run.Now();
  ASSERT_TRUE(run.Until([&] { return g.Phase() == Phase::PHASE_ANSWER; }));
  // The last tune keeps the same pause, so the answer phase opens one pass after its deadline too.
  EXPECT_EQ(run.Now(), third + TuneMs(1) + 50 + 10);
  EXPECT_EQ(g.Playing(), nullptr);
  EXPECT_EQ(g.Sequence(), (std::vector<int>{3, 0, 1}));  // answered as presented
}

TEST(Orchestra, PlayersAreAnsweredInOrderAndAnEmptyPlaceIsNoAnswer) {
  OrchestraRun run(kScene, Level(L"1", 0));
  OrchestraProbe& g = run.game();
  run.PlayToAnswer();
  int empty = -1;
  // Looks from the last place downwards for one whose musician is hidden. With five of nine shown
  // there are four such places.
  for (int p = COrchestra::kPlayers - 1; p >= 0 && empty < 0; --p)
    if (!g.Player(g.PlayerAt(p)).visible) empty = p;
  ASSERT_GE(empty, 0);
  const auto& place = COrchestra::kPlaces[static_cast<size_t>(empty)];
  run.Click(place.x + 65, place.y + 100);
  EXPECT_EQ(g.Phase(), Phase::PHASE_ANSWER);
  EXPECT_EQ(g.SequencePos(), 0);
  EXPECT_EQ(g.Failures(), 0);

  // The third right click completes the round by itself, and each right answer has earned one
  // point.
  for (int i = 0; i < 3; ++i) {
    run.WaitForNextClick();
    const int b = g.Sequence()[static_cast<size_t>(i)];
    ClickPlayer(run, b);
    EXPECT_EQ(g.SequencePos(), i + 1);
    EXPECT_TRUE(g.Player(b).IsAnimating()) << "an answered musician plays once";
  }
  EXPECT_EQ(g.Phase(), Phase::PHASE_CORRECT);
  EXPECT_EQ(g.Successes(), 1);
  EXPECT_EQ(run.profile().points, 3);
  EXPECT_EQ(run.profile().statistics.correctForward[0][kScene][3], 3);

  // Next round: a distractor is a wrong answer; the marker stands on the expected musician.
  run.UntilReady();
  run.PlayToAnswer();
  // Two of the five shown do not play in this round; the loop ends with the higher numbered of
  // them.
  int distractor = -1;
  for (int b : Shown(g))
    if (std::find(g.Sequence().begin(), g.Sequence().end(), b) == g.Sequence().end())
      distractor = b;
  ASSERT_GE(distractor, 0);
  ClickPlayer(run, distractor);
  EXPECT_EQ(g.Phase(), Phase::PHASE_WRONG);
  EXPECT_EQ(g.Failures(), 1);
  const CSprite& marker = g.Chrome()->showCorrect;
  // The wrong click was the first of the round, so the expected musician is the first of the
  // sequence.
  const CSprite& expected = g.Player(g.Sequence()[0]);
  EXPECT_FLOAT_EQ(marker.CentreX(), expected.CentreX());
  EXPECT_FLOAT_EQ(marker.CentreY(), expected.CentreY());
}

// Five of five solved becomes six of seven: the full stage gets two more and the round one. Six of
// seven still has room, so only the round grows. After failures the round shrinks by one, to no
// fewer than three, while the stage keeps its size.
TEST(Orchestra, AFullStageGrowsByTwoBeforeTheRoundGrows) {
  struct Case {
    unsigned items, visible;
    bool solved;  // a level-up, or the second failure in a row
    unsigned itemsAfter, visibleAfter;
  } cases[] = {
      {3, 5, true, 4, 5},  {5, 5, true, 6, 7},  {6, 7, true, 7, 7}, {7, 7, true, 8, 9},
      {9, 9, true, 9, 9},  {5, 7, false, 4, 7}, {3, 5, false, 3, 5},
  };
  OrchestraRun run(kScene, Level(L"2", 0));
  OrchestraProbe& g = run.game();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.items) + " of " + std::to_string(c.visible));
    // One run serves the whole table, so each row sets its own state and takes nothing over from
    // the row before.
    g.items = c.items;
    g.visible = c.visible;
    // With one failure counted, the next is the second in a row and lowers the level. On the
    // solved path it shows that a level-up clears the count.
    g.failures = 1;
    if (c.solved) {
      // One short of the number needed, so that a single solved round brings the level-up.
      g.successes = g.successesNeeded - 1;
      g.RoundSucceeded();
    } else {
      g.RoundFailed();
    }
    EXPECT_EQ(g.Items(), c.itemsAfter);
    EXPECT_EQ(g.Visible(), c.visibleAfter);
    EXPECT_EQ(g.Failures(), 0);
  }
}

TEST(Orchestra, AtLevelOneFiveOfFiveGrowToSixOfSevenInPlay) {
  // Stored 6 gives five players, who fill the stage of level "1". The last argument turns on debug
  // mode, where the plus key solves a round.
  OrchestraRun run(kScene, Level(L"1", 6), true);
  OrchestraProbe& g = run.game();
  ASSERT_EQ(g.Items(), 5u);
  ASSERT_EQ(Shown(g).size(), 5u);
  for (int i = 0; i < 3; ++i) run.Key(plat::Key::KeypadPlus);  // three solved rounds
  EXPECT_EQ(g.Round(), 4);
  EXPECT_EQ(g.Items(), 6u);
  // The new counts are already in use: the sequence, the stage and the keyboard group of the
  // fourth round have been dealt with them.
  EXPECT_EQ(g.Sequence().size(), 6u);
  EXPECT_EQ(Shown(g).size(), 7u);
  EXPECT_EQ(g.ItemGroup().Count(), 7);
}

TEST(Orchestra, StartStopsEveryAnimationAndOnlyDebugModeListensOutsideTheAnswer) {
  for (bool debug : {false, true}) {
    SCOPED_TRACE(debug ? "debug" : "normal");
    OrchestraRun run(kScene, Level(L"1", 0), debug);
    OrchestraProbe& g = run.game();
    const int b = g.Sequence()[0];
    ClickPlayer(run, b);
    // Both questions are needed to tell that a musician is moving now, because an animation can
    // have been started and have come to a stop.
    EXPECT_EQ(g.Player(b).IsAnimating() && !g.Player(b).IsAnimationStopped(), debug);
    EXPECT_EQ(Playing("sfx/orchestra/" + std::to_string(b + 1) + ".wav"), debug);
    EXPECT_EQ(g.Phase(), Phase::PHASE_READY);
    run.WaitForNextClick();
    // In debug mode the clicked musician may still be moving, and the start has to bring him to
    // rest before the presentation.
    run.ClickStart();
    EXPECT_EQ(g.Phase(), Phase::PHASE_INSTRUCT);
    for (int p = 0; p < COrchestra::kPlayers; ++p)
      EXPECT_FALSE(g.Player(p).IsAnimating() && !g.Player(p).IsAnimationStopped());
  }
}

TEST(Orchestra, TheWholeStagePlaysAlongWithTheEndMusic) {
  OrchestraRun run(kScene, Level(L"1", 0), true);
  OrchestraProbe& g = run.game();
  // Eight solved rounds bring this run to its end.
  for (int i = 0; i < 8; ++i) run.Key(plat::Key::KeypadPlus);
  ASSERT_EQ(g.Phase(), Phase::PHASE_GAME_END);
  // The end shows all nine, also those who were hidden in the last round.
  for (int b = 0; b < COrchestra::kPlayers; ++b) {
    EXPECT_TRUE(g.Player(b).visible);
    EXPECT_TRUE(g.Player(b).IsAnimating() && !g.Player(b).IsAnimationStopped());
  }
  ASSERT_TRUE(run.Until([&] { return !run.InGame(); }));
  EXPECT_EQ(run.profile().dayCounter[kScene], 1);
}

// ---- from the menu, on the program's own data ---------------------------------------------------

TEST(Orchestra, IsPlayedFromTheMenuToItsEndOnTheProgramsOwnData) {
  // This test depends on data made by the build, so without it the test is skipped and does not
  // fail.
  if (screens_test::InstalledData().empty()) GTEST_SKIP() << "the installation data is not built";
  screens_test::Shell sh("orchestraday", screens_test::ShellOptions{.splash = true, .installedData = true});
  CMenu* menu = signs_test::SignInNewProfile(sh, "Ole");
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->BoxFrame(4), 0) << "the game is due";
  sh.ClickCentre(menu->GameBox(4));
  ASSERT_NE(sh.As<COrchestra>(), nullptr);
  // A player who always remembers clicks the middle of the expected musician.
  const int rounds = signs_test::PlayToTheEnd<COrchestra>(sh, [](const COrchestra& g) -> const CSprite& {
    // During the answer the position is the index of the next musician to click.
    return g.Player(g.Sequence()[static_cast<size_t>(g.SequencePos())]);
  });
  EXPECT_EQ(rounds, sh.Profile().rounds);
  menu = sh.As<CMenu>();
  ASSERT_NE(menu, nullptr) << "the game ends in the menu";
  EXPECT_EQ(menu->BoxFrame(4), 1) << "played today";
  // Every round solved from three at level 1: up one after every third round.
  EXPECT_EQ(sh.Profile().itemCount[4], 5);
  EXPECT_EQ(sh.Profile().dayCounter[4], 1);
}

// ---- the generated data -----------------------------------------------------------------------

std::string Generated(const std::string& rel) { return std::string(QM_BINARY_DIR) + "/" + rel; }

TEST(OrchestraData, MusiciansFitTheirPlacesAndTheirTunesLastOneAndAHalfToFourSeconds) {
  media_test::HeadlessPlatform platform;
  ASSERT_TRUE(platform.ok());
  std::set<uint32_t> lengths;
  for (int p = 1; p <= 9; ++p) {
    SCOPED_TRACE("musician " + std::to_string(p));
    // Each musician has four pictures of one size. The clicks in the tests above count on it when
    // they add 65 and 100 to reach the middle.
    for (char f : {'a', 'b', 'c', 'd'}) {
      auto frame = plat::Image::Load(Generated("gfx/orchestra/" + std::to_string(p) + f + ".png"),
                                     false);
      ASSERT_NE(frame, nullptr) << f;
      EXPECT_EQ(frame->Width(), 130);
      EXPECT_EQ(frame->Height(), 200);
    }
    const plat::SoundId tune = plat::SoundOpen(Generated("sfx/orchestra/" + std::to_string(p) + ".wav"),
                                               "wav");
    // A sound that was opened has a number from zero up.
    ASSERT_GE(tune, 0);
    const uint32_t ms = plat::SoundLengthMs(tune);
    EXPECT_GE(ms, 1500u);
    EXPECT_LE(ms, 4000u);
    // The set keeps each length once, so nine tunes may share some lengths as long as six
    // different ones remain.
    lengths.insert(ms);
    plat::SoundClose(tune);
  }
  EXPECT_GE(lengths.size(), 6u) << "tunes of different lengths";
  // The pictures stand apart in their rows and above the frame at y 500.
  for (size_t p = 0; p + 1 < COrchestra::kPlaces.size(); ++p) {
    const auto& a = COrchestra::kPlaces[p];
    const auto& b = COrchestra::kPlaces[p + 1];
    // Neighbours in the list are compared only when they share a row; the left picture must end
    // before the next one begins.
    if (a.y == b.y) {
      EXPECT_LT(a.x + 130, b.x);
    }
    // The lower edge is y plus 200, so a picture at y 300 just fits.
    EXPECT_LE(a.y + 200, 500);
  }
}

TEST(OrchestraData, EveryCountHasManySetsOfDifferentMusicians) {
  // Three to nine are the counts the level rules can ask for, and each has a file of its own.
  for (int n = 3; n <= 9; ++n) {
    SCOPED_TRACE(std::to_string(n) + " players");
    std::vector<PositionSet> sets;
    ASSERT_TRUE(ReadPositionSets(
        plat::FromUtf8(Generated("data/pos/orchestra/9pos/" + std::to_string(n) + "players.txt")),
        n, sets));
    EXPECT_GE(sets.size(), 30u);
    // A set drops repeated entries, so an equal size means that no line of the file occurs twice.
    std::set<PositionSet> distinct(sets.begin(), sets.end());
    EXPECT_EQ(distinct.size(), sets.size());
    for (const PositionSet& set : sets) {
      ASSERT_EQ(set.size(), static_cast<size_t>(n));
      EXPECT_EQ(std::set<int>(set.begin(), set.end()).size(), set.size());
      // The files name the musicians from 0 to 8, while their pictures and tunes are numbered from
      // 1 to 9.
      for (int b : set) EXPECT_TRUE(b >= 0 && b <= 8) << b;
    }
  }
}

}  // namespace
