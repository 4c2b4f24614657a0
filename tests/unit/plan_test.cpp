// A whole plan of three weeks, played on the program's own data over calendar days (today's
// date set by the test): one programme day a date, with days skipped, two sessions on one
// date, a day ended early, the clock put back once and a day left unfinished. Each session is
// a run of the program of its own on the files the last one left. The menu's line is checked
// after every game, the files after every session; the plan ends plainly, keeps the last day's
// brick game score, and begins again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "games/breakout.h"
#include "media/dialogs.h"
#include "platform/testing.h"
#include "profile/date_text.h"
#include "profile/profile_files.h"
#include "screens/login.h"
#include "screens/menu.h"
#include "screens/result_screen.h"
#include "screens/settings.h"
#include "screens_fixture.h"

namespace fs = std::filesystem;
using screens_test::Shell;
using screens_test::ShellOptions;

namespace {

constexpr SceneId kMenu = 0, kLogin = 11, kSettings = 15, kResults = 17, kBreakOut = 10;
const std::wstring kSep = L"   \u00B7   ";

// The lines of a profile file, without the byte-order mark and the line ends.
std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  if (!lines.empty() && lines[0].rfind("\xEF\xBB\xBF", 0) == 0) lines[0].erase(0, 3);
  return lines;
}

// "Day 6 of 15 · 3 of 9 games played", and the plays left from an earlier day.
std::wstring Line(int day, int played, int of = 9, int catchUp = 0) {
  std::wstring line = L"Day " + std::to_wstring(day) + L" of 15" + kSep +
                      std::to_wstring(played) + L" of " + std::to_wstring(of) + L" games played";
  if (catchUp > 0) line += kSep + std::to_wstring(catchUp) + L" to catch up";
  return line;
}
const std::wstring kComplete = L"Your programme is complete: 15 of 15 days";

class Plan : public ::testing::Test {
 protected:
  void SetUp() override {
    if (screens_test::InstalledData().empty()) GTEST_SKIP() << "the installation data is not built";
    SetTodaySource([this] { return today_; });
  }
  void TearDown() override { SetTodaySource({}); }

  // A run of the program on the files kept from the last one, at the login on `date`.
  void Start(const std::wstring& date) {
    today_ = date;
    sh_ = std::make_unique<Shell>(
        "plan", ShellOptions{.debug = true,
                             .prepare =
                                 [this](const DataFolder& d) {
                                   fs::create_directories(d.Root() / "profiles");
                                   for (const auto& [file, bytes] : kept_)
                                     d.WriteBytes("profiles/" + file, bytes);
                                 },
                             .installedData = true});
    sh_->Go(kLogin);
  }
  // The program ends (its window closed): the files are kept for the next run.
  void Stop() {
    sh_->Stop();
    kept_.clear();
    for (const auto& entry : fs::directory_iterator(sh_->ProfileFolder())) {
      const std::string name = entry.path().filename().string();
      if (name[0] != '.') kept_.emplace_back(name, sh_->Data().ReadBytes("profiles/" + name));
    }
    sh_.reset();
  }
  CMenu* SignIn() {
    sh_->ClickCentre(sh_->As<CLogin>()->HotAreaSprite(CLogin::kSignIn));
    return sh_->As<CMenu>();
  }
  // Game g started from the menu, one round of it solved (the debug key), and left.
  void Play(int g) {
    CMenu* menu = sh_->As<CMenu>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->IsDue(g)) << g;
    sh_->ClickCentre(menu->GameBox(g));
    ASSERT_EQ(sh_->CurrentId(), g);
    sh_->Passes(30);
    sh_->Key(plat::Key::KeypadPlus);
    dialogs::QueueYesNoAnswer(true);
    sh_->Key(plat::Key::Escape);
    ASSERT_EQ(sh_->CurrentId(), kMenu) << g;
  }
  // Plays the games in turn, the line checked after each: `before` games played already.
  void PlayAll(const std::vector<int>& games, int day, int before, int catchUp = 0) {
    for (int g : games) {
      Play(g);
      if (HasFatalFailure()) return;
      if (catchUp > 0) {
        --catchUp;
      } else {
        ++before;
      }
      EXPECT_EQ(sh_->As<CMenu>()->DayLine().Text(), Line(day, before, 9, catchUp)) << g;
    }
  }
  // The programme day on the disk.
  int StoredDay() { return std::stoi(Lines(ProFile())[58]); }
  fs::path ProFile() const { return fs::path(sh_ ? sh_->ProfileFolder() : "") / "Eva.pro"; }
  std::string Kept(const std::string& file) const {
    for (const auto& [name, bytes] : kept_)
      if (name == file) return bytes;
    return "";
  }

  std::wstring today_;
  std::unique_ptr<Shell> sh_;
  std::vector<std::pair<std::string, std::string>> kept_;  // the profile folder between runs
};

const std::vector<int> kAll = {1, 2, 3, 4, 5, 6, 7, 8, 9};

TEST_F(Plan, AWholePlanOverCalendarDaysEndsPlainlyAndBeginsAgain) {
  // Eva, a plan of three weeks, made on an earlier date.
  Start(L"2027-01-03");
  CProfile& made = sh_->Profile();
  made.ResetProfile(true, true, true);
  made.name = L"Eva";
  made.programmeDays = 15;
  ASSERT_EQ(made.SaveProfile(true, true, true), 1);
  Stop();

  // Day 1, every game.
  Start(L"2027-01-04");
  CMenu* menu = SignIn();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->DayLine().Text(), Line(1, 0));
  PlayAll(kAll, 1, 0);
  EXPECT_TRUE(sh_->As<CMenu>()->DayDone());
  Stop();

  // Day 2 in two sessions on one date.
  Start(L"2027-01-05");
  SignIn();
  PlayAll({1, 2, 3, 4}, 2, 0);
  Stop();
  Start(L"2027-01-05");
  EXPECT_EQ(SignIn()->DayLine().Text(), Line(2, 4));
  PlayAll({5, 6, 7, 8, 9}, 2, 4);
  Stop();

  // A date skipped; day 3 ended early after three games.
  Start(L"2027-01-07");
  EXPECT_EQ(SignIn()->DayLine().Text(), Line(3, 0));
  PlayAll({1, 2, 3}, 3, 0);
  dialogs::QueueYesNoAnswer(true);
  sh_->ClickCentre(sh_->As<CMenu>()->StopButton());
  ASSERT_EQ(sh_->CurrentId(), kLogin);
  EXPECT_EQ(StoredDay(), 3);
  Stop();

  // Day 4 half played; the clock put back a day: still day 4, its games finished; right again.
  Start(L"2027-01-08");
  EXPECT_EQ(SignIn()->DayLine().Text(), Line(4, 0, 9));
  PlayAll({1, 2, 3, 4, 5}, 4, 0);
  Stop();
  Start(L"2027-01-07");
  EXPECT_EQ(SignIn()->DayLine().Text(), Line(4, 5));
  PlayAll({6, 7, 8, 9}, 4, 5);
  Stop();
  Start(L"2027-01-08");
  EXPECT_EQ(SignIn()->DayLine().Text(), Line(4, 9));
  Stop();

  // Day 5 left unfinished: day 6 begins with three games to catch up, played first.
  Start(L"2027-01-11");
  EXPECT_EQ(SignIn()->DayLine().Text(), Line(5, 0));
  PlayAll({1, 2, 3, 4, 5, 6}, 5, 0);
  Stop();
  Start(L"2027-01-12");
  EXPECT_EQ(SignIn()->DayLine().Text(), Line(6, 0, 9, 3));
  PlayAll({7, 8, 9}, 6, 0, 3);
  PlayAll(kAll, 6, 0);
  Stop();

  // Days 7 to 14, one a date.
  int day = 7;
  for (const wchar_t* date : {L"2027-01-13", L"2027-01-14", L"2027-01-15", L"2027-01-18",
                              L"2027-01-19", L"2027-01-20", L"2027-01-21", L"2027-01-22"}) {
    Start(date);
    EXPECT_EQ(SignIn()->DayLine().Text(), Line(day, 0));
    PlayAll(kAll, day, 0);
    Stop();
    ++day;
  }

  // Day 15: the last games, then the plan is complete; its brick game, stopped with its score.
  Start(L"2027-01-25");
  EXPECT_EQ(SignIn()->DayLine().Text(), Line(15, 0));
  for (int g : kAll) Play(g);
  menu = sh_->As<CMenu>();
  EXPECT_EQ(menu->DayLine().Text(), kComplete);
  ASSERT_TRUE(menu->DayDone()) << "the last day's reward";
  sh_->ClickCentre(menu->Invitation());
  ASSERT_EQ(sh_->CurrentId(), kResults);
  ASSERT_TRUE(sh_->As<CResultScreen>()->StartAllowed());
  sh_->ClickCentre(sh_->As<CResultScreen>()->StartButton());
  ASSERT_EQ(sh_->CurrentId(), kBreakOut);
  sh_->Click(400, 300);  // the ball goes
  for (int i = 0; i < 3000 && sh_->As<CBreakOut>()->Score() == 0; ++i) sh_->Passes(1);
  const int score = sh_->As<CBreakOut>()->Score();
  ASSERT_GT(score, 0);
  dialogs::QueueYesNoAnswer(true);
  sh_->Key(plat::Key::Escape);
  ASSERT_EQ(sh_->CurrentId(), kMenu);
  EXPECT_EQ(Lines(ProFile())[36], std::to_string(score)) << "day 15's score on the disk";
  EXPECT_TRUE(sh_->As<CMenu>()->Complete());
  EXPECT_FALSE(sh_->As<CMenu>()->DayDone());
  Stop();

  // The day after: the plan says it is complete, offers no reward, changes no figure.
  const std::string before = Kept("Eva.pro");
  Start(L"2027-01-26");
  menu = SignIn();
  EXPECT_EQ(menu->DayLine().Text(), kComplete);
  EXPECT_FALSE(menu->DayDone());
  sh_->ClickCentre(menu->RewardBox());
  EXPECT_EQ(sh_->CurrentId(), kMenu);
  sh_->ClickCentre(sh_->As<CMenu>()->ResultsButton());
  ASSERT_EQ(sh_->CurrentId(), kResults);
  EXPECT_FALSE(sh_->As<CResultScreen>()->StartAllowed());
  sh_->Key(plat::Key::Escape);
  Stop();
  EXPECT_EQ(Kept("Eva.pro"), before) << "nothing of the finished plan changed";

  // A new programme from the settings: day 1 again, the finished one kept beside it.
  Start(L"2027-02-01");
  SignIn();
  sh_->Key(plat::Key::F1);
  ASSERT_EQ(sh_->CurrentId(), kSettings);
  dialogs::QueueYesNoAnswer(true);
  sh_->ClickCentre(sh_->As<CMainSettingsMenu>()->NewProgrammeButton());
  sh_->Key(plat::Key::Escape);
  ASSERT_EQ(sh_->CurrentId(), kMenu);
  EXPECT_EQ(sh_->As<CMenu>()->DayLine().Text(), Line(1, 0));
  PlayAll({1}, 1, 0);
  Stop();
  EXPECT_EQ(Kept("Eva.programme1.pro.kept"), before);
  EXPECT_NE(Kept("Eva.programme1.sta.kept"), "");
  // The login lists Eva alone and signs her in as always: day 2, with the eight games day 1
  // left to catch up.
  Start(L"2027-02-02");
  EXPECT_EQ(sh_->As<CLogin>()->EntryCount(), 1);
  EXPECT_EQ(SignIn()->DayLine().Text(), Line(2, 0, 9, 8));
}

}  // namespace
