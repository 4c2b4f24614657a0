// What every game shows a player who cannot hear it: the sign of the phase (watch or listen
// while the items are shown, your turn while they are answered, the round's outcome), a mark at
// each answered item, and the light on the musician or animal that plays.
#include <gtest/gtest.h>

#include <string>

#include "game_fixture.h"
#include "games/orchestra.h"
#include "games/safari.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "screens/menu.h"
#include "screens_fixture.h"
#include "signs_games_fixture.h"

namespace {

using Phase = GamePhase;

// A point of the phase sign's panel that no word reaches, from its left edge: its tint tells
// the phase (while no caption covers it).
constexpr int kPanelDx = 160, kPanelY = 518;

bool CaptionShown(const CGameBase& game) {
  return game.Captions() && game.Captions()->ShownPlace().width > 0;
}

struct GameCase {
  SceneId game;
  int presentationSign;
};

class EveryGame : public ::testing::TestWithParam<GameCase> {};

// From the menu of a new profile, on the program's own data: the first round is started and
// watched, its first item answered, and the rest of the answer time let run out.
TEST_P(EveryGame, TheSignTellsWatchingFromAnsweringAndEachAnswerIsMarked) {
  if (screens_test::InstalledData().empty()) GTEST_SKIP() << "the installation data is not built";
  const GameCase c = GetParam();
  screens_test::Shell sh("cues" + std::to_string(c.game),
                         screens_test::ShellOptions{.splash = true, .installedData = true});
  CMenu* menu = signs_test::SignInNewProfile(sh, "Ida");
  ASSERT_NE(menu, nullptr);
  sh.ClickCentre(menu->GameBox(c.game));
  CGameBase* game = sh.Game();
  ASSERT_TRUE(game && game->Id() == c.game && game->Chrome());
  EXPECT_EQ(game->PhaseSign(), CGameBase::kNoSign) << "no sign before the start";

  sh.ClickCentre(game->Chrome()->startButton);
  EXPECT_EQ(game->PhaseSign(), CGameBase::kSignListen) << "the first round's instruction";
  for (int i = 0; i < 10000 && !(game->Phase() == Phase::PHASE_PRESENT && game->SequencePos() > 0);
       ++i)
    sh.Passes(1);
  ASSERT_EQ(game->Phase(), Phase::PHASE_PRESENT);
  EXPECT_EQ(game->PhaseSign(), c.presentationSign);
  EXPECT_EQ(game->Chrome()->phaseSign.GetFrame(), c.presentationSign) << "as drawn";
  // Between two spoken items the sign shows whole.
  for (int i = 0; i < 1000 && CaptionShown(*game); ++i) sh.Passes(1);
  ASSERT_EQ(game->Phase(), Phase::PHASE_PRESENT);
  const int panelX = static_cast<int>(game->Chrome()->phaseSign.x) + kPanelDx;
  const uint32_t watching = plat::ReadBackBufferPixel(panelX, kPanelY);

  for (int i = 0; i < 10000 && game->Phase() != Phase::PHASE_ANSWER; ++i) sh.Passes(1);
  ASSERT_EQ(game->Phase(), Phase::PHASE_ANSWER);
  sh.Passes(1);
  EXPECT_EQ(game->PhaseSign(), CGameBase::kSignYourTurn);
  EXPECT_EQ(game->Chrome()->phaseSign.GetFrame(), CGameBase::kSignYourTurn) << "as drawn";
  for (int i = 0; i < 1000 && CaptionShown(*game); ++i) sh.Passes(1);  // "Your turn" is said
  EXPECT_NE(plat::ReadBackBufferPixel(panelX, kPanelY), watching) << "the panel changes";

  // The first item answered right gets a tick on it (where it stands once answered), for a
  // moment.
  const CSprite* expected = game->ExpectedItem();
  ASSERT_NE(expected, nullptr);
  sh.ClickCentre(*expected);
  EXPECT_EQ(game->SequencePos(), 1) << "answered";
  EXPECT_TRUE(game->AnswerMarkShown());
  EXPECT_TRUE(game->AnswerMark().right);
  EXPECT_NEAR(game->AnswerMark().x, expected->CentreX(), 3.0f);
  EXPECT_NEAR(game->AnswerMark().y, expected->CentreY(), 3.0f);
  sh.Wait(1100);
  EXPECT_FALSE(game->AnswerMarkShown()) << "the mark goes again";

  // The time runs out: the round has failed, and the sign says so.
  for (int i = 0; i < 5000 && game->Phase() == Phase::PHASE_ANSWER; ++i) sh.Passes(1);
  ASSERT_EQ(game->Phase(), Phase::PHASE_WRONG);
  EXPECT_EQ(game->PhaseSign(), CGameBase::kSignFailed);
}

INSTANTIATE_TEST_SUITE_P(
    Games, EveryGame,
    ::testing::Values(GameCase{1, CGameBase::kSignWatch}, GameCase{2, CGameBase::kSignListen},
                      GameCase{3, CGameBase::kSignListen}, GameCase{4, CGameBase::kSignWatch},
                      GameCase{5, CGameBase::kSignWatch}, GameCase{6, CGameBase::kSignWatch},
                      GameCase{7, CGameBase::kSignWatch}, GameCase{8, CGameBase::kSignListen},
                      GameCase{9, CGameBase::kSignWatch}),
    [](const ::testing::TestParamInfo<GameCase>& info) {
      return "Game" + std::to_string(info.param.game);
    });

}  // namespace

namespace {

using game_test::GameRun;

// In the lamps game: no sign before a round is started; a wrong lamp is crossed where it
// hangs, the round's outcome stays on the sign until the next round, and a solved round says so.
TEST(GameCues, AWrongItemIsCrossedAndTheOutcomeShowsUntilTheNextRound) {
  GameRun run(game_test::Level(L"1", 2));
  game_test::ChinaProbe& g = run.game();
  EXPECT_EQ(g.PhaseSign(), CGameBase::kNoSign);
  run.PlayToAnswer();
  const int wrong = g.Sequence()[1];  // the second lamp, clicked first
  run.ClickLamp(wrong);
  EXPECT_EQ(g.Phase(), Phase::PHASE_WRONG);
  EXPECT_TRUE(g.AnswerMarkShown());
  EXPECT_FALSE(g.AnswerMark().right);
  EXPECT_EQ(g.AnswerMark().x, g.Lamp(wrong).CentreX());
  EXPECT_EQ(g.AnswerMark().y, g.Lamp(wrong).CentreY());
  EXPECT_EQ(g.PhaseSign(), CGameBase::kSignFailed);
  ASSERT_TRUE(run.Until([&] { return g.Phase() == Phase::PHASE_ROUND_END; }));
  EXPECT_EQ(g.PhaseSign(), CGameBase::kSignFailed) << "while the wrong speech plays";
  run.UntilReady();
  EXPECT_EQ(g.PhaseSign(), CGameBase::kNoSign);

  // The second round: no instruction now, the lamps are watched at once.
  run.ClickStart();
  EXPECT_EQ(g.PhaseSign(), CGameBase::kSignWatch);
  run.PlayToAnswer();
  const int first = g.Sequence()[0], second = g.Sequence()[1];  // this round's lamps
  run.ClickLamp(first);
  EXPECT_TRUE(g.AnswerMark().right);
  EXPECT_EQ(g.PhaseSign(), CGameBase::kSignYourTurn) << "one lamp to go";
  run.WaitForNextClick();
  run.ClickLamp(second);
  EXPECT_EQ(g.Phase(), Phase::PHASE_CORRECT);
  EXPECT_EQ(g.AnswerMark().x, g.Lamp(second).CentreX());
  EXPECT_EQ(g.PhaseSign(), CGameBase::kSignSolved);
  ASSERT_TRUE(run.Until([&] { return g.Phase() == Phase::PHASE_ROUND_END; }));
  EXPECT_EQ(g.PhaseSign(), CGameBase::kSignSolved) << "while the praise plays";
  run.UntilReady();
  EXPECT_FALSE(g.AnswerMarkShown()) << "a new round starts unmarked";
}

}  // namespace
