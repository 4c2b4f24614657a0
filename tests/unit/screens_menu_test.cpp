// The main menu and the day programme on prepared profiles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/dialogs.h"
#include "media/text_file.h"
#include "platform/testing.h"
#include "profile/date_text.h"
#include "screens/menu.h"
#include "screens_fixture.h"

using screens_test::Shell;
using screens_test::ShellOptions;

namespace {

constexpr SceneId kMenu = 0, kLogin = 11;

// Programme day `day`, begun today, with the day counters of games 1 to 9; a game at the day
// was played for it (it recorded a result on that day).
void Prepare(CProfile& p, int day, std::array<int, 9> played) {
  p.name = L"Alma";
  p.dayCounter[0] = day;
  for (int g = 1; g <= 9; ++g) {
    p.dayCounter[static_cast<size_t>(g)] = played[g - 1];
    // Results are recorded from index 0, so day 3 goes to index 2. Day 0 would give -1, which the
    // test for day >= 1 keeps out.
    if (day >= 1 && played[g - 1] == day) p.statistics.RecordCorrectItem(day - 1, g, 3, false);
  }
  // Today's date makes the day one already begun. The dash equals no date, so the reward game
  // counts as not yet played today.
  p.lastPlayDate = CProfile::TodayText();
  p.rewardDate = L"-";
}

// Counts only the dialogs reported with the kind "answer" while act runs; those of other kinds
// pass uncounted.
int Questions(Shell& sh, const std::function<void()>& act) {
  int asked = 0;
  dialogs::SetDialogObserver([&](const std::string& kind, const std::string&) {
    if (kind == "answer") ++asked;
  });
  act();
  // The observer holds a reference to the local counter, so it must be gone before the function
  // returns.
  dialogs::SetDialogObserver(nullptr);
  (void)sh;
  return asked;
}

TEST(Menu, DayThreeWithTwoGamesPlayed) {
  // A Yes changes the counters, the scene and the saved profile, so each answer gets a shell of
  // its own.
  for (bool yes : {false, true}) {
    Shell sh("menu_day3");
    Prepare(sh.Profile(), 3, {3, 3, 2, 2, 2, 2, 2, 2, 2});
    sh.Go(kMenu);
    CMenu* menu = sh.As<CMenu>();
    ASSERT_NE(menu, nullptr);
    for (int g = 1; g <= 9; ++g) EXPECT_EQ(menu->BoxFrame(g), g <= 2 ? 1 : 0) << g;
    EXPECT_FALSE(menu->DayDone());

    sh.ClickCentre(menu->GameBox(1));  // played today: ignored
    EXPECT_EQ(sh.CurrentId(), kMenu);

    // The answer has to be waiting before the click, because the question is put and answered
    // within it.
    dialogs::QueueYesNoAnswer(yes);
    EXPECT_EQ(Questions(sh, [&] { sh.ClickCentre(menu->StopButton()); }), 1);
    // After a No nothing moves, so game 5 is still at 2. After a Yes the seven games left behind
    // are raised to 3, level with the two that were played.
    if (!yes) {
      EXPECT_EQ(sh.CurrentId(), kMenu);
      EXPECT_EQ(sh.Profile().dayCounter[5], 2);
      continue;
    }
    EXPECT_EQ(sh.CurrentId(), kLogin);
    CProfile& p = sh.Profile();
    for (int g = 1; g <= 9; ++g) EXPECT_EQ(p.dayCounter[static_cast<size_t>(g)], 3) << g;
    // With the counters emptied first, the 3 found for game 7 can only come from the stored
    // profile.
    p.dayCounter.fill(0);
    p.LoadProfile(true, false, false);  // the ended day was saved
    EXPECT_EQ(p.dayCounter[7], 3);
  }
}

TEST(Menu, NothingPlayedTodayEndsWithoutAQuestionAndUsesNothingUp) {
  Shell sh("menu_nothing");
  Prepare(sh.Profile(), 3, {2, 2, 2, 2, 2, 2, 2, 2, 2});
  sh.Go(kMenu);
  EXPECT_EQ(Questions(sh, [&] { sh.Key(plat::Key::Escape); }), 0);
  EXPECT_EQ(sh.CurrentId(), kLogin);
  CProfile& p = sh.Profile();
  // A date other than today's makes StartDay see a new day. No game had reached 3, so day 3 is not
  // used up and stays; with some games played the day moves on, as from 5 to 6 in the plan cases
  // further down.
  p.lastPlayDate = L"an earlier date";
  p.StartDay();
  EXPECT_EQ(p.dayCounter[0], 3) << "the next sign-in is day 3 again";
}

TEST(Menu, ADisabledGameIsNeverDueAndDoesNotHoldTheDayBack) {
  Shell sh("menu_disabled");
  // Game 5 is the only one behind, and it is switched off below. Its box then shows frame 1 like a
  // played game, and DayDone passes over it.
  Prepare(sh.Profile(), 3, {3, 3, 3, 3, 2, 3, 3, 3, 3});
  sh.Profile().language.options[opt::gameEnabled(5)] = 0;
  // The stop button is switched off here too, yet the group still counts 11 items, because a done
  // day brings the button back.
  sh.Profile().language.options[opt::useStop] = 0;
  sh.Go(kMenu);
  CMenu* menu = sh.As<CMenu>();
  EXPECT_EQ(menu->BoxFrame(5), 1);
  EXPECT_TRUE(menu->DayDone());
  EXPECT_EQ(menu->ItemGroup().Count(), 11);  // nine games, the reward box, the stop button
  sh.ClickCentre(menu->GameBox(5));
  EXPECT_EQ(sh.CurrentId(), kMenu);
  sh.ClickCentre(menu->RewardBox());
  EXPECT_EQ(sh.CurrentId(), 17);
}

TEST(Menu, ADoneDayOffersTheStopButtonAndLeavesTheSettingAsItWas) {
  Shell sh("menu_stop_setting");
  Prepare(sh.Profile(), 3, {3, 3, 3, 3, 3, 3, 3, 3, 3});
  sh.Profile().language.options[opt::useStop] = 0;  // a carer took the stop button away
  sh.Go(kMenu);
  CMenu* menu = sh.As<CMenu>();
  ASSERT_TRUE(menu->DayDone());
  // One pass draws the menu, so that there is a picture to read the pixel from. The mask then
  // drops the alpha byte and leaves the colour alone.
  sh.Passes(1);
  const CSprite& stop = menu->StopButton();
  EXPECT_EQ(plat::ReadBackBufferPixel(static_cast<int>(stop.CentreX()),
                                      static_cast<int>(stop.y + stop.height / 2)) & 0xFFFFFFu,
            0xFF0000u)
      << "the stop button is shown";
  sh.Key(plat::Key::F1);  // the settings, which save the options when they are left
  sh.Key(plat::Key::Escape);
  ASSERT_EQ(sh.CurrentId(), kMenu);
  EXPECT_EQ(sh.Profile().language.options[opt::useStop], 0);
  std::vector<std::wstring> stored;
  ASSERT_TRUE(ReadAllLines(plat::FromUtf8(sh.ProfileFolder() + "Alma.opt"), stored));
  // The file holds one option per line in index order, so the option's index is also its line. The
  // size is checked first to keep the lookup in range.
  ASSERT_GT(stored.size(), static_cast<size_t>(opt::useStop));
  EXPECT_EQ(stored[opt::useStop], L"0") << "the stop button's switch is stored off";
  // The scene was left and entered again since the first lookup, so the menu is asked for anew
  // instead of using the old pointer.
  sh.ClickCentre(sh.As<CMenu>()->StopButton());
  EXPECT_EQ(sh.CurrentId(), kLogin) << "and the shown stop button ends the day";
}

TEST(Menu, TheRewardBoxWaitsForTheRewardGameOfToday) {
  // All nine games are at day 4 in both rounds, so the reward date alone decides. Today's date
  // turns DayDone false and the box ignores the click; otherwise the click leads on.
  for (bool playedToday : {true, false}) {
    Shell sh("menu_reward");
    Prepare(sh.Profile(), 4, {4, 4, 4, 4, 4, 4, 4, 4, 4});
    if (playedToday) sh.Profile().rewardDate = CProfile::TodayText();
    sh.Go(kMenu);
    CMenu* menu = sh.As<CMenu>();
    EXPECT_EQ(menu->DayDone(), !playedToday);
    EXPECT_FALSE(menu->RewardBox().IsAnimating()) << "day 4 is no week's end";
    sh.ClickCentre(menu->RewardBox());
    EXPECT_EQ(sh.CurrentId(), playedToday ? kMenu : 17);
  }
}

TEST(Menu, TheRewardBoxAnimatesAtTheEndOfEachWeek) {
  // A programme week is five days, so these are the days that end one; day 4 in the test above is
  // the counterpart that stays still.
  for (int day : {5, 10, 15, 20, 25}) {
    Shell sh("menu_week");
    std::array<int, 9> played;
    played.fill(day);
    Prepare(sh.Profile(), day, played);
    sh.Go(kMenu);
    EXPECT_TRUE(sh.As<CMenu>()->DayDone()) << day;
    EXPECT_TRUE(sh.As<CMenu>()->RewardBox().IsAnimating()) << day;
  }
}

TEST(Menu, AfterTheLastDayNothingIsDueAndTheInformationLineSaysSo) {
  Shell sh("menu_last", ShellOptions{.debug = true});
  std::array<int, 9> played;
  played.fill(25);
  Prepare(sh.Profile(), 25, played);
  sh.Go(kMenu);
  CMenu* menu = sh.As<CMenu>();
  for (int g = 1; g <= 9; ++g) EXPECT_EQ(menu->BoxFrame(g), 1) << g;
  EXPECT_FALSE(menu->InfoDisplay());
  // The information line starts hidden and the key shows it, in a shell with debug on.
  sh.Key(plat::Key::I);
  EXPECT_TRUE(menu->InfoDisplay());
  EXPECT_EQ(menu->InfoLine().Text(), L"Systemdag 25 ( SLUT )");
  EXPECT_EQ(menu->GameBox(4).Text(), L"Dag 25");
}

TEST(Menu, GamesAndKeysLeadOn) {
  struct Case {
    plat::Key key;  // None: click the box of game 3
    bool debug;
    SceneId next;
  };
  // F2 appears twice to show that the debug switch decides: without it the key leaves the menu
  // where it is, with it the key leads to scene 10.
  for (const Case c : {Case{plat::Key::None, false, 3}, Case{plat::Key::F1, false, 15},
                       Case{plat::Key::F2, false, kMenu}, Case{plat::Key::F2, true, 10},
                       Case{plat::Key::F3, true, 17}}) {
    Shell sh("menu_keys", ShellOptions{.debug = c.debug});
    Prepare(sh.Profile(), 2, {1, 1, 1, 1, 1, 1, 1, 1, 1});
    sh.Go(kMenu);
    CMenu* menu = sh.As<CMenu>();
    if (c.key == plat::Key::None)
      sh.ClickCentre(menu->GameBox(3));
    else
      sh.Key(c.key);
    EXPECT_EQ(sh.CurrentId(), c.next) << plat::KeyNumber(c.key);
  }
}

TEST(Menu, DebugKeysStepTheCounterUnderThePointerOrTheDay) {
  Shell sh("menu_debug", ShellOptions{.debug = true});
  Prepare(sh.Profile(), 3, {2, 2, 2, 2, 2, 2, 2, 2, 2});
  sh.Go(kMenu);
  CMenu* menu = sh.As<CMenu>();
  const CSprite& box = menu->GameBox(9);
  // The key steps whatever lies under the pointer, so the pointer has to rest on the box first.
  // Frame 2 is the due box with the pointer on it, where frame 0 is the due box without.
  sh.Move(static_cast<int>(box.CentreX()), static_cast<int>(box.CentreY()));
  EXPECT_EQ(menu->BoxFrame(9), 2) << "due and under the pointer";
  sh.Key(plat::Key::KeypadPlus);
  EXPECT_EQ(sh.Profile().dayCounter[9], 3);
  EXPECT_EQ(box.Text(), L"Dag 3");
  sh.Move(5, 590);  // over nothing: the programme day
  sh.Key(plat::Key::KeypadMinus);
  // Stepping the day also dates it: going from 3 to 2 writes today's date into dayDates[2].
  EXPECT_EQ(sh.Profile().dayCounter[0], 2);
  EXPECT_EQ(sh.Profile().dayDates[2], CProfile::TodayText());
  // The day runs in a ring from 0 to 25, so one step down from 0 gives 25 and one step up from 25
  // gives 0.
  sh.Profile().dayCounter[0] = 0;
  sh.Key(plat::Key::KeypadMinus);  // below 0 it comes round to 25
  EXPECT_EQ(sh.Profile().dayCounter[0], 25);
  sh.Key(plat::Key::KeypadPlus);
  EXPECT_EQ(sh.Profile().dayCounter[0], 0);
}

// The line of the day counts the enabled games; a done day brings a large invitation that leads
// to the results as the reward box does.
TEST(Menu, TheDayLineSaysWhereThePlayerIsAndADoneDayInvitesToTheReward) {
  // The pictures have to be in the data folder before the shell loads it, so this is handed over
  // as the prepare step.
  const auto invitation = [](const DataFolder& d) {
    for (const char* frame : {"gfx/menu/invitation0.png", "gfx/menu/invitation1.png"})
      ASSERT_TRUE(media_test::WriteSolidPng((d.Root() / frame).string(), 660, 196, 0xFFFFF0C0));
  };
  {
    Shell sh("menu_dayline", ShellOptions{.prepare = invitation});
    Prepare(sh.Profile(), 7, {7, 7, 7, 6, 6, 6, 6, 6, 6});
    sh.Profile().language.options[opt::gameEnabled(9)] = 0;
    sh.Go(kMenu);
    CMenu* menu = sh.As<CMenu>();
    // Texts appear as their keys with the numbers between them: T185, 7, T186, 25 is day 7 of 25,
    // and 3, T186, 8 is three games of eight, since game 9 is switched off.
    EXPECT_EQ(menu->DayLine().Text(), L"T1857T18625   \u00B7   3T1868T188");
    EXPECT_GE(menu->DayLine().textHeight, 16);
    EXPECT_FALSE(menu->DayDone());
    EXPECT_TRUE(menu->InvitationLines().empty());
    sh.ClickCentre(menu->GameBox(5));  // where the invitation would be: the game, due
    EXPECT_EQ(sh.CurrentId(), 5);
  }
  Shell sh("menu_invitation", ShellOptions{.prepare = invitation});
  Prepare(sh.Profile(), 7, {7, 7, 7, 7, 7, 7, 7, 7, 7});
  sh.Go(kMenu);
  CMenu* menu = sh.As<CMenu>();
  EXPECT_EQ(menu->DayLine().Text(), L"T1857T18625   \u00B7   9T1869T188");
  ASSERT_TRUE(menu->DayDone());
  EXPECT_EQ(menu->InvitationLines(), (std::vector<std::wstring>{L"T189", L"T190"}));
  const CSprite& box = menu->GameBox(5);
  // Box 5 lies beneath the invitation, so pointing at the box's centre must light up the
  // invitation instead.
  sh.Move(static_cast<int>(box.CentreX()), static_cast<int>(box.CentreY()));
  EXPECT_EQ(menu->Invitation().hover, 1) << "it lies over the played games";
  sh.ClickCentre(menu->Invitation());
  EXPECT_EQ(sh.CurrentId(), 17);
}

// The states a profile reaches over a plan, against the menu's line and what it offers. Today
// is 10 January 2027; a 15-day plan.
TEST(Menu, TheLineAndTheOffersFollowThePlan) {
  // A fixed date lets the cases use literal dates before and after today. It applies beyond this
  // test's shells, which is why the source is taken away again at the end.
  SetTodaySource([] { return std::wstring(L"2027-01-10"); });
  struct Case {
    const char* what;
    std::function<void(CProfile&)> state;  // after Prepare(p, 7, all at 7)
    std::wstring line;
    std::vector<int> due;
    bool reward, complete;
  };
  const auto counters = [](CProfile& p, int day, std::array<int, 9> played) {
    Prepare(p, day, played);
  };
  const std::wstring sep = L"   \u00B7   ";
  // Each state first sets day and counters through the helper and then bends single fields. Where
  // it calls StartDay, the date fields are set before that call, because StartDay decides from
  // them.
  const Case cases[] = {
      {"a game put back, brought level without being played",
       [&](CProfile& p) {
         counters(p, 7, {7, 7, 7, 6, 6, 6, 6, 6, 6});
         // Only games 1 to 3 got a result from Prepare. Game 4 is now neither played nor due, so
         // the line counts 3 of 8: the three played and the five still due.
         p.dayCounter[4] = 7;  // level with the others, no result on day 7
       },
       L"T1857T18615" + sep + L"3T1868T188", {5, 6, 7, 8, 9}, false, false},
      {"the day after an unfinished day",
       [&](CProfile& p) {
         counters(p, 5, {5, 5, 5, 4, 4, 4, 4, 4, 4});
         p.lastPlayDate = L"2027-01-09";
         // Yesterday's day 5 was partly played, so it is used up and the day becomes 6. All nine
         // games are due again, and the 6 before T248 counts those still at 4, behind day 5.
         p.StartDay();  // as the sign-in does
       },
       L"T1856T18615" + sep + L"0T1869T188" + sep + L"6T248", {1, 2, 3, 4, 5, 6, 7, 8, 9}, false,
       false},
      {"... and its six games played today, for that day",
       [&](CProfile& p) {
         counters(p, 5, {5, 5, 5, 4, 4, 4, 4, 4, 4});
         p.lastPlayDate = L"2027-01-09";
         p.StartDay();
         // At 5 the six games have caught up with day 5, so the last part of the line goes. They
         // are still below day 6 and stay due.
         for (size_t g = 4; g <= 9; ++g) p.dayCounter[g] = 5;
       },
       L"T1856T18615" + sep + L"0T1869T188", {1, 2, 3, 4, 5, 6, 7, 8, 9}, false, false},
      {"day 0 on the date of its last save",
       [&](CProfile& p) {
         counters(p, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0});
         // Day 0 moves on to day 1 even though the last date is today's.
         p.StartDay();
       },
       L"T1851T18615" + sep + L"0T1869T188", {1, 2, 3, 4, 5, 6, 7, 8, 9}, false, false},
      {"the clock put back a day",
       [&](CProfile& p) {
         counters(p, 6, {6, 5, 5, 5, 5, 5, 5, 5, 5});
         // Day 6 is dated tomorrow as seen from the fixed today. StartDay keeps day 6 all the
         // same, and game 1 stays played.
         p.lastPlayDate = p.dayDates[6] = L"2027-01-11";
         p.StartDay();
       },
       L"T1856T18615" + sep + L"1T1869T188", {2, 3, 4, 5, 6, 7, 8, 9}, false, false},
      {"the last day's games all played today",
       [&](CProfile& p) { counters(p, 15, {15, 15, 15, 15, 15, 15, 15, 15, 15}); },
       L"T24315T18615T244", {}, true, true},
      {"the day after the plan",
       [&](CProfile& p) {
         counters(p, 15, {15, 15, 15, 15, 15, 15, 15, 15, 15});
         // The counters equal those of the case before; only the earlier date differs. The plan is
         // complete in both, but the reward is no longer offered.
         p.lastPlayDate = L"2027-01-09";
         p.StartDay();
       },
       L"T24315T18615T244", {}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Shell sh("menu_plan");
    // The plan's length is set before the state runs, so that StartDay already works with 15 days.
    sh.Profile().programmeDays = 15;
    c.state(sh.Profile());
    sh.Go(kMenu);
    CMenu* menu = sh.As<CMenu>();
    EXPECT_EQ(menu->DayLine().Text(), c.line);
    std::vector<int> due;
    for (int g = 1; g <= 9; ++g) {
      if (menu->IsDue(g)) due.push_back(g);
      EXPECT_EQ(menu->BoxFrame(g), menu->IsDue(g) ? 0 : 1) << g;
    }
    EXPECT_EQ(due, c.due);
    EXPECT_EQ(menu->DayDone(), c.reward);
    EXPECT_EQ(menu->Complete(), c.complete);
    // Only the last case is complete without a reward, so the two clicks run for that one alone.
    if (c.complete && !c.reward) {
      sh.ClickCentre(menu->RewardBox());
      EXPECT_EQ(sh.CurrentId(), kMenu) << "no reward box after the plan";
      sh.ClickCentre(menu->ProgressButton());
      EXPECT_EQ(sh.CurrentId(), 16);
    }
  }
  SetTodaySource({});
}

TEST(Menu, APlayedGameIsMarked) {
  Shell sh("menu_played");
  Prepare(sh.Profile(), 3, {3, 3, 2, 2, 2, 2, 2, 2, 2});
  // Set after Prepare, so no result is recorded for game 3. Played goes by the recorded result and
  // not by the counter, and stays false for it.
  sh.Profile().dayCounter[3] = 3;  // brought level, not played
  sh.Go(kMenu);
  CMenu* menu = sh.As<CMenu>();
  for (int g = 1; g <= 9; ++g) EXPECT_EQ(menu->Played(g), g <= 2) << g;
}

TEST(Menu, TheMenuMusicPlaysOnTheFirstVisitOnly) {
  Shell sh("menu_music");
  Prepare(sh.Profile(), 2, {1, 1, 1, 1, 1, 1, 1, 1, 1});
  // The flag must be up beforehand, or finding it at 0 after the visit would prove nothing.
  ASSERT_EQ(sh.Profile().language.options[opt::menuMusicPending], 1);
  sh.Go(kMenu);
  EXPECT_EQ(sh.Profile().language.options[opt::menuMusicPending], 0);
}

}  // namespace
