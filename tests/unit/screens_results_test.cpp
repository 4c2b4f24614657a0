// The result screen: rankings, balls, the start of the reward game and stepping through days.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "games/breakout.h"
#include "platform/testing.h"
#include "screens/result_screen.h"
#include "screens_fixture.h"
#include "settings_stats_fixture.h"

using namespace extra_screens_test;
using screens_test::Shell;
using screens_test::ShellOptions;
using Ranking = CResultScreen::Ranking;

namespace {

// Opens the result screen in a shell of its own for each case and checks what it computes and
// draws from the profile. TwoDays fills the profile with two played days; a test may then change
// single values, and only after that does Go lead to the screen, so that the rankings, the balls
// and the start button come from the finished data. Clicks and keys then drive the screen. Pixels
// are read after a pass has drawn the frame.
constexpr SceneId kMenu = 0, kBreakOut = 10, kResults = 17;
constexpr uint32_t kResultsBackground = 0xFFA0C8F0, kStar = 0xFFFFC000, kBall = 0xFF6080FF;

// The data folder is filled through the prepare hook, so the pictures whose colours the tests look
// for are there before a scene is entered.
ShellOptions WithData() {
  ShellOptions o;
  o.prepare = WriteScreensData;
  return o;
}

// Day 2 of the programme, every game played on both days; the results of day 1 and day 2.
void TwoDays(CProfile& p) {
  p.name = L"Alma";
  // Entry 0 is the day of the programme, entries 1 to 9 belong to the games. With all of them at 2
  // no game is due, which the start of the reward game needs.
  p.dayCounter = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
  // A text that can't equal today's date, so the reward still counts as not played today.
  p.rewardDate = L"-";
  // 130 points are one full 120 and one started, hence two balls.
  p.points = 130;
  CStatistics& s = p.statistics;
  // The arguments are the day from 0, the game, the number of items and whether it was backwards.
  // Day 1 ends with 5 for game 2 and 2 for game 3; day 2 with 4 + 2 = 6 for game 3 and 1 + 1 = 2
  // for game 5.
  for (int i = 0; i < 5; ++i) s.RecordCorrectItem(0, 2, 3, false);
  for (int i = 0; i < 2; ++i) s.RecordCorrectItem(0, 3, 4, false);
  s.RecordFailedRound(0, 4, 4, false);  // failed rounds do not count
  for (int i = 0; i < 4; ++i) s.RecordCorrectItem(1, 3, 5, false);
  for (int i = 0; i < 2; ++i) s.RecordCorrectItem(1, 3, 4, true);
  s.RecordCorrectItem(1, 5, 6, true);
  s.RecordCorrectItem(1, 5, 10, false);  // a round of 10 items counts like any other
}

TEST(Results, TheBallsShownAreTheBallsTheBrickGameGives) {
  // One per started 120 points, four at most: what the brick game buys with the points.
  const std::pair<int, int> table[] = {{100, 1}, {120, 1}, {121, 2}, {240, 2},
                                       {241, 3}, {480, 4}, {481, 4}, {500, 4}};
  // The values lie on both sides of each step: 120 still gives one ball and 121 two, while 481
  // would start a fifth and stays at four.
  for (auto [points, balls] : table) {
    Shell sh("results_balls", WithData());
    TwoDays(sh.Profile());
    // Replaces the 130 of TwoDays; it has to happen before Go.
    sh.Profile().points = points;
    sh.Go(kResults);
    auto* r = sh.As<CResultScreen>();
    ASSERT_NE(r, nullptr);
    // Kept in a variable because the click below leaves the result screen, after which r must not
    // be used.
    const int shown = r->Balls();
    EXPECT_EQ(shown, balls) << points;
    ASSERT_TRUE(r->StartAllowed());
    sh.ClickCentre(r->StartButton());
    auto* game = sh.As<CBreakOut>();
    ASSERT_NE(game, nullptr) << points;
    EXPECT_EQ(game->Lives(), shown) << points;
  }
}

TEST(Results, RankingsOfTheLastDayAndTheDayBefore) {
  Shell sh("results_rankings", WithData());
  TwoDays(sh.Profile());
  sh.Go(kResults);
  auto* r = sh.As<CResultScreen>();
  ASSERT_NE(r, nullptr);
  // Days count from 0 inside the screen and from 1 in the title, so index 1 is shown as day 2.
  EXPECT_EQ(r->LastDay(), 1);
  EXPECT_EQ(r->SelectedDay(), 1);
  EXPECT_EQ(r->DayTitle().Text(), Shell::T(txt::kDay) + L" 2");
  const Ranking& day = r->DayRanking();
  ASSERT_EQ(day.size(), 9u);
  // A pair is the game and its count, highest count first; forward and backward rounds are added
  // together.
  EXPECT_EQ(day[0], std::make_pair(3, 6));
  EXPECT_EQ(day[1], std::make_pair(5, 2));
  EXPECT_EQ(day[2].second, 0);
  const Ranking& better = r->ImprovementRanking();
  // Improvement is the day's count less that of the day before: game 3 has 6 - 2 = 4, game 5 has 2
  // - 0 = 2, and game 2 comes last with 0 - 5 = -5. The six games at 0 stand between them by
  // number, so game 1 is third.
  EXPECT_EQ(better[0], std::make_pair(3, 4));
  EXPECT_EQ(better[1], std::make_pair(5, 2));
  EXPECT_EQ(better[8], std::make_pair(2, -5)) << "played only the day before";

  sh.Passes(1);
  // Icons start at x 190 for the day and 420 for the improvement, with rows 80 apart from y 110;
  // adding 37 lands inside the picture.
  EXPECT_EQ(Pixel(190 + 37, 110 + 37), Rgb(IconColour(3)));
  EXPECT_EQ(Pixel(190 + 37, 190 + 37), Rgb(IconColour(5)));
  EXPECT_EQ(Pixel(420 + 37, 110 + 37), Rgb(IconColour(3)));
  EXPECT_EQ(Pixel(190 - 40 + 2 + 20, 110 + 37), Rgb(kStar)) << "left of the first icon";
  EXPECT_EQ(Pixel(420 - 40 + 2 + 20, 110 + 37), Rgb(kStar));
  EXPECT_EQ(r->Balls(), 2);
  // The balls stand in a row under the balls line and cover no picture of the rankings.
  EXPECT_EQ(Pixel(305 + 10, 509 + 2), Rgb(kBall));
  EXPECT_EQ(Pixel(329 + 10, 509 + 10), Rgb(kBall));
  // Balls are 24 apart from x 305, so a third one would begin at 353.
  EXPECT_EQ(Pixel(353 + 10, 509 + 10), Rgb(kResultsBackground)) << "two balls only";
  ASSERT_EQ(better[2].first, 1);
  // Where the balls stood before: on the third game of the most improved.
  for (auto [x, y] : {std::pair{466 + 10, 263 + 10}, {490 + 3, 265 + 15}})
    EXPECT_EQ(Pixel(x, y), Rgb(IconColour(1))) << "the third most improved game";
}

TEST(Results, SteppingDaysStaysWithinTheDaysWithResults) {
  Shell sh("results_days", WithData());
  TwoDays(sh.Profile());
  sh.Go(kResults);
  auto* r = sh.As<CResultScreen>();

  // A refused step changes nothing and makes no click sound, which tells it from an accepted one
  // below.
  sh.ClickCentre(r->DayForward());  // already the last day with results
  EXPECT_EQ(r->SelectedDay(), 1);
  EXPECT_FALSE(ClickPlaying());

  sh.ClickCentre(r->DayBack());
  EXPECT_EQ(r->SelectedDay(), 0);
  EXPECT_TRUE(ClickPlaying());
  EXPECT_EQ(r->DayTitle().Text(), Shell::T(txt::kDay) + L" 1");
  EXPECT_EQ(r->DayRanking()[0], std::make_pair(2, 5));
  EXPECT_EQ(r->ImprovementRanking()[0], std::make_pair(2, 5)) << "the first day's own values";
  // The click left the pointer on the arrow; in the corner it can't bring up a tip or hover
  // picture over the pixels read next.
  sh.Move(5, 590);
  sh.Passes(1);
  EXPECT_EQ(Pixel(190 + 37, 110 + 37), Rgb(IconColour(2)));
  // The ranking holds the first day's own counts, but the panel must not draw them as
  // improvements.
  EXPECT_EQ(Pixel(420 + 37, 110 + 37), Rgb(kResultsBackground)) << "no improvement on day 1";
  EXPECT_EQ(Pixel(420 - 40 + 2 + 20, 110 + 37), Rgb(kResultsBackground));

  sh.ClickCentre(r->DayBack());
  EXPECT_EQ(r->SelectedDay(), 0);
  EXPECT_FALSE(ClickPlaying());
  sh.ClickCentre(r->DayForward());
  EXPECT_EQ(r->SelectedDay(), 1);
}

// An arrow that leads to no further day looks faded, shows no tip and no hand; on the first day
// the most-improved panel says what it will show; figures carry their unit.
TEST(Results, TheScreenSaysWhatItShows) {
  Shell sh("results_words", WithData());
  TwoDays(sh.Profile());
  sh.Go(kResults);
  auto* r = sh.As<CResultScreen>();
  const auto centre = [](const CSprite& s) {
    return Pixel(static_cast<int>(s.CentreX()), static_cast<int>(s.CentreY()));
  };
  sh.Move(5, 590);
  sh.Passes(1);
  EXPECT_FALSE(r->CanGoForward());
  EXPECT_EQ(centre(r->DayBack()), 0x8030A0u) << "the way back is open";
  // Only a difference from the full colour is asked for, so the strength of the fading may change.
  EXPECT_NE(centre(r->DayForward()), 0x2060C0u) << "the last day: faded";
  sh.Move(static_cast<int>(r->DayForward().CentreX()), static_cast<int>(r->DayForward().CentreY()));
  EXPECT_EQ(plat::CurrentCursor(), plat::Cursor::Arrow);

  sh.ClickCentre(r->DayBack());
  sh.Move(5, 590);
  sh.Passes(1);
  EXPECT_FALSE(r->CanGoBack());
  EXPECT_NE(centre(r->DayBack()), 0x8030A0u) << "the first day: faded";
  EXPECT_EQ(centre(r->DayForward()), 0x2060C0u);
  EXPECT_EQ(r->ImprovedNote().Text(), Shell::T(txt::kImprovedFromDayTwo));
  const tooltip::Area note = r->ImprovedNote().Box();
  // Counts the pixels in the note's box that differ from the background. More than 20 proves that
  // text was drawn without tying the test to the shapes of the letters.
  int ink = 0;
  for (int y = static_cast<int>(note.top); y < static_cast<int>(note.top + note.height); ++y)
    for (int x = static_cast<int>(note.left); x < static_cast<int>(note.left + note.width); ++x)
      ink += Pixel(x, y) != Rgb(kResultsBackground);
  EXPECT_GT(ink, 20) << "the note is drawn on the first day";
}

TEST(Results, WithoutResultsDayOneShowsNothingButZeros) {
  Shell sh("results_empty", WithData());
  sh.Profile().name = L"Alma";
  sh.Go(kResults);
  auto* r = sh.As<CResultScreen>();
  EXPECT_EQ(r->SelectedDay(), 0);
  EXPECT_EQ(r->DayTitle().Text(), Shell::T(txt::kDay) + L" 1");
  for (const auto& entry : r->DayRanking()) EXPECT_EQ(entry.second, 0);
  EXPECT_EQ(r->Balls(), 0);
  EXPECT_FALSE(r->StartAllowed());
}

TEST(Results, TheRewardGameStartsOnlyAfterACompleteDayWithPoints) {
  struct Case {
    const char* what;
    std::function<void(CProfile&)> change;
    bool allowed;
  } cases[] = {
      {"complete", [](CProfile&) {}, true},
      {"no points", [](CProfile& p) { p.points = 0; }, false},
      {"reward played today", [](CProfile& p) { p.rewardDate = CProfile::TodayText(); }, false},
      {"a game due", [](CProfile& p) { p.dayCounter[6] = 1; }, false},
      {"a disabled game behind",
       [](CProfile& p) {
         // The same lag as in the case before, but a game that is switched off can't hold the
         // reward back.
         p.dayCounter[6] = 1;
         p.language.options[opt::gameEnabled(6)] = 0;
       },
       true},
  };
  for (const Case& c : cases) {
    Shell sh("results_start", WithData());
    TwoDays(sh.Profile());
    c.change(sh.Profile());
    sh.Go(kResults);
    auto* r = sh.As<CResultScreen>();
    EXPECT_EQ(r->StartAllowed(), c.allowed) << c.what;
    EXPECT_EQ(r->StartButton().IsAnimating() != 0, c.allowed) << c.what;
    // The start button joins the keyboard's group only when it may be used; the other three items
    // are there in both cases.
    EXPECT_EQ(r->ItemGroup().Count(), c.allowed ? 4 : 3) << c.what;
    EXPECT_EQ(r->StartButton().x, 800 - 130 - 10);
    // Clicked in the refused cases too: the place of the button must then do nothing.
    sh.ClickCentre(r->StartButton());
    EXPECT_EQ(sh.CurrentId(), c.allowed ? kBreakOut : kResults) << c.what;
  }
}

TEST(Results, WhenTheBrickGameCannotStartTheScreenSaysWhyAndShowsNoStartButton) {
  struct Case {
    const char* what;
    std::function<void(CProfile&)> change;
    std::wstring line;
  } cases[] = {
      {"played today", [](CProfile& p) { p.rewardDate = CProfile::TodayText(); }, L"T259"},
      {"a game due", [](CProfile& p) { p.dayCounter[6] = 1; }, L"T260"},
      {"the day after the plan's end",
       [](CProfile& p) {
         // Day 15 of 15 is played everywhere and the last play date is not today's text, so the
         // plan ended on an earlier day.
         p.programmeDays = 15;
         p.dayCounter.fill(15);
         p.lastPlayDate = L"an earlier date";
       },
       L"T269"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Shell sh("results_why", WithData());
    TwoDays(sh.Profile());
    c.change(sh.Profile());
    sh.Go(kResults);
    auto* r = sh.As<CResultScreen>();
    EXPECT_FALSE(r->StartAllowed());
    EXPECT_EQ(r->BallsLine().Text(), c.line);
    // The 130 points would give two balls, but none may be announced for a game that can't be
    // started.
    EXPECT_EQ(r->Balls(), 0) << "no balls promised";
    sh.Passes(1);
    const CSprite& start = r->StartButton();
    EXPECT_EQ(plat::ReadBackBufferPixel(static_cast<int>(start.CentreX()),
                                        static_cast<int>(start.CentreY())),
              kResultsBackground)
        << "no start button";
  }
}

TEST(Results, StopAndEscapeLeadToTheMenu) {
  for (bool escape : {false, true}) {
    Shell sh("results_leave", WithData());
    TwoDays(sh.Profile());
    sh.Go(kResults);
    if (escape) {
      sh.Key(plat::Key::Escape);
    } else {
      sh.ClickCentre(sh.As<CResultScreen>()->StopButton());
    }
    EXPECT_EQ(sh.CurrentId(), kMenu) << escape;
  }
}

TEST(Results, TheKeyboardStepsADayBack) {
  Shell sh("results_keys", WithData());
  TwoDays(sh.Profile());
  sh.Go(kResults);
  // The first press lands on the stop button, so the arrow back needs a second one.
  sh.Key(plat::Key::Space);
  sh.Key(plat::Key::Space);  // stop, then the day before
  sh.Key(plat::Key::Enter);
  EXPECT_EQ(sh.As<CResultScreen>()->SelectedDay(), 0);
}

}  // namespace
