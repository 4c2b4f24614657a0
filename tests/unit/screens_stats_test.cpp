// The statistics screen: scales and labels, the graphs on the back buffer from a prepared
// statistics file, the week buttons, the views, and keeping the page as files or on paper (with
// the profile's number test results).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/printing.h"
#include "program_paths.h"
#include "profile/date_text.h"
#include "platform/testing.h"
#include "screens/stat_export.h"
#include "screens/stat_screen.h"
#include "screens_fixture.h"
#include "settings_stats_fixture.h"
#include "stats_screen_fixture.h"

using namespace extra_screens_test;
using namespace stats_test;
using screens_test::Shell;
using screens_test::ShellOptions;

namespace {

TEST(StatScreen, GridLabelsHaveTwoSignificantDigitsInFixedNotation) {
  const std::pair<float, const wchar_t*> table[] = {
      {0.8f, L"0.8"}, {1.6f, L"1.6"}, {2.4f, L"2.4"}, {3.2f, L"3.2"},  {4.0f, L"4"},
      {0.2f, L"0.2"}, {2.6f, L"2.6"}, {10.4f, L"10"}, {12.0f, L"12"},  {15.0f, L"15"},
      {0.0f, L"0"},   {0.05f, L"0.05"}, {123.0f, L"120"}, {9.96f, L"10"}, {1.0f / 3, L"0.33"}};
  for (auto [value, text] : table) EXPECT_EQ(CStatScreen::GridLabel(value), text) << value;
  // Scale 4 from a largest average of 3.4: the five levels k * 20 / 100 * S.
  const float scale = CStatScreen::PointsScale({-1, 2.0f, 3.4f, -1, -1});
  EXPECT_EQ(scale, 4);
  std::vector<std::wstring> labels;
  for (int k = 1; k <= 5; ++k) labels.push_back(CStatScreen::GridLabel(k * 20.0f / 100.0f * scale));
  EXPECT_EQ(labels, (std::vector<std::wstring>{L"0.8", L"1.6", L"2.4", L"3.2", L"4"}));
  EXPECT_EQ(CStatScreen::GridLabel(0.8f, L','), L"0,8") << "the language's decimal sign";
  EXPECT_EQ(CStatScreen::GridLabel(12.0f, L','), L"12");
  EXPECT_EQ(CStatScreen::PointsScale({-1, -1, -1}), 1) << "no data";
  EXPECT_EQ(CStatScreen::PointsScale({3.0f}), 4);
}

TEST(StatScreen, OverviewMarkersStandWhereTheScalePutsThemAndSkipDaysWithoutData) {
  Shell sh("stats_overview", WithStatistics());
  SignIn(sh);
  sh.Go(kStats);
  auto* s = sh.As<CStatScreen>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->SelectedWeek(), 0);
  sh.Passes(1);
  // Game 1's graph: origin (100, 135), 120 x 100, scale 4.
  EXPECT_EQ(Pixel(100, 170), Rgb(kBlack)) << "vertical axis";
  EXPECT_EQ(Pixel(150, 235), Rgb(kBlack)) << "horizontal axis";
  EXPECT_EQ(Pixel(101, 215), Rgb(kBlack)) << "tick";
  EXPECT_EQ(Pixel(150, 215), Rgb(kGrey)) << "grid line";
  EXPECT_EQ(Pixel(219, 215), Rgb(kGrey));
  EXPECT_EQ(Pixel(221, 215), Rgb(kWhite)) << "the grid ends with the graph";
  // Day 1 at (112, 235 - 2/4*100), day 3 at (160, 235 - 3.4/4*100): 10 x 10 markers, large
  // enough for older eyes.
  for (auto [x, y] : {std::pair{112, 185}, {160, 150}}) {
    EXPECT_EQ(Pixel(x, y), Rgb(kStatBlue)) << x;
    EXPECT_EQ(Pixel(x - 5, y - 5), Rgb(kStatBlue)) << x;
    EXPECT_EQ(Pixel(x + 4, y + 4), Rgb(kStatBlue)) << x;
    EXPECT_NE(Pixel(x + 5, y + 5), Rgb(kStatBlue)) << x;
    EXPECT_GE(CountInColumn(x, 136, 234, kStatBlue), 10) << x;
  }
  // Day 2 has no data: only the line from day 1 to day 3 crosses its column, 3 pixels wide.
  const int onDayTwo = CountInColumn(136, 136, 234, kStatBlue);
  EXPECT_GE(onDayTwo, 3);
  EXPECT_LE(onDayTwo, 5);
  EXPECT_EQ(CountInColumn(136, 178, 234, kStatBlue), 0) << "nothing where a marker would stand";
  EXPECT_EQ(CountInColumn(184, 136, 234, kStatBlue), 0) << "day 4: no marker, no line";
  EXPECT_EQ(CountInColumn(208, 136, 234, kStatBlue), 0) << "day 5";
  // Game 2 (origin (340, 135)) holds one backwards item of 9 points: its average of 9 on a
  // scale of 10 stands at 235 - 90, in blue like every points series.
  EXPECT_EQ(Pixel(352, 145), Rgb(kStatBlue));
  EXPECT_EQ(CountInColumn(352, 136, 234, kStatPurple), 0);
}

TEST(StatScreen, ItemCountsShowForwardsBlueAndBackwardsPurpleOnTheTenScale) {
  Shell sh("stats_items", WithStatistics());
  SignIn(sh);
  sh.Go(kStats);
  auto* s = sh.As<CStatScreen>();
  sh.ClickCentre(s->TypeButton(CStatScreen::kItemCountType));
  EXPECT_EQ(s->GraphType(), CStatScreen::kItemCountType);
  EXPECT_TRUE(ClickPlaying());
  sh.Passes(1);
  // Only item counts with a correct answer matter. Day 1 also has a failed round of 4 items, yet
  // the marker stands at 3, which is 30 of the 100 pixels on a scale of 10.
  EXPECT_EQ(Pixel(112, 235 - 30), Rgb(kStatBlue)) << "largest forwards count 3 on day 1";
  EXPECT_EQ(Pixel(160, 235 - 50), Rgb(kStatBlue)) << "5 on day 3";
  EXPECT_EQ(Pixel(352, 235 - 40), Rgb(kStatPurple)) << "game 2: 4 backwards on day 1";
  EXPECT_EQ(CountInColumn(352, 136, 234, kStatBlue), 0) << "and nothing forwards";
  EXPECT_EQ(Pixel(340 + 36, 475), Rgb(kStatBlue)) << "game 8: 10 items on day 2, the top";

  // The whole programme, week by week: week 1 holds the largest counts of its days.
  sh.ClickCentre(s->WeekButton(CStatScreen::kWholeProgramme));
  EXPECT_TRUE(s->WholeProgramme());
  sh.Passes(1);
  // Each column now stands for a week, so the first one takes the larger of day 1's 3 and day 3's
  // 5 and its marker moves from 30 up to 50 pixels.
  EXPECT_EQ(Pixel(112, 235 - 50), Rgb(kStatBlue));
  EXPECT_EQ(CountInColumn(136, 136, 234, kStatBlue), 0) << "week 2 has no data";
}

TEST(StatScreen, TheGameViewDrawsAllProgrammeDaysAndEscapeLeavesFromIt) {
  Shell sh("stats_game", WithStatistics());
  SignIn(sh);
  sh.Go(kStats);
  auto* s = sh.As<CStatScreen>();
  sh.ClickCentre(s->GameIcon(1));
  EXPECT_EQ(s->SelectedGame(), 1);
  sh.Passes(1);
  EXPECT_EQ(Pixel(50, 200), Rgb(kBlack));
  EXPECT_EQ(Pixel(700, 295), Rgb(kBlack));
  EXPECT_EQ(Pixel(747, 265), Rgb(kGrey));
  EXPECT_EQ(Pixel(749, 265), Rgb(kWhite)) << "grid lines end at 748";
  // Points: scale 4, day d at x = 28d + 64, height 295 - v/4*150.
  EXPECT_EQ(Pixel(64, 220), Rgb(kStatBlue));
  EXPECT_EQ(Pixel(120, 168), Rgb(kStatBlue));
  EXPECT_LE(CountInColumn(92, 146, 294, kStatBlue), 5);
  EXPECT_EQ(CountInColumn(148, 146, 294, kStatBlue), 0);
  // Item counts: 520 - v/10*150.
  EXPECT_EQ(Pixel(64, 475), Rgb(kStatBlue));
  EXPECT_EQ(Pixel(120, 445), Rgb(kStatBlue));
  EXPECT_EQ(CountInColumn(736, 371, 519, kStatBlue), 0);

  // Overview buttons do nothing here.
  sh.ClickCentre(s->TypeButton(CStatScreen::kItemCountType));
  EXPECT_EQ(s->GraphType(), CStatScreen::kPointsType);

  sh.ClickCentre(s->StopButton());
  EXPECT_EQ(s->SelectedGame(), 0);
  EXPECT_EQ(sh.CurrentId(), kStats);
  sh.ClickCentre(s->GameIcon(4));
  EXPECT_EQ(s->SelectedGame(), 4);
  sh.Key(plat::Key::Escape);
  EXPECT_EQ(sh.CurrentId(), kSettings);
}

TEST(StatScreen, WeekButtonsBeyondTheProgrammeAreHidden) {
  struct Case {
    int days;
    int shown;  // week buttons 0 .. shown-1, and the whole programme
  } cases[] = {{15, 3}, {20, 4}, {25, 5}};
  for (const Case& c : cases) {
    Shell sh("stats_weeks", WithStatistics());
    SignIn(sh, c.days);
    sh.Go(kStats);
    auto* s = sh.As<CStatScreen>();
    for (int i = 0; i < 5; ++i) {
      // A week is five days, so 15 days give the buttons 0 to 2, and 20 days add button 3.
      EXPECT_EQ(s->WeekButton(i).visible, i < c.shown ? 1 : 0) << c.days << " " << i;
      if (i >= c.shown) {
        // Hiding alone is not enough for this check: the button must also be moved away from the
        // place where a click could land.
        EXPECT_LT(s->WeekButton(i).x, 0) << "off the surface";
      }
    }
    EXPECT_EQ(s->WeekButton(5).visible, 1);
    // The remaining buttons keep their places 35 pixels apart, and the one for the whole programme
    // stays in the sixth place even when weeks before it are hidden.
    EXPECT_FLOAT_EQ(s->WeekButton(2).x, 428 + 2 * 35);
    EXPECT_FLOAT_EQ(s->WeekButton(5).x, 428 + 5 * 35);
    // With 15 days the click hits nothing and the week stays 0, the week of day 3; with 20 or 25
    // days it chooses index 3.
    sh.Click(428 + 3 * 35 + 15, 41);  // where week 4 would be
    EXPECT_EQ(s->SelectedWeek(), c.shown > 3 ? 3 : 0) << c.days;
  }
}

TEST(StatScreen, TheWholeProgrammeGraphHasThePlansOwnWeeks) {
  // The labels under the first graph's axis (from x 100, 120 wide, at y 235): the middle of
  // each run of inked columns below it, left of the axis's own label at x 230.
  const auto labels = [] {
    std::vector<int> middles;
    int start = -1;
    for (int x = 100; x <= 226; ++x) {
      bool ink = false;
      for (int y = 238; y < 256 && x < 226; ++y) ink = ink || Pixel(x, y) != Rgb(kWhite);
      if (ink && start < 0) start = x;
      if (!ink && start >= 0) {
        middles.push_back((start + x - 1) / 2);
        start = -1;
      }
    }
    return middles;
  };
  for (int days : {15, 20, 25}) {
    SCOPED_TRACE(days);
    Shell sh("stats_plan_weeks", WithStatistics());
    SignIn(sh, days);
    sh.Go(kStats);
    auto* s = sh.As<CStatScreen>();
    sh.ClickCentre(s->WeekButton(CStatScreen::kWholeProgramme));
    sh.Passes(1);
    const std::vector<int> shown = labels();
    const int weeks = days / 5;
    ASSERT_EQ(shown.size(), static_cast<size_t>(weeks)) << "a label for each week of the plan";
    // The weeks share the axis: five stand 24 apart from x 112, fewer as widely as it allows.
    const float step = weeks == 5 ? 24.0f : 120.0f / static_cast<float>(weeks);
    for (int w = 0; w < weeks; ++w)
      EXPECT_NEAR(shown[static_cast<size_t>(w)], 100 + step * (static_cast<float>(w) + 0.5f), 2)
          << "week " << w + 1;
  }
}

TEST(StatScreen, TheFirstWeekShownIsTheWeekOfTheLatestDay) {
  // The week is (latest - 1) / 5 rounded down, so day 5 is still week 0 and day 6 starts week 1. A
  // latest day of 0, with nothing played, also shows week 0.
  const std::pair<int, int> table[] = {{0, 0}, {1, 0}, {5, 0}, {6, 1}, {7, 1}, {21, 4}, {25, 4}};
  for (auto [latest, week] : table) {
    Shell sh("stats_first_week", WithStatistics());
    SignIn(sh, 25, latest);
    sh.Go(kStats);
    EXPECT_EQ(sh.As<CStatScreen>()->SelectedWeek(), week) << latest;
  }
}

// ---- keeping the page ------------------------------------------------------------------------

TEST(StatScreen, ALongNameIsShownWholeBeforeTheWeekButtons) {
  // As long as a name can be: of 64 letters, in words or in one word of wide letters.
  const std::wstring words =
      L"Anne-Marie Margrethe Kristiansen-Holmgaard \u00D8stergaard-Nielsen Bo";
  const std::wstring wide(64, L'M');
  for (const std::wstring& name : {std::wstring(L"Alma"), words, wide}) {
    Shell sh("stats_long_name", WithStatistics());
    SignIn(sh);
    sh.Profile().name = name;
    sh.Go(kStats);
    auto* s = sh.As<CStatScreen>();
    sh.Passes(1);
    const CLabel& line = s->ProfileWords();
    std::wstring shown;
    for (int i = 0; i < line.LineCount(); ++i) shown += line.Line(i);
    std::wstring whole = L"T19" + name + L" (T17\u00A01)";
    std::erase(whole, L' ');
    std::erase(shown, L' ');
    EXPECT_EQ(shown, whole) << "the name whole, and the level";
    EXPECT_EQ(line.LineCount(), name == L"Alma" ? 1 : name == wide ? 3 : 2);
    EXPECT_GE(line.Size(), 14);
    // The programme day stays above the line under the header.
    EXPECT_LE(line.Box().top + line.Box().height + 19, 99);
    EXPECT_LE(line.Box().left + line.Box().width, 418) << "short of the week buttons";
    EXPECT_FALSE(tooltip::Overlap(line.Box(), s->ChooseWeekWords().Box()));
    // Nothing is written in the 10 pixels before the week buttons.
    int ink = 0;
    for (int y = 5; y < 99; ++y)
      for (int x = 418; x < 428; ++x) ink += Pixel(x, y) != 0xFFFFFFu;
    EXPECT_EQ(ink, 0) << plat::ToUtf8(name);
  }
}

// The page kept on paper or in a file has none of the screen's buttons, their words or the
// hint, and the whole name on one line; the screen shows its buttons again at once.
TEST(StatScreen, ThePaperPageHasNoButtonsAndTheWholeName) {
  Shell sh("stats_paper", WithStatistics());
  SignIn(sh);
  const std::wstring name = L"Anne-Marie Margrethe Kristiansen-Holmgaard";
  sh.Profile().name = name;
  sh.Go(kStats);
  auto* s = sh.As<CStatScreen>();
  ASSERT_EQ(s->ProfileWords().LineCount(), 2) << "on screen, beside the week buttons";
  EXPECT_EQ(s->PaperProfileWords().LineCount(), 1);
  EXPECT_EQ(s->PaperProfileWords().Line(0), L"T19" + name + L" (T17\u00A01)");
  // The top of a button's place.
  const auto whiteIn = [](const CSprite& b) {
    for (int y = static_cast<int>(b.y); y < static_cast<int>(b.y) + 15; ++y)
      for (int x = static_cast<int>(b.x); x < static_cast<int>(b.x + b.width); ++x)
        if (Pixel(x, y) != 0xFFFFFFu) return false;
    return true;
  };
  s->DrawPaperPage();
  for (const CSprite* b : {&s->StopButton(), &s->SaveButton(), &s->PrintButton(),
                           &s->TypeButton(CStatScreen::kPointsType)})
    EXPECT_TRUE(whiteIn(*b)) << "no button on paper at " << b->x << "," << b->y;
  sh.Passes(1);
  EXPECT_FALSE(whiteIn(s->StopButton())) << "the screen has its buttons again";
}

TEST(StatScreen, SaveKeepsThePageAndTheResultsUnderNewNamesEachTime) {
  Shell sh("stats_save", WithStatistics());
  SignIn(sh);
  sh.Go(kStats);
  auto* s = sh.As<CStatScreen>();
  TempFolder temp(sh.Data().Root() / "documents");
  const std::filesystem::path folder = sh.Data().Root() / "documents" / "T0";
  const std::wstring date = TodayDateText();
  ASSERT_EQ(date.size(), 10u);

  testing::internal::CaptureStderr();
  sh.ClickCentre(s->SaveButton());
  sh.ClickCentre(s->SaveButton());
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(ClickPlaying());

  const std::string stem = "Alma " + plat::ToUtf8(date);
  for (const std::string& name : {stem, stem + " (2)"}) {
    const std::string png = ReadFile(folder / (name + ".png"));
    ASSERT_GT(png.size(), 8u) << name;
    EXPECT_EQ(png.substr(1, 3), "PNG") << name;
    EXPECT_TRUE(HasLineNaming(told, folder / (name + ".png"))) << told;
    EXPECT_TRUE(HasLineNaming(told, folder / (name + ".csv"))) << told;
  }
  EXPECT_NE(told.find("T28"), std::string::npos);

  const std::string csv = ReadFile(folder / (stem + ".csv"));
  EXPECT_EQ(csv,
            "\xEF\xBB\xBF"
            "T375\r\n"  // the column names, in the user's language; the games by name
            "1,T358,3,T35,2,0,6\r\n"
            "1,T358,4,T35,0,1,0\r\n"
            "1,T359,4,T36,1,0,9\r\n"
            "2,T365,10,T35,1,0,10\r\n"
            "3,T358,4,T35,3,0,12\r\n"
            "3,T358,5,T35,1,1,5\r\n");
  EXPECT_EQ(ReadFile(folder / (stem + " (2).csv")), csv);
}

TEST(StatScreen, TheResultsTableEndsWithTheProfilesNumberTests) {
  Shell sh("stats_number_test", WithStatistics());
  SignIn(sh);
  sh.Data().WriteLines("profiles/numbertest.txt",
                       {"2024-03-01\t09:30\t1\t4\t2\t3\t4\tAlma",
                        "2024-03-02\t10:00\t3\t8\t8\t5\t6\tBent",
                        "2024-03-05\t16:45\t2\t6\t3\t4\t5\tAlma"});
  const std::filesystem::path csv = sh.Data().Root() / "results.csv";
  ASSERT_TRUE(stat_export::WriteResultsCsv(sh.Profile(), plat::FromUtf8(csv.string())));
  const std::string table = ReadFile(csv);
  const std::string tests =
      "\r\n\r\n"
      "T376\r\n"
      "2024-03-01,09:30,1,4,2,3,4\r\n"
      "2024-03-05,16:45,2,6,3,4,5\r\n";
  ASSERT_GT(table.size(), tests.size());
  EXPECT_EQ(table.substr(table.size() - tests.size()), tests) << "Alma's only, oldest first";

  // Without number tests of the profile the table is the results alone.
  sh.Data().WriteLines("profiles/numbertest.txt", {"2024-03-02\t10:00\t3\t8\t8\t5\t6\tBent"});
  ASSERT_TRUE(stat_export::WriteResultsCsv(sh.Profile(), plat::FromUtf8(csv.string())));
  EXPECT_EQ(ReadFile(csv).find("T376"), std::string::npos);
}

TEST(StatScreen, SaveSaysSoWhenTheFolderCannotBeMade) {
  Shell sh("stats_save_fail", WithStatistics());
  SignIn(sh);
  sh.Go(kStats);
  TempFolder temp(sh.Data().Root() / "documents");
  // A plain file takes the place of the folder, so creating the folder fails whatever rights the
  // test runs with. TempFolder comes first because it makes the documents folder around it.
  sh.Data().WriteBytes("documents/T0", "a file where the folder should be");
  testing::internal::CaptureStderr();
  sh.ClickCentre(sh.As<CStatScreen>()->SaveButton());
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_NE(told.find("T29"), std::string::npos) << told;
  EXPECT_EQ(told.find("T28"), std::string::npos) << told;
}

}  // namespace
