// The settings hub and the game selection, driven through the real frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/dialogs.h"
#include "media/text_file.h"
#include "platform/testing.h"
#include "profile/profile_files.h"
#include "screens/select_game.h"
#include "screens/settings.h"
#include "screens/stat_export.h"
#include "screens_fixture.h"
#include "settings_stats_fixture.h"
#include "tool_tip_check.h"

using namespace extra_screens_test;
using screens_test::Shell;
using screens_test::ShellOptions;

namespace {

// Drives the settings hub and the game selection with clicks and keys, then checks the profile in
// memory, the files it leaves on disk and the pixels on screen. Each test builds its own shell and
// names the profile, since the name decides which files are written. ButtonX and ButtonY turn a
// button's number into the point to click, and OptionsFile reads back the saved switches.
// Questions are answered through a queue that has to be filled before the click that asks. The
// last test goes through the introductions of four screens.
constexpr SceneId kMenu = 0, kSettings = 15, kStats = 16, kResults = 17, kSelectGame = 18;

ShellOptions WithData() {
  ShellOptions o;
  o.prepare = [](const DataFolder& d) {
    WriteScreensData(d);
    // Saving writes Alma's files here and the tests read them back, so the folder has to exist.
    std::filesystem::create_directories(d.Root() / "profiles");
  };
  return o;
}

// Button i stands in place i, but the spoken words', which follows the new programme's.
int Place(int i) { return i < CMainSettingsMenu::kShowWords ? i : i + 1; }
// Gives the middle of a button, 30 in from its corner. The spoken words' button is number 14 but
// stands in place 15, so its middle is at x 40 + 80 * 5 = 440 and y 40 + 102 = 142.
int ButtonX(int i) { return 40 + 80 * (Place(i) % 10); }
int ButtonY(int i) { return 40 + 102 * (Place(i) / 10); }  // the rows apart for the words
// The buttons that switch an option.
constexpr int kSwitches[] = {3, 4, 5, 6, 7, 8, 9, 10, CMainSettingsMenu::kShowWords};

// The stored switches as the options file holds them.
std::vector<std::string> OptionsFile(const Shell& sh, const std::string& name) {
  std::vector<std::string> lines;
  std::string bytes = sh.Data().ReadBytes("profiles/" + name + ".opt");
  // The byte order mark would otherwise stick to the first line, and a comparison of that line
  // with "1" would fail.
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
  size_t start = 0;
  // Only text closed by a line end becomes a line; a rest after the last one is dropped. An empty
  // file gives no lines.
  for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(bytes.substr(start, end - start));
  return lines;
}

// A plan of 15 days played to its end: each game at 4 items (game 2 backwards), the brick
// game's best day 50, results on every day, 700 points.
void FinishedPlan(CProfile& p) {
  p.name = L"Alma";
  p.programmeDays = 15;
  // Sets the programme's day and the nine games alike, which makes the plan complete.
  p.dayCounter.fill(15);
  p.itemCount.fill(4);
  p.direction[2] = 1;
  p.points = 700;
  // Scores count days from 0, so this is day 15; the dates below count from 1.
  p.rewardScores[14] = 50;
  p.lastPlayDate = L"2027-01-25";
  p.dayDates[1] = L"2027-01-04";
  for (int d = 0; d < 15; ++d)
    for (int g = 1; g <= 9; ++g) p.statistics.RecordCorrectItem(d, g, 4, false);
  // Saved at once, because the test compares these very files with the kept copies. A failing
  // ASSERT leaves only this helper, not the test that called it.
  ASSERT_EQ(p.SaveProfile(true, true, true), 1);
}

TEST(Settings, ANewProgrammeBeginsAtDayOneWithTheLevelsReachedAndKeepsTheFinishedOne) {
  for (bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    Shell sh("settings_new_programme", WithData());
    FinishedPlan(sh.Profile());
    // Read before the click, since a new programme writes these files anew.
    const std::string sta = sh.Data().ReadBytes("profiles/Alma.sta");
    const std::string pro = sh.Data().ReadBytes("profiles/Alma.pro");
    sh.Go(kSettings);
    auto* s = sh.As<CMainSettingsMenu>();
    std::vector<std::wstring> asked;
    dialogs::WatchQuestionTexts([&](const std::wstring& text) { asked.push_back(text); });
    // Has to be queued before the click, because the question is asked and answered while the
    // click is handled.
    dialogs::QueueYesNoAnswer(yes);
    sh.ClickCentre(s->NewProgrammeButton());
    // The watcher holds a reference to asked, which ends with this turn of the loop, so it is
    // taken off here.
    dialogs::WatchQuestionTexts({});
    ASSERT_GE(asked.size(), 1u);
    EXPECT_EQ(asked[0], Shell::T(txt::kNewProgrammeQuestion) + L"\n\nAlma");
    CProfile& p = sh.Profile();
    const auto kept = [&](const char* ending) {
      return sh.Data().ReadBytes(std::string("profiles/Alma.programme1") + ending + ".kept");
    };
    if (!yes) {
      EXPECT_EQ(p.dayCounter[0], 15);
      // No copy was made, so reading it gives nothing.
      EXPECT_EQ(kept(".pro"), "");
      continue;
    }
    EXPECT_EQ(asked.size(), 2u) << "and a message that it began";
    EXPECT_EQ(kept(".pro"), pro) << "the finished programme, as it was";
    EXPECT_EQ(kept(".sta"), sta);
    EXPECT_NE(kept(".opt"), "");
    // The new plan: day 1 today, same length, levels and points; days, scores, results anew.
    p.ResetProfile(true, true, true);
    // The reset and the load make sure that the values checked below come from the disk and not
    // from memory. The name is set again so that the load finds Alma's files.
    p.name = L"Alma";
    ASSERT_EQ(p.LoadProfile(true, true, true), 1);
    EXPECT_EQ(p.dayCounter[0], 1);
    for (int g = 1; g <= 9; ++g) {
      EXPECT_EQ(p.dayCounter[static_cast<size_t>(g)], 0);
      EXPECT_EQ(p.itemCount[static_cast<size_t>(g)], 4);
    }
    EXPECT_EQ(p.direction[2], 1);
    EXPECT_EQ(p.programmeDays, 15);
    EXPECT_EQ(p.points, 700);
    // Day 15 had 50 in the finished plan.
    EXPECT_EQ(p.rewardScores[14], 0);
    EXPECT_EQ(p.dayDates[1], CProfile::TodayText());
    // Day 1, game 1, 4 items: FinishedPlan recorded one here, so a 0 shows that the results were
    // cleared.
    EXPECT_EQ(p.statistics.correctForward[0][1][4], 0);
    EXPECT_FALSE(p.ProgrammeComplete());
    // Nothing else lies in the profile folder that the login would take for a profile.
    EXPECT_EQ(ProfileNamesIn(p.profileFolder), std::vector<std::wstring>{L"Alma"});
    // The statistics export reads the finished programme after the present one.
    const std::wstring csv = plat::FromUtf8(sh.ProfileFolder() + "results.csv");
    ASSERT_TRUE(stat_export::WriteResultsCsv(p, csv));
    std::vector<std::wstring> rows;
    ASSERT_TRUE(ReadAllLines(csv, rows));
    // The heading of the finished programme carries its number and its first and last dates, as
    // FinishedPlan set them.
    const auto at = std::find(rows.begin(), rows.end(),
                              L"T377,1,2027-01-04,2027-01-25");
    ASSERT_NE(at, rows.end());
    EXPECT_EQ(at - rows.begin(), 2) << "the new programme has no rows yet";
    EXPECT_EQ(*(at + 2), L"1,T358,4,T35,1,0,4");
    // One row for each record of FinishedPlan, 15 days of 9 games, so 135. The commas around T35
    // matter: without them T358 would match as well.
    EXPECT_EQ(std::count_if(at, rows.end(), [](const std::wstring& r) {
                return r.find(L",T35,") != std::wstring::npos;
              }),
              15 * 9);
  }
}

TEST(Settings, ButtonsStandInTwoRowsAndHoverShowsTheirTips) {
  Shell sh("settings_tips", WithData());
  sh.Profile().name = L"Alma";
  sh.Go(kSettings);
  auto* s = sh.As<CMainSettingsMenu>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Button(9).x, 730);
  EXPECT_EQ(s->Button(9).y, 10);
  EXPECT_EQ(s->Button(13).x, 250);
  EXPECT_EQ(s->Button(13).y, 112);
  EXPECT_EQ(s->NewProgrammeButton().x, 330);
  EXPECT_EQ(s->NewProgrammeButton().y, 112);
  EXPECT_EQ(s->Button(CMainSettingsMenu::kShowWords).x, 410);
  EXPECT_EQ(s->Button(CMainSettingsMenu::kShowWords).y, 112);
  // Ten places in the top row and six in the second, the new programme's button among them.
  EXPECT_EQ(s->ItemGroup().Count(), 16);

  sh.Move(ButtonX(3), ButtonY(3));
  sh.Passes(1);
  const CSprite& b = s->Button(3);
  EXPECT_EQ(b.Text(), Shell::T(txt::kTipMenuMusic));
  // Under its button, between the others: row 2 stands under buttons 0 to 5 only.
  std::vector<tooltip::Area> others = {tooltip::HitArea(s->NewProgrammeButton())};
  for (int i = 0; i < CMainSettingsMenu::kButtons; ++i)
    if (i != 3) others.push_back(tooltip::HitArea(s->Button(i)));
  tip_test::ExpectToolTipBeside(b, tooltip::HitArea(b), others, 100);
  const tooltip::Area box = tooltip::BoxOf(b);
  // Two pixels inside the corner of the tip, where its fill shows and not its words.
  const int x = static_cast<int>(box.left) + 2, y = static_cast<int>(box.top) + 2;
  EXPECT_EQ(Pixel(x, y), Rgb(kTipFill)) << "the tip's box";
  // Away from the buttons the tip has to go; the same pixel is read again after the next pass.
  sh.Move(400, 400);
  sh.Passes(1);
  EXPECT_NE(Pixel(x, y), Rgb(kTipFill));
  // A button of the top row with none under it has its tip right under it.
  sh.Move(ButtonX(6), ButtonY(6));
  others = {tooltip::HitArea(s->NewProgrammeButton())};
  for (int i = 0; i < CMainSettingsMenu::kButtons; ++i)
    if (i != 6) others.push_back(tooltip::HitArea(s->Button(i)));
  tip_test::ExpectToolTipBeside(s->Button(6), tooltip::HitArea(s->Button(6)), others);
}

TEST(Settings, TogglesShowOffMarksAndResetRestoresTheDefaults) {
  Shell sh("settings_toggle", WithData());
  CProfile& p = sh.Profile();
  p.name = L"Alma";
  sh.Go(kSettings);
  sh.Passes(1);
  // Only show-correct is off by default.
  for (int i : kSwitches)
    EXPECT_EQ(Pixel(ButtonX(i), ButtonY(i)), Rgb(i == 8 ? kOffMarkColour : kButtonColour)) << i;

  // Stop, praise and spoken words off, show-correct on.
  for (int i : {7, 5, 8, 14}) sh.Click(ButtonX(i), ButtonY(i));
  // Buttons 7, 5, 8 and 14 switch these four in this order. A button's number is not the number of
  // its option.
  EXPECT_EQ(p.language.options[opt::useStop], 0);
  EXPECT_EQ(p.language.options[opt::rewardSpeech], 0);
  EXPECT_EQ(p.language.options[opt::showCorrect], 1);
  EXPECT_EQ(p.language.options[opt::showWords], 0);
  EXPECT_TRUE(ClickPlaying());
  sh.Passes(1);
  for (int i : kSwitches) {
    // Show-correct, button 8, was just switched on, so its mark is gone while the other three have
    // theirs.
    const bool off = i == 7 || i == 5 || i == 14;
    EXPECT_EQ(Pixel(ButtonX(i), ButtonY(i)), Rgb(off ? kOffMarkColour : kButtonColour)) << i;
  }

  p.language.options[opt::pianoHelp] = 7;  // any value but 0 is on, and switches to 0
  sh.Click(ButtonX(9), ButtonY(9));
  EXPECT_EQ(p.language.options[opt::pianoHelp], 0);

  sh.Click(ButtonX(13), ButtonY(13));
  // Covers the options without a button too. The 7 given to the piano help earlier went to 0 with
  // the click and comes back as 1.
  for (int i = 0; i < opt::count; ++i)
    EXPECT_EQ(p.language.options[static_cast<size_t>(i)], i == opt::showCorrect ? 0 : 1) << i;
  sh.Passes(1);
  for (int i : kSwitches)
    EXPECT_EQ(Pixel(ButtonX(i), ButtonY(i)), Rgb(i == 8 ? kOffMarkColour : kButtonColour)) << i;
}

TEST(Settings, ResetTakesGamesBackLevelAndKeepsTheMenuMusicDone) {
  Shell sh("settings_reset_games", WithData());
  CProfile& p = sh.Profile();
  p.name = L"Alma";
  // Game 4 stopped at day 2 while it was out; game 8 takes part and is one day behind.
  p.dayCounter = {6, 6, 6, 6, 2, 6, 6, 6, 5, 6};
  p.language.options[opt::gameEnabled(4)] = 0;
  p.language.options[opt::menuMusicPending] = 0;
  sh.Go(kSettings);
  sh.Click(ButtonX(13), ButtonY(13));
  EXPECT_EQ(p.language.options[opt::gameEnabled(4)], 1);
  // Raised from 2 to 6, the furthest of the other games. Left at 2, the game would be due for four
  // days at once.
  EXPECT_EQ(p.dayCounter[4], 6) << "not due again for the days it was out";
  EXPECT_EQ(p.dayCounter[8], 5) << "an enabled game keeps its days";
  // The other options go to their defaults, but this one stays at 0, so that a reset doesn't bring
  // the menu music back as pending.
  EXPECT_EQ(p.language.options[opt::menuMusicPending], 0);
}

TEST(Settings, EachWayOutSavesTheOptions) {
  struct Case {
    int button;  // -1: Escape
    SceneId next;
  } cases[] = {{0, kMenu}, {1, kStats}, {2, kResults}, {11, kSelectGame}, {-1, kMenu}};
  for (const Case& c : cases) {
    Shell sh("settings_ways", WithData());
    sh.Profile().name = L"Alma";
    sh.Go(kSettings);
    // Two changes, one near the start of the options file and one at its end, show that the whole
    // file is written on the way out.
    sh.Click(ButtonX(4), ButtonY(4));  // intro music off
    sh.Click(ButtonX(CMainSettingsMenu::kShowWords), ButtonY(CMainSettingsMenu::kShowWords));
    if (c.button < 0) {
      sh.Key(plat::Key::Escape);
    } else {
      sh.Click(ButtonX(c.button), ButtonY(c.button));
    }
    EXPECT_EQ(sh.CurrentId(), c.next) << c.button;
    const std::vector<std::string> lines = OptionsFile(sh, "Alma");
    // Checked before the lines are used by index, since a short file would be read past its end.
    ASSERT_EQ(lines.size(), 19u) << c.button;
    EXPECT_EQ(lines[1], "0") << c.button;
    // The menu music was not touched, so its neighbour's change must not have moved it.
    EXPECT_EQ(lines[0], "1") << c.button;
    EXPECT_EQ(lines[18], "0") << c.button << ": the spoken words, after the 18 older lines";
  }
}

TEST(Settings, CreditsIgnoreOtherButtonsAndAnyKeyClosesThem) {
  Shell sh("settings_credits", WithData());
  CProfile& p = sh.Profile();
  p.name = L"Alma";
  sh.Go(kSettings);
  auto* s = sh.As<CMainSettingsMenu>();
  sh.Click(ButtonX(12), ButtonY(12));
  ASSERT_TRUE(s->CreditsShown());
  EXPECT_EQ(s->Credits().Text(), L"Version 1.2.0");
  // The text ends 5 pixels from the right and the lower edge of the 800 by 600 screen.
  EXPECT_FLOAT_EQ(s->Credits().textX + s->Credits().textWidth, 795);
  EXPECT_FLOAT_EQ(s->Credits().textY + s->Credits().textHeight, 595);
  sh.Passes(1);
  EXPECT_EQ(Pixel(ButtonX(5), ButtonY(5)), 0xF8F0E0u) << "the credits cover the buttons";

  // One click on a switch and one on a way out: with the credits up, neither may reach its button.
  sh.Click(ButtonX(7), ButtonY(7));
  sh.Click(ButtonX(1), ButtonY(1));
  EXPECT_EQ(p.language.options[opt::useStop], 1);
  EXPECT_EQ(sh.CurrentId(), kSettings);
  EXPECT_TRUE(s->CreditsShown());

  sh.Key(plat::Key::D);
  EXPECT_FALSE(s->CreditsShown());
  sh.Click(ButtonX(12), ButtonY(12));
  sh.Click(ButtonX(0), ButtonY(0));  // the stop button closes them without leaving
  EXPECT_FALSE(s->CreditsShown());
  EXPECT_EQ(sh.CurrentId(), kSettings);
}

TEST(Settings, ClicksCountOncePer400Milliseconds) {
  Shell sh("settings_debounce", WithData());
  CProfile& p = sh.Profile();
  p.name = L"Alma";
  sh.Go(kSettings);
  sh.Click(ButtonX(6), ButtonY(6));
  plat::Event e;
  e.kind = plat::EventKind::MouseDown;
  e.x = ButtonX(6);
  e.y = ButtonY(6);
  e.buttons = 1;
  // Send delivers the bare event without letting time pass, unlike Click. The option goes from 1
  // to 0 with the first click and stays there; had this one counted, it would be 1 again and the
  // last click would end at 0.
  sh.Send(e);  // at once after the first: refused
  EXPECT_EQ(p.language.options[opt::readySpeech], 0);
  sh.Click(ButtonX(6), ButtonY(6));
  EXPECT_EQ(p.language.options[opt::readySpeech], 1);
}

TEST(Settings, TheKeyboardWalksTheButtons) {
  Shell sh("settings_keys", WithData());
  CProfile& p = sh.Profile();
  p.name = L"Alma";
  sh.Go(kSettings);
  for (int i = 0; i < 4; ++i) sh.Key(plat::Key::Space);  // stop, stat, results, menu music
  // Just over the 400 milliseconds that must lie between two presses, so that Enter is not
  // refused.
  sh.Wait(410);
  sh.Key(plat::Key::Enter);
  EXPECT_EQ(p.language.options[opt::menuMusic], 0);
}

// ---- game selection ---------------------------------------------------------------------------

TEST(SelectGame, BoxesStandAtFourFifthsInAGridOfThree) {
  Shell sh("select_grid", WithData());
  sh.Profile().name = L"Alma";
  sh.Go(kSelectGame);
  auto* s = sh.As<CSelectGame>();
  ASSERT_NE(s, nullptr);
  // Boxes are 144 wide, four fifths of 180, with 184 from column to column and 174 from row to
  // row. Game 5 gives (5 - 1) % 3 = 1 and (5 - 1) / 3 = 1, so it stands at 334, 230.
  const float xs[] = {150, 334, 518}, ys[] = {56, 230, 404};  // rows apart for the names
  for (int g = 1; g <= 9; ++g) {
    EXPECT_FLOAT_EQ(s->GameBox(g).width, 144) << g;
    EXPECT_FLOAT_EQ(s->GameBox(g).x, xs[(g - 1) % 3]) << g;
    EXPECT_FLOAT_EQ(s->GameBox(g).y, ys[(g - 1) / 3]) << g;
  }
  EXPECT_EQ(s->StopButton().y, 20);
  // The nine boxes and the stop button.
  EXPECT_EQ(s->ItemGroup().Count(), 10);
  sh.Passes(1);
  EXPECT_EQ(Pixel(5, 300), 0x4069B0u);
  EXPECT_EQ(Pixel(150 + 72, 56 + 72), Rgb(IconColour(1))) << "taking part";
}

TEST(SelectGame, TakingAGameOutAsksFirstAndTakingItBackAsksNothing) {
  Shell sh("select_toggle", WithData());
  CProfile& p = sh.Profile();
  p.name = L"Alma";
  p.dayCounter = {4, 4, 3, 4, 3, 3, 3, 3, 3, 3};  // game 1 and game 3 already played today
  sh.Go(kSelectGame);
  auto* s = sh.As<CSelectGame>();
  std::vector<std::string> asked;
  // Only answers are collected, so the list shows both how often a question came and what was said
  // to it.
  dialogs::SetDialogObserver([&](const std::string& kind, const std::string& value) {
    if (kind == "answer") asked.push_back(value);
  });

  dialogs::QueueYesNoAnswer(false);
  sh.ClickCentre(s->GameBox(2));
  EXPECT_EQ(p.language.options[opt::gameEnabled(2)], 1) << "No leaves it in";
  dialogs::QueueYesNoAnswer(true);
  sh.ClickCentre(s->GameBox(2));
  EXPECT_EQ(p.language.options[opt::gameEnabled(2)], 0);
  EXPECT_EQ(asked, (std::vector<std::string>{"no", "yes"}));
  // Takes the pointer off the box before its colour is read, so that hovering can't change it.
  sh.Move(10, 590);
  sh.Passes(1);
  EXPECT_EQ(s->BoxFrame(2), 1);
  EXPECT_EQ(Pixel(334 + 72, 56 + 72), Rgb(0xFF808080));

  sh.ClickCentre(s->GameBox(2));
  EXPECT_EQ(asked.size(), 2u) << "taking a game back asks nothing";
  EXPECT_EQ(p.language.options[opt::gameEnabled(2)], 1);
  // Raised from 3 to 4, the highest counter among the games.
  EXPECT_EQ(p.dayCounter[2], 4) << "level with the game played furthest: not due today";
  // The observer refers to the local list and must not outlive it.
  dialogs::SetDialogObserver(nullptr);

  sh.Key(plat::Key::Escape);
  EXPECT_EQ(sh.CurrentId(), kSettings);
}

TEST(SelectGame, AGameTakenBackHasItsCounterOnDiskAtOnce) {
  // Taken back in the game selection or by the settings' reset, and nothing played after it.
  for (bool byReset : {false, true}) {
    SCOPED_TRACE(byReset ? "reset" : "selection");
    Shell sh("select_saved", WithData());
    CProfile& p = sh.Profile();
    p.name = L"Alma";
    p.dayCounter = {6, 6, 6, 6, 2, 6, 6, 6, 5, 6};  // game 4 was out since day 2
    p.language.options[opt::gameEnabled(4)] = 0;
    // Puts the old state on disk, with game 4 switched off and at 2. The 6 found later can then
    // only come from taking the game back.
    ASSERT_EQ(p.SaveProfile(true, true, false), 1);
    sh.Go(byReset ? kSettings : kSelectGame);
    if (byReset) {
      sh.Click(ButtonX(13), ButtonY(13));
    } else {
      sh.ClickCentre(sh.As<CSelectGame>()->GameBox(4));
    }
    ASSERT_EQ(p.dayCounter[4], 6);
    std::vector<std::wstring> pro;
    ASSERT_TRUE(ReadAllLines(plat::FromUtf8(sh.ProfileFolder() + "Alma.pro"), pro));
    // Guards the indexes below, the highest of which is 58 + 3 * 8 = 82.
    ASSERT_GE(pro.size(), 89u);
    EXPECT_EQ(pro[58 + 3 * 4], L"6") << "the counter on disk, before the screen is left";
    EXPECT_EQ(pro[58 + 3 * 8], L"5");
    // The file holds one option per line in the order of their numbers, so the option's number is
    // the index.
    EXPECT_EQ(OptionsFile(sh, "Alma")[static_cast<size_t>(opt::gameEnabled(4))], "1");
  }
}

TEST(SelectGame, TheStopButtonLeadsBackToTheSettings) {
  Shell sh("select_stop", WithData());
  sh.Profile().name = L"Alma";
  sh.Go(kSelectGame);
  sh.ClickCentre(sh.As<CSelectGame>()->StopButton());
  EXPECT_EQ(sh.CurrentId(), kSettings);
}

}  // namespace

namespace {

TEST(ShellScreens, TheGuidedProfileHearsTheIntroductionsOfSettingsSelectionAndStatistics) {
  for (bool guided : {true, false}) {
    // The results screen is in the list as the exception: it has no introduction even for the
    // guided profile.
    for (SceneId id : {kSettings, kSelectGame, kStats, kResults}) {
      Shell sh("screens_intro", WithData());
      // The name alone makes a profile the guided one.
      sh.Profile().name = guided ? L"Guided tour" : L"Alma";
      sh.Go(id);
      EXPECT_EQ(sh.Scene()->IntroSpeech() != nullptr, guided && id != kResults) << id;
      // A visit is counted only where an introduction is given, so for Alma the count stays at 0.
      EXPECT_EQ(sh.Profile().sceneVisits[static_cast<size_t>(id)], guided && id != kResults ? 1 : 0)
          << id;
    }
  }
}

}  // namespace
