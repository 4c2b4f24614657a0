// The game framework on the lamps game: the round cycle and its deadlines, levels, scoring,
// the end-of-game hand-off, keys, chrome, speech and position sets, on the virtual clock.
#include "game/game_base.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <set>
#include <string>
#include <vector>

#include "game/frame_flags.h"
#include "game/position_set.h"
#include "game_fixture.h"
#include "media/dialogs.h"
#include "media/random.h"
#include "media/tool_tip.h"
#include "platform/graphics.h"
#include "platform/testing.h"

namespace {

using game_test::ChinaProbe;
using game_test::GameRun;
using game_test::Level;
using Phase = GamePhase;

// ---- position sets --------------------------------------------------------------------------

TEST(GamePositionSets, FilesAreReadInGroupsOfNLines) {
  DataFolder d("pos");
  struct Case {
    const char* name;
    std::string bytes;
    int n;
    std::vector<PositionSet> sets;
  } cases[] = {
      {"nine lines", "1\n2\n3\n4\n5\n6\n7\n8\n9", 3, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}},
      {"final line break", "1\n2\n3\n4\n5\n6\n7\n8\n9\r\n", 3, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}},
      {"empty line counts", "2\n\n5\n1\n4\n7\n", 3, {{2, 5}, {1, 4, 7}}},
      {"short last group", "1\n2\n3\n4\n5\n6\n7", 4, {{1, 2, 3, 4}}},
      {"words after digits, letters", " 3 lamps\nx\n-2\n", 3, {{3, 0, -2}}},
      {"utf-16 with mark", std::string("\xFF\xFE" "5\0\n\0" "6\0", 8), 2, {{5, 6}}},
  };
  for (const Case& c : cases) {
    d.WriteBytes("f.txt", c.bytes);
    std::vector<PositionSet> sets = {{99}};
    EXPECT_TRUE(ReadPositionSets(L"f.txt", c.n, sets)) << c.name;
    EXPECT_EQ(sets, c.sets) << c.name;
  }
  std::vector<PositionSet> kept = {{4, 2}};
  EXPECT_FALSE(ReadPositionSets(L"missing.txt", 2, kept));
  EXPECT_EQ(kept, (std::vector<PositionSet>{{4, 2}}));  // a missing file leaves the list
}

TEST(GamePositionSets, BrokenEntriesAreSkippedAndRefilledWithDistinctUnusedPlaces) {
  SeedRandom(3);
  for (int trial = 0; trial < 50; ++trial) {
    const PositionSet set = {2, 9, 2, -1};  // outside the field, twice the same place
    const PositionSet places = UsablePlaces(&set, set.size(), 4);
    ASSERT_EQ(places.size(), 4u);
    EXPECT_EQ(places[0], 2);
    EXPECT_EQ(std::set<int>(places.begin(), places.end()), (std::set<int>{0, 1, 2, 3}));
    const PositionSet random = UsablePlaces(nullptr, 5, 8);
    ASSERT_EQ(random.size(), 5u);
    EXPECT_EQ(std::set<int>(random.begin(), random.end()).size(), 5u);
    for (int p : random) EXPECT_TRUE(p >= 0 && p < 8);
  }
  const PositionSet fine = {3, 1};
  EXPECT_EQ(UsablePlaces(&fine, 2, 4), fine);
  EXPECT_EQ(UsablePlaces(&fine, 5, 2).size(), 2u);  // never more than the field holds
}

TEST(GamePositionSets, AMissingFileIsNamedOnStderrOnceByEachGame) {
  const std::string path = "data/pos/china/9pos/2lamps.txt";
  for (int made = 0; made < 2; ++made) {  // a game made again in the run names it again
    GameRun run(Level(L"1", 2));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(run.game().LoadPositionSets(2, L"data/pos/china/9pos/", L"lamps.txt"));
    EXPECT_FALSE(run.game().LoadPositionSets(2, L"data/pos/china/9pos/", L"lamps.txt"));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("quillmere: " + path +
                       ": position file missing or unreadable; the items are placed at random\n"),
              std::string::npos)
        << err;
    EXPECT_EQ(err.find(path), err.rfind(path)) << err;
    EXPECT_EQ(run.game().PositionSets(2).size(), 1u);  // the list read at entry is kept
  }
}

// ---- the round cycle ------------------------------------------------------------------------

TEST(GameRoundCycle, OneRoundFromStartToTheNextRound) {
  GameRun run;  // a new profile at level "1": two lamps
  ChinaProbe& g = run.game();
  ASSERT_EQ(g.Phase(), Phase::PHASE_READY);
  EXPECT_EQ(g.Round(), 1);
  EXPECT_EQ(g.RoundCount(), 8);
  ASSERT_EQ(g.Sequence().size(), 2u);
  const std::vector<int> shown = g.Sequence();

  run.ClickStart();
  EXPECT_EQ(g.Phase(), Phase::PHASE_INSTRUCT);
  EXPECT_EQ(g.PhaseDeadline(), run.Now() + 1000);
  const uint32_t start = run.Now();

  // The instruction is spoken before the first round.
  ASSERT_TRUE(run.Until([&] { return g.Phase() != Phase::PHASE_INSTRUCT; }));
  EXPECT_EQ(run.Now(), start + 1010);  // the first pass after the deadline
  EXPECT_EQ(g.Phase(), Phase::PHASE_PRESENT);
  EXPECT_EQ(g.SpokenDirection(), 0);
  EXPECT_EQ(g.PhaseDeadline(), run.Now() + game_test::kInstructionForwardsMs + 2000);

  // Each lamp lights for 800 ms; the next one 1200 ms later, the answer 1800 ms after the last.
  uint32_t deadline = g.PhaseDeadline();
  ASSERT_TRUE(run.Until([&] { return g.SequencePos() == 1; }));
  EXPECT_EQ(run.Now(), deadline + 10);
  EXPECT_EQ(g.PhaseDeadline(), run.Now() + 1200);
  const uint32_t lit = run.Now();
  run.Pass(2);
  EXPECT_EQ(g.Lamp(shown[0]).GetFrame(), 1);
  ASSERT_TRUE(run.Until([&] { return g.Lamp(shown[0]).GetFrame() == 0; }));
  EXPECT_NEAR(static_cast<double>(run.Now() - lit), 820.0, 20.0);
  deadline = g.PhaseDeadline();
  ASSERT_TRUE(run.Until([&] { return g.SequencePos() == 2; }));
  EXPECT_EQ(run.Now(), deadline + 10);
  EXPECT_EQ(g.PhaseDeadline(), run.Now() + 1800);

  ASSERT_TRUE(run.Until([&] { return g.Phase() == Phase::PHASE_ANSWER; }));
  EXPECT_EQ(g.PhaseDeadline(), run.Now() + game_test::kYourTurnMs);
  EXPECT_EQ(g.AnswerDeadline(), run.Now() + 40000);
  EXPECT_EQ(g.SequencePos(), 0);
  EXPECT_EQ(g.Sequence(), shown);  // forwards: in the order shown

  // Every correct lamp scores at once: statistics, day points, the profile's points.
  run.ClickLamp(shown[0]);
  EXPECT_EQ(g.SequencePos(), 1);
  const CStatistics& st = run.profile().statistics;
  EXPECT_EQ(st.correctForward[0][1][2], 1);
  EXPECT_EQ(st.itemPoints[0][1][2], 2);
  EXPECT_EQ(run.profile().points, 1);
  EXPECT_EQ(g.Chrome()->scoreStone.Text(), L"1");
  run.WaitForNextClick();
  run.ClickLamp(shown[1]);
  EXPECT_EQ(g.Phase(), Phase::PHASE_CORRECT);
  EXPECT_EQ(g.PhaseDeadline(), run.Now() + 2000);
  EXPECT_EQ(g.Successes(), 1);
  EXPECT_EQ(run.profile().points, 2);

  // The reward, then the next round.
  ASSERT_TRUE(run.Until([&] { return g.Phase() == Phase::PHASE_ROUND_END; }));
  CSound& reward = g.Sounds().reward;
  EXPECT_EQ(g.PhaseDeadline(),
            run.Now() + static_cast<uint32_t>(reward.GetLength(reward.GetPosition() - 1)) + 1500);
  deadline = g.PhaseDeadline();
  ASSERT_TRUE(run.Until([&] { return g.Phase() == Phase::PHASE_READY; }));
  EXPECT_EQ(run.Now(), deadline + 10);
  EXPECT_EQ(g.Round(), 2);

  // The direction has not changed: no instruction, the lamps follow 500 ms after the click's.
  run.ClickStart();
  ASSERT_TRUE(run.Until([&] { return g.Phase() == Phase::PHASE_PRESENT; }));
  EXPECT_EQ(g.PhaseDeadline(), run.Now() + 500);
}

TEST(GameRoundCycle, ClicksWithin400msAreDroppedAndTheHelpButtonSpeaks) {
  GameRun run;
  ChinaProbe& g = run.game();
  run.ClickStart();
  ASSERT_EQ(g.Phase(), Phase::PHASE_INSTRUCT);
  run.Click(770, 580);  // help, 20 ms after the start click: dropped
  EXPECT_FALSE(g.Sounds().instructionForwards.IsPlaying(0));
  run.WaitForNextClick();
  run.Click(770, 580);
  EXPECT_TRUE(g.Sounds().instructionForwards.IsPlaying(0));
}

TEST(GameRoundCycle, TheAnswerTimeEndsAfter40sWithTheItemsAnsweredSoFarScored) {
  GameRun run([](CProfile& p) { p.language.options[opt::showCorrect] = 1; });
  ChinaProbe& g = run.game();
  const std::vector<int> shown = g.Sequence();
  run.ClickStart();
  ASSERT_TRUE(run.Until([&] { return g.Phase() == Phase::PHASE_ANSWER; }));
  const uint32_t limit = run.Now() + 40000;  // the answer time, from its start
  run.ClickLamp(shown[0]);
  ASSERT_TRUE(run.Until([&] { return g.Phase() != Phase::PHASE_ANSWER; }, 4100));
  EXPECT_EQ(g.Phase(), Phase::PHASE_WRONG);
  EXPECT_EQ(run.Now(), limit + 10);
  EXPECT_EQ(g.PhaseDeadline(), run.Now() + game_test::kWrongMs + 1000);
  const CStatistics& st = run.profile().statistics;
  EXPECT_EQ(st.correctForward[0][1][2], 1);
  EXPECT_EQ(st.itemPoints[0][1][2], 2);
  EXPECT_EQ(st.failedForward[0][1][2], 1);
  EXPECT_EQ(g.Failures(), 1);
  // The marker stands centred on the lamp that was due.
  const CSprite& marker = g.Chrome()->showCorrect;
  EXPECT_FLOAT_EQ(marker.CentreX(), g.Lamp(shown[1]).CentreX());
  EXPECT_FLOAT_EQ(marker.CentreY(), g.Lamp(shown[1]).CentreY());

  // Wrong-speech follows, its deadline from the clip that plays.
  ASSERT_TRUE(run.Until([&] { return g.Phase() == Phase::PHASE_ROUND_END; }));
  CSound& speech = g.Sounds().wrongSpeech;
  EXPECT_EQ(speech.GetPosition(), 1);
  EXPECT_EQ(g.PhaseDeadline(), run.Now() + static_cast<uint32_t>(speech.GetLength(0)) + 1000);
}

TEST(GameRoundCycle, FeedbackDeadlinesFollowTheClipAboutToPlayAlsoWhenTheListStartsOver) {
  GameRun run(Level(L"1", 4));
  ChinaProbe& g = run.game();
  CSound& speech = g.Sounds().wrongSpeech;
  ASSERT_EQ(speech.Count(), 2);
  std::vector<std::wstring> heard;
  for (int r = 0; r < 4; ++r) {  // four failed rounds: two passes through the two clips
    run.ClickStart();
    ASSERT_TRUE(run.Until([&] { return g.Phase() == Phase::PHASE_ANSWER; }));
    run.ClickLamp(g.Sequence()[1]);  // the second lamp first: wrong
    ASSERT_EQ(g.Phase(), Phase::PHASE_WRONG);
    ASSERT_TRUE(run.Until([&] { return g.Phase() == Phase::PHASE_ROUND_END; }));
    const int played = speech.GetPosition() - 1;
    heard.push_back(speech.GetFile(played));
    EXPECT_EQ(g.PhaseDeadline(),
              run.Now() + static_cast<uint32_t>(speech.GetLength(played)) + 1000);
    EXPECT_GT(speech.GetLength(played), 0);
    ASSERT_TRUE(run.Until([&] { return g.Phase() == Phase::PHASE_READY; }));
    run.WaitForNextClick();
  }
  // Every clip once before any is repeated.
  EXPECT_NE(heard[0], heard[1]);
  EXPECT_NE(heard[2], heard[3]);
}

TEST(GameRoundCycle, AWrongLampInTheLastRoundHasNoWrongSpeechAndTheGameEndsWithMusic) {
  GameRun run(Level(L"1", 2), true);
  ChinaProbe& g = run.game();
  for (int i = 0; i < 7; ++i) run.Key(plat::Key::Right);
  ASSERT_EQ(g.Round(), 8);
  run.ClickStart();
  ASSERT_TRUE(run.Until([&] { return g.Phase() == Phase::PHASE_ANSWER; }));
  run.ClickLamp(g.Sequence()[1]);
  ASSERT_EQ(g.Phase(), Phase::PHASE_WRONG);
  EXPECT_EQ(g.PhaseDeadline(), run.Now() + 2000);
  ASSERT_TRUE(run.Until([&] { return g.Phase() == Phase::PHASE_ROUND_END; }));
  EXPECT_EQ(g.Sounds().wrongSpeech.GetPosition(), 0);  // nothing was played
  ASSERT_TRUE(run.Until([&] { return g.Phase() == Phase::PHASE_GAME_END; }));
  EXPECT_TRUE(g.Sounds().endMusic.IsPlaying(0));
  EXPECT_EQ(g.PhaseDeadline(),
            run.Now() + static_cast<uint32_t>(g.Sounds().endMusic.GetLength(0)) + 1000);
  ASSERT_TRUE(run.Until([&] { return run.china() == nullptr; }));
  EXPECT_EQ(static_cast<CSceneBase*>(run.app().Scene())->Id(), 0);  // the main menu
  EXPECT_EQ(run.profile().dayCounter[1], 1);
}

// ---- levels ---------------------------------------------------------------------------------

TEST(GameLevels, RiseAfterSolvedRoundsAndFallAfterTwoFailuresInARow) {
  struct Case {
    const wchar_t* level;
    const char* rounds;  // S solved, F failed
    unsigned items;      // starting at 4
    int successes, needed, failures;
  } cases[] = {
      {L"1", "SS", 4, 2, 3, 0},    {L"1", "SSS", 5, 0, 3, 0},  {L"1", "SSSSSS", 6, 0, 3, 0},
      {L"3", "S", 4, 1, 2, 0},     {L"3", "SS", 5, 0, 2, 0},   {L"2", "SSS", 5, 0, 3, 0},
      {L"1", "SFS", 4, 2, 3, 0},   {L"1", "SFSS", 5, 0, 3, 0},  // one failure does not reset
      {L"1", "F", 4, 0, 3, 1},     {L"1", "FF", 3, 0, 2, 0},   {L"1", "FFSS", 4, 0, 3, 0},
      {L"3", "FF", 3, 0, 1, 0},    {L"3", "FFS", 4, 0, 2, 0},  // one solved round back up
      {L"2", "SFF", 3, 0, 2, 0},   {L"2", "SSFF", 3, 0, 1, 0}, {L"2", "SSFFS", 4, 0, 3, 0},
      {L"1", "FFFFFFFF", 2, 0, 2, 0},  // not below two lamps
  };
  GameRun run;
  ChinaProbe& g = run.game();
  for (const Case& c : cases) {
    run.profile().startLevel = c.level;
    g.items = 4;
    g.successes = g.failures = 0;
    g.successesNeeded = c.level[0] == L'3' ? 2 : 3;
    for (const char* r = c.rounds; *r; ++r) (*r == 'S') ? g.RoundSucceeded() : g.RoundFailed();
    const std::string name = std::string(c.rounds) + " at " + static_cast<char>(c.level[0]);
    EXPECT_EQ(g.Items(), c.items) << name;
    EXPECT_EQ(g.Successes(), c.successes) << name;
    EXPECT_EQ(g.SuccessesNeeded(), c.needed) << name;
    EXPECT_EQ(g.Failures(), c.failures) << name;
  }
  // Each failed round is recorded for the item count it had.
  EXPECT_GT(run.profile().statistics.failedForward[0][1][4], 0);
}

TEST(GameLevels, EntryRestoresOneBelowTheStoredLevel) {
  struct Case {
    const wchar_t* level;
    int stored;
    unsigned items;
    int storedAfter, needed;
  } cases[] = {
      {L"1", 0, 2, 2, 3}, {L"2", 0, 3, 3, 3}, {L"3", 0, 3, 3, 2}, {L"1", 5, 4, 4, 3},
      {L"1", 2, 2, 2, 3}, {L"1", 1, 2, 2, 3}, {L"3", 9, 8, 8, 2}, {L"2", 12, 8, 11, 3},
  };
  for (const Case& c : cases) {
    GameRun run([&](CProfile& p) {
      p.startLevel = c.level;
      p.itemCount[1] = c.stored;
      p.direction[1] = 1;
      p.rounds = 9;
    });
    ChinaProbe& g = run.game();
    EXPECT_EQ(g.Items(), c.items) << c.stored;
    EXPECT_EQ(run.profile().itemCount[1], c.storedAfter) << c.stored;
    EXPECT_EQ(g.SuccessesNeeded(), c.needed) << c.stored;
    EXPECT_EQ(g.Direction(), 1);
    EXPECT_EQ(g.RoundCount(), 9);
  }
}

// ---- the end of a game ----------------------------------------------------------------------

// Line `number` (1-based) of a profile file.
std::string ProLine(const GameRun& run, int number) {
  std::string all = run.data().ReadBytes("profiles/Tester.pro");
  size_t at = all.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  for (int i = 1; i < number; ++i) at = all.find("\r\n", at) + 2;
  return all.substr(at, all.find("\r\n", at) - at);
}

TEST(GameEndOfGame, StoppingInRoundOneCountsTheDayAndKeepsTheLevelOneBelow) {
  GameRun run(Level(L"1", 4));  // stored 5
  ChinaProbe& g = run.game();
  EXPECT_EQ(run.profile().itemCount[1], 4);  // lowered at entry
  dialogs::QueueYesNoAnswer(false);
  run.Key(plat::Key::Escape);  // asked, answered No: the game goes on
  ASSERT_NE(run.china(), nullptr);
  EXPECT_EQ(g.NextScene(), SCENE_STAY);
  dialogs::QueueYesNoAnswer(true);
  run.WaitForNextClick();
  run.Click(40, 40);  // the stop button
  run.Pass();
  ASSERT_EQ(run.china(), nullptr);
  EXPECT_EQ(static_cast<CSceneBase*>(run.app().Scene())->Id(), 0);
  EXPECT_EQ(run.profile().dayCounter[1], 1);
  EXPECT_EQ(run.profile().itemCount[1], 4);
  // Saved: line 59 + 3g holds dayCounter[g], the next line itemCount[g].
  EXPECT_EQ(ProLine(run, 62), "1");
  EXPECT_EQ(ProLine(run, 63), "4");
  EXPECT_EQ(ProLine(run, 64), "0");
}

TEST(GameEndOfGame, StopIsAskedOnlyBetweenRounds) {
  GameRun run;
  ChinaProbe& g = run.game();
  run.ClickStart();
  dialogs::QueueYesNoAnswer(true);
  run.Key(plat::Key::Escape);  // during the round: no question
  run.Pass();
  ASSERT_NE(run.china(), nullptr);
  EXPECT_EQ(g.Phase(), Phase::PHASE_INSTRUCT);
  EXPECT_TRUE(dialogs::AskYesNo(L"", L""));  // the Yes is still waiting: nothing asked for it
}

TEST(GameEndOfGame, ShuttingTheProgramDownSavesTheGameToo) {
  GameRun run(Level(L"2", 6));
  ASSERT_NE(run.china(), nullptr);
  run.app().Shutdown();
  EXPECT_EQ(ProLine(run, 62), "1");
  EXPECT_EQ(ProLine(run, 63), "6");
}

// ---- keys -----------------------------------------------------------------------------------

TEST(GameKeys, SpaceAndEnterPlayARoundAndAHeldKeyIsIgnored) {
  GameRun run;
  ChinaProbe& g = run.game();
  run.KeyDown(plat::Key::Enter);  // not over the stop button: the start button is clicked
  EXPECT_EQ(g.Phase(), Phase::PHASE_INSTRUCT);
  run.KeyDown(plat::Key::Space);  // still held: ignored
  run.KeyUp(plat::Key::Enter);
  ASSERT_TRUE(run.Until([&] { return g.Phase() == Phase::PHASE_ANSWER; }));
  const std::vector<int> shown = g.Sequence();
  // Space steps through the lamps in place order; Enter answers the one the pointer is on.
  ASSERT_EQ(g.ItemGroup().Count(), 2);
  run.Key(plat::Key::Space);
  EXPECT_EQ(g.ItemGroup().Current(), 0);
  run.Key(plat::Key::Enter);
  EXPECT_EQ(g.SequencePos(), 1);
  EXPECT_EQ(g.ItemGroup().Count(), 1);  // the answered lamp left the group
  EXPECT_EQ(g.ItemGroup().Current(), -1);
  run.WaitForNextClick();
  run.Key(plat::Key::Space);
  EXPECT_EQ(g.ItemGroup().Target(0), &g.Lamp(shown[1]));
  run.Key(plat::Key::Enter);
  EXPECT_EQ(g.Phase(), Phase::PHASE_CORRECT);
}

TEST(GameKeys, SpaceVisitsStartThenStopAndEnterOverStopAsks) {
  GameRun run;
  ChinaProbe& g = run.game();
  run.Key(plat::Key::Space);
  run.Key(plat::Key::Space);  // the pointer is now on the stop button
  int x = 0, y = 0;
  plat::PointerPosition(x, y);
  EXPECT_EQ(x, 40);
  EXPECT_EQ(y, 40);
  EXPECT_EQ(g.Chrome()->stopButton.hover, 1);
  dialogs::QueueYesNoAnswer(true);
  run.Key(plat::Key::Enter);
  run.Pass();
  EXPECT_EQ(run.china(), nullptr);
}

TEST(GameKeys, WithoutTheStopOptionStopIsNeitherReachableNorClickable) {
  GameRun run([](CProfile& p) { p.language.options[opt::useStop] = 0; });
  ChinaProbe& g = run.game();
  run.Key(plat::Key::Space);
  run.Key(plat::Key::Space);
  int x = 0, y = 0;
  plat::PointerPosition(x, y);
  EXPECT_EQ(x, 75);  // back on the start button, the only one in the group
  dialogs::QueueYesNoAnswer(true);
  run.WaitForNextClick();
  run.Click(40, 40);
  run.Pass();
  EXPECT_NE(run.china(), nullptr);
  EXPECT_TRUE(dialogs::AskYesNo(L"", L""));  // the queued answer was not asked for
  (void)g;
}

// ---- debug line and keys ----------------------------------------------------------------------

TEST(GameDebug, TheInformationLineAndTheNumericPadKeys) {
  GameRun run(Level(L"1", 3), true);
  ChinaProbe& g = run.game();
  run.Key(plat::Key::KeypadPlus);
  run.Key(plat::Key::KeypadPlus);  // two rounds solved as if played: six items of 3 points
  run.Key(plat::Key::I);
  run.Pass();
  ASSERT_TRUE(g.InfoShown());
  const std::wstring text = g.Chrome()->infoLine.Text();
  const std::wstring head =
      L"Dag: 0   Svårighetsgrad: 1   Omgång: 3 / 8   Antal: 3   Synliga: 0   Riktning: Framåt"
      L"   Rätt: 2 / 3   Fel: 0 / 2   Spelpoäng: 18   FPS: ";
  std::wstring tail = L"  (";
  for (size_t i = 0; i < g.Sequence().size(); ++i)
    tail += (i ? L"," : L"") + std::to_wstring(g.Sequence()[i]);
  tail += L")";
  EXPECT_EQ(text.substr(0, head.size()), head);
  ASSERT_GT(text.size(), head.size() + tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  const std::wstring fps = text.substr(head.size(), text.size() - head.size() - tail.size());
  ASSERT_FALSE(fps.empty());
  wchar_t* end = nullptr;
  std::wcstod(fps.c_str(), &end);
  EXPECT_EQ(*end, L'\0') << plat::ToUtf8(fps);  // the frame rate, a number
  const CSprite& info = g.Chrome()->infoLine;
  EXPECT_FLOAT_EQ(info.textX, 400 - info.textWidth * 0.5f);
  EXPECT_FLOAT_EQ(info.textY, 2);
  EXPECT_EQ(run.profile().points, 6);

  // Minus fails a round; Left and Right move the round within 0 .. roundCount.
  run.Key(plat::Key::KeypadMinus);
  EXPECT_EQ(g.Failures(), 1);
  EXPECT_EQ(g.Round(), 4);
  for (int i = 0; i < 6; ++i) run.Key(plat::Key::Right);
  EXPECT_EQ(g.Round(), 8);
  run.Key(plat::Key::KeypadPlus);  // round 8 of 8 solved: the end music
  EXPECT_EQ(g.Phase(), Phase::PHASE_GAME_END);
  EXPECT_TRUE(g.Sounds().endMusic.IsPlaying(0));
  for (int i = 0; i < 12; ++i) run.Key(plat::Key::Left);
  EXPECT_EQ(g.Round(), 0);
}

TEST(GameDebug, TheDebugKeysNeedTheDebugWord) {
  GameRun run(Level(L"1", 3), false);
  ChinaProbe& g = run.game();
  run.Key(plat::Key::KeypadPlus);
  run.Key(plat::Key::Right);
  run.Key(plat::Key::I);
  EXPECT_EQ(g.Round(), 1);
  EXPECT_FALSE(g.InfoShown());
  EXPECT_EQ(run.profile().points, 0);
}

// ---- chrome ---------------------------------------------------------------------------------

TEST(GameChrome, RoundLightsToolTipsStopOutlineAndPointer) {
  GameRun run(Level(L"1", 2, 10));
  ChinaProbe& g = run.game();
  const GameChrome& c = *g.Chrome();
  // 10 lights of 12 pixels: 400 - (120 + 100) / 2.
  EXPECT_FLOAT_EQ(c.roundLight.x, 290);
  run.Pass();
  EXPECT_EQ(plat::ReadBackBufferPixel(296, 587), game_test::kLightColours[1]);  // current
  EXPECT_EQ(plat::ReadBackBufferPixel(296 + 22, 587), game_test::kLightColours[0]);

  // Each tip stands next to its control and over none of the others (the start and stop
  // buttons of the ready phase, the lamps too).
  const std::vector<const CSprite*> controls = {&c.helpButton, &c.directionSign, &c.scoreStone,
                                                &c.roundLight, &c.startButton, &c.stopButton,
                                                &g.Lamp(g.Sequence()[0]), &g.Lamp(g.Sequence()[1])};
  struct Tip {
    int x, y;
    std::wstring text;
    const CSprite* control;
  } tips[] = {
      {770, 580, L"Help", &c.helpButton},
      {730, 590, L"The direction", &c.directionSign},
      {100, 590, L"Your points", &c.scoreStone},
      {300, 585, L"The rounds", &c.roundLight},
  };
  for (const Tip& t : tips) {
    run.Move(t.x, t.y);
    ASSERT_EQ(c.toolTip.visible, 1) << plat::ToUtf8(t.text);
    EXPECT_EQ(c.toolTip.Text(), t.text);
    std::vector<tooltip::Area> others;
    for (const CSprite* s : controls)
      if (s != t.control) others.push_back(tooltip::HitArea(*s));
    tip_test::ExpectToolTipBeside(c.toolTip, tooltip::HitArea(*t.control), others);
  }
  run.Move(400, 300);
  EXPECT_EQ(c.toolTip.visible, 0);
  EXPECT_EQ(plat::CurrentCursor(), plat::Cursor::Arrow);

  // Over the stop button: the hand and a red outline 5 pixels outside it.
  run.Move(40, 40);
  EXPECT_EQ(plat::CurrentCursor(), plat::Cursor::Hand);
  run.Pass();
  EXPECT_EQ(plat::ReadBackBufferPixel(5, 40), 0xFFFF0000u);
  run.Move(400, 300);
  run.Pass();
  EXPECT_NE(plat::ReadBackBufferPixel(5, 40), 0xFFFF0000u);
  run.Move(75, 540);  // the start button
  EXPECT_EQ(plat::CurrentCursor(), plat::Cursor::Hand);
  const CSprite& lamp = g.Lamp(g.Sequence()[0]);
  run.Move(static_cast<int>(lamp.x) + 50, static_cast<int>(lamp.y) + 80);
  EXPECT_EQ(plat::CurrentCursor(), plat::Cursor::Hand);
}

TEST(GameChrome, ARoundsLightShowsWhetherItWasSolvedOrFailed) {
  GameRun run(Level(L"1", 2, 10));
  ChinaProbe& g = run.game();
  // Round 1 failed: its light turns to the failed one as soon as the wrong lamp is clicked.
  run.PlayToAnswer();
  run.ClickLamp(g.Sequence()[1]);
  ASSERT_EQ(g.Phase(), Phase::PHASE_WRONG);
  EXPECT_EQ(g.RoundLightFrame(0), CGameBase::kLightFailed);
  EXPECT_EQ(g.RoundLightFrame(1), CGameBase::kLightToCome);
  run.UntilReady();
  // Round 2 solved.
  run.PlayToAnswer();
  run.ClickLamp(g.Sequence()[0]);
  run.WaitForNextClick();
  run.ClickLamp(g.Sequence()[1]);
  ASSERT_EQ(g.Phase(), Phase::PHASE_CORRECT);
  run.UntilReady();
  ASSERT_EQ(g.Round(), 3);
  // Round 3 runs out of time: failed too.
  run.PlayToAnswer();
  EXPECT_EQ(g.RoundLightFrame(2), CGameBase::kLightCurrent);
  ASSERT_TRUE(run.Until([&] { return g.Phase() == Phase::PHASE_WRONG; }, 4100));
  run.UntilReady();
  run.Pass();
  // Drawn by the chrome: failed, solved, failed, current, to come (12 wide, 10 apart from 290).
  const int kinds[] = {3, 2, 3, 1, 0};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(g.RoundLightFrame(i), kinds[i]) << i;
    EXPECT_EQ(plat::ReadBackBufferPixel(296 + 22 * i, 587), game_test::kLightColours[kinds[i]])
        << i;
  }
}

// ---- speech ---------------------------------------------------------------------------------

TEST(GameSpeech, TheGuidedProfileHearsItsIntroductionClipByClipUntilStart) {
  auto data = [](const DataFolder& d) {
    game_test::Wav(d, "speech/english/intro/china/a1.wav", 300);
    game_test::Wav(d, "speech/english/intro/china/a2.wav", 500);
    game_test::Wav(d, "speech/english/intro/china/b1.wav", 400);
  };
  GameRun run([](CProfile& p) { p.name = L"Guide"; }, false, data);
  ChinaProbe& g = run.game();
  ASSERT_TRUE(g.IntroSpeech() != nullptr);
  const CIntroSpeech& intro = *g.IntroSpeech();
  EXPECT_EQ(intro.Clips().Count(), 2);  // the "a" clips on the first visit
  EXPECT_EQ(run.profile().sceneVisits[1], 1);
  const uint32_t first = intro.NextStart();
  EXPECT_EQ(first, run.Now() + 1000);
  ASSERT_TRUE(run.Until([&] { return intro.Clips().GetPosition() == 1; }));
  EXPECT_EQ(run.Now(), first);
  EXPECT_EQ(intro.NextStart(), run.Now() + 300 + 1000);
  const uint32_t second = intro.NextStart();
  ASSERT_TRUE(run.Until([&] { return intro.Clips().GetPosition() == 2; }));
  EXPECT_EQ(run.Now(), second);
  run.ClickStart();
  EXPECT_EQ(intro.Clips().Count(), 0);  // stopped and closed by the start

  // Later visits hear the next letter; from the fourteenth on nothing.
  run.profile().sceneVisits[1] = 1;
  g.SwitchTo(1);
  run.Pass(2);
  ASSERT_NE(run.china(), nullptr);
  EXPECT_EQ(run.china()->IntroSpeech()->Clips().Count(), 1);
  run.profile().sceneVisits[1] = 13;
  run.china()->SwitchTo(1);
  run.Pass(2);
  ASSERT_NE(run.china(), nullptr);
  EXPECT_TRUE(run.china()->IntroSpeech() != nullptr);
  EXPECT_EQ(run.china()->IntroSpeech()->Clips().Count(), 0);
}

TEST(GameSpeech, OtherProfilesHearNoIntroductionAndOptionsChooseTheClips) {
  GameRun run([](CProfile& p) {
    p.language.options[opt::rewardSpeech] = 0;
    p.language.options[opt::readySpeech] = 0;
  });
  ChinaProbe& g = run.game();
  EXPECT_FALSE(g.IntroSpeech() != nullptr);
  EXPECT_EQ(g.IntroSpeech(), nullptr);
  ASSERT_EQ(g.Sounds().reward.Count(), 0);  // sfx/end.wav: not in the fixture
  EXPECT_EQ(g.Sounds().yourTurn.Count(), 0);  // sfx/yourturn.wav: not in the fixture
  EXPECT_EQ(g.Sounds().item.GetFile(0), L"sfx/china/lamp.wav");
  EXPECT_EQ(g.Sounds().instructionBackwards.Count(), 1);
  EXPECT_EQ(g.Sounds().numbers.Count(), 0);
}

}  // namespace
