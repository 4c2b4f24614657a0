// The statistics screen: scales and labels, the graphs on the back buffer from a prepared
// statistics file, the week buttons, the views, and keeping the page as files or on paper (with
// the profile's number test results).
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/printing.h"
#include "profile/date_text.h"
#include "platform/testing.h"
#include "screens/stat_export.h"
#include "screens/stat_screen.h"
#include "screens_fixture.h"
#include "settings_stats_fixture.h"

using namespace extra_screens_test;
using screens_test::Shell;
using screens_test::ShellOptions;

namespace {

constexpr SceneId kSettings = 15, kStats = 16;

// Game 1: day 1 averages 2 points (two items of 3 and a failed round of 4), day 3 averages
// 3.4 (17 points over five events), nothing on the other days. Game 2: one backwards item of
// 4 on day 1. Game 8: one item of 10, the shop's ceiling, on day 2.
void Prepared(CStatistics& s) {
  s.correctForward[0][1][3] = 2;
  s.itemPoints[0][1][3] = 6;
  s.failedForward[0][1][4] = 1;
  s.correctForward[2][1][4] = 3;
  s.itemPoints[2][1][4] = 12;
  s.correctForward[2][1][5] = 1;
  s.failedForward[2][1][5] = 1;
  s.itemPoints[2][1][5] = 5;
  s.correctBackward[0][2][4] = 1;
  s.itemPoints[0][2][4] = 9;
  s.correctForward[1][8][10] = 1;
  s.itemPoints[1][8][10] = 10;
}

ShellOptions WithStatistics() {
  ShellOptions o;
  o.prepare = [](const DataFolder& d) {
    WriteScreensData(d);
    WriteStatistics(d, "profiles/Alma.sta", Prepared);
  };
  return o;
}

// A profile on day 3 of a programme of `days`, its statistics read from the prepared file.
void SignIn(Shell& sh, int days = 25, int latest = 3) {
  CProfile& p = sh.Profile();
  p.name = L"Alma";
  p.programmeDays = days;
  p.dayCounter.fill(latest);
  p.LoadProfile(false, false, true);
  ASSERT_EQ(p.statistics.correctForward[2][1][4], 3);
}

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
  EXPECT_EQ(Pixel(112, 235 - 30), Rgb(kStatBlue)) << "largest forwards count 3 on day 1";
  EXPECT_EQ(Pixel(160, 235 - 50), Rgb(kStatBlue)) << "5 on day 3";
  EXPECT_EQ(Pixel(352, 235 - 40), Rgb(kStatPurple)) << "game 2: 4 backwards on day 1";
  EXPECT_EQ(CountInColumn(352, 136, 234, kStatBlue), 0) << "and nothing forwards";
  EXPECT_EQ(Pixel(340 + 36, 475), Rgb(kStatBlue)) << "game 8: 10 items on day 2, the top";

  // The whole programme, week by week: week 1 holds the largest counts of its days.
  sh.ClickCentre(s->WeekButton(CStatScreen::kWholeProgramme));
  EXPECT_TRUE(s->WholeProgramme());
  sh.Passes(1);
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
  sh.Key(plat::vk::Escape);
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
      EXPECT_EQ(s->WeekButton(i).visible, i < c.shown ? 1 : 0) << c.days << " " << i;
      if (i >= c.shown) {
        EXPECT_LT(s->WeekButton(i).x, 0) << "off the surface";
      }
    }
    EXPECT_EQ(s->WeekButton(5).visible, 1);
    EXPECT_FLOAT_EQ(s->WeekButton(2).x, 428 + 2 * 35);
    EXPECT_FLOAT_EQ(s->WeekButton(5).x, 428 + 5 * 35);
    sh.Click(428 + 3 * 35 + 15, 41);  // where week 4 would be
    EXPECT_EQ(s->SelectedWeek(), c.shown > 3 ? 3 : 0) << c.days;
  }
}

TEST(StatScreen, TheFirstWeekShownIsTheWeekOfTheLatestDay) {
  const std::pair<int, int> table[] = {{0, 0}, {1, 0}, {5, 0}, {6, 1}, {7, 1}, {21, 4}, {25, 4}};
  for (auto [latest, week] : table) {
    Shell sh("stats_first_week", WithStatistics());
    SignIn(sh, 25, latest);
    sh.Go(kStats);
    EXPECT_EQ(sh.As<CStatScreen>()->SelectedWeek(), week) << latest;
  }
}

// ---- keeping the page ------------------------------------------------------------------------

// Points the temporary folder (the headless documents folder) somewhere of the test's own.
class TempFolder {
 public:
  explicit TempFolder(const std::filesystem::path& path) : path_(path) {
    std::filesystem::create_directories(path);
    if (const char* old = std::getenv("TMPDIR")) old_ = old, hadOld_ = true;
    setenv("TMPDIR", path.c_str(), 1);
  }
  ~TempFolder() {
    if (hadOld_) {
      setenv("TMPDIR", old_.c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }

 private:
  std::filesystem::path path_;
  std::string old_;
  bool hadOld_ = false;
};

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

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
    EXPECT_NE(told.find((folder / (name + ".png")).string()), std::string::npos) << told;
    EXPECT_NE(told.find((folder / (name + ".csv")).string()), std::string::npos) << told;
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

// The search for a free name ends: at the first free one, and at once, with the reason, when
// the folder cannot say whether a name is taken (once, every such error was taken for "taken"
// and the search never ended).
TEST(StatScreen, TheSearchForAFreeNameEndsAtAFreeNameOrAtAnError) {
  DataFolder d("stats_free_stem");
  const std::wstring folder = plat::FromUtf8(d.Root().string());
  const std::wstring stem = folder + L"/Alma 2024-05-06";
  std::error_code ec;
  EXPECT_EQ(stat_export::FreeStem(folder, L"Alma", L"2024-05-06", ec), stem);
  d.WriteBytes("Alma 2024-05-06.png", "");
  d.WriteBytes("Alma 2024-05-06 (2).csv", "");
  ::symlink("nowhere", (d.Root() / "Alma 2024-05-06 (3).png").c_str());  // dangling: taken
  ::symlink("loop", (d.Root() / "loop").c_str());  // a folder that cannot be searched
  EXPECT_EQ(stat_export::FreeStem(folder, L"Alma", L"2024-05-06", ec), stem + L" (4)");

  struct Case {
    std::wstring folder, name;
    std::errc error;
  } cases[] = {
      {folder, std::wstring(300, L'a'), std::errc::filename_too_long},
      {folder + L"/loop", L"Alma", std::errc::too_many_symbolic_link_levels},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stat_export::FreeStem(c.folder, c.name, L"2024-05-06", ec), std::nullopt);
    EXPECT_EQ(ec, std::make_error_code(c.error)) << ec.message();
  }
}

TEST(StatScreen, SaveSaysSoWhenTheFolderCannotBeMade) {
  Shell sh("stats_save_fail", WithStatistics());
  SignIn(sh);
  sh.Go(kStats);
  TempFolder temp(sh.Data().Root() / "documents");
  sh.Data().WriteBytes("documents/T0", "a file where the folder should be");
  testing::internal::CaptureStderr();
  sh.ClickCentre(sh.As<CStatScreen>()->SaveButton());
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_NE(told.find("T29"), std::string::npos) << told;
  EXPECT_EQ(told.find("T28"), std::string::npos) << told;
}

// A stand-in for lp that notes its arguments and a copy of the file it was given.
std::string FakeLp(const DataFolder& d, int exitCode, const std::string& message) {
  const std::string path = (d.Root() / "fake-lp").string();
  const std::string log = (d.Root() / "lp-args").string();
  const std::string copy = (d.Root() / "lp-copy").string();
  std::ofstream(path) << "#!/bin/sh\n"
                      << "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << log << "'\n"
                      << "for a in \"$@\"; do last=\"$a\"; done\n"
                      << "cp \"$last\" '" << copy << "'\n"
                      << "echo '" << message << "' >&2\n"
                      << "exit " << exitCode << "\n";
  ::chmod(path.c_str(), 0755);
  return path;
}

TEST(StatScreen, PrintSendsThePageToThePrintServiceAndRemovesItsCopy) {
  Shell sh("stats_print", WithStatistics());
  SignIn(sh);
  sh.Go(kStats);
  TempFolder temp(sh.Data().Root() / "tmp");
  plat::SetPrintProgram(FakeLp(sh.Data(), 0, "request id is office-1 (1 file(s))"));
  testing::internal::CaptureStderr();
  sh.ClickCentre(sh.As<CStatScreen>()->PrintButton());
  const std::string told = testing::internal::GetCapturedStderr();
  plat::SetPrintProgram("");

  const std::string args = sh.Data().ReadBytes("lp-args");
  EXPECT_EQ(args.substr(0, args.find('\n', 3) + 1), "-t\nT0 - Alma\n");
  const std::string sent = args.substr(args.find('\n', 3) + 1);
  EXPECT_EQ(sent.rfind((sh.Data().Root() / "tmp").string(), 0), 0u) << sent;
  EXPECT_FALSE(std::filesystem::exists(sent.substr(0, sent.size() - 1))) << "removed after";
  EXPECT_EQ(sh.Data().ReadBytes("lp-copy").substr(1, 3), "PNG");
  EXPECT_NE(told.find("T31"), std::string::npos) << told;
}

TEST(StatScreen, PrintOutcomes) {
  DataFolder d("print_outcomes");
  media_test::HeadlessPlatform platform;
  ASSERT_TRUE(platform.ok());
  d.WriteBytes("page.png", "not really a picture");
  const std::string page = (d.Root() / "page.png").string();
  struct Case {
    int exitCode;
    const char* message;
    plat::PrintOutcome outcome;
  } cases[] = {
      {0, "request id is office-2", plat::PrintOutcome::Sent},
      {1, "lp: Error - no default destination available.", plat::PrintOutcome::NoPrinter},
      {1, "lp: Error - The printer or class does not exist.", plat::PrintOutcome::NoPrinter},
      {1, "lp: Error - paper jam.", plat::PrintOutcome::Failed},
  };
  testing::internal::CaptureStderr();
  for (const Case& c : cases) {
    plat::SetPrintProgram(FakeLp(d, c.exitCode, c.message));
    EXPECT_EQ(plat::PrintFile(page, "T"), c.outcome) << c.message;
  }
  plat::SetPrintProgram((d.Root() / "no-such-program").string());
  EXPECT_EQ(plat::PrintFile(page, "T"), plat::PrintOutcome::NoPrinter);
  plat::SetPrintProgram("");
  EXPECT_EQ(plat::PrintFile(page, "T"), plat::PrintOutcome::NoPrinter) << "headless runs never print";
  testing::internal::GetCapturedStderr();
}

}  // namespace
