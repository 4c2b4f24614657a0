#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data_folder.h"
#include "profile_fixture.h"
#include "media/text_file.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/locales.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "profile/date_text.h"
#include "profile/password.h"
#include "profile/profile.h"
#include "profile/profile_name.h"
#include "profile/shown_date.h"

namespace fs = std::filesystem;

namespace {

TEST_F(ProfileTest, StartsWithTheDefaults) {
  auto p = MakeProfile();
  EXPECT_EQ(p->name, L"Noname");
  EXPECT_FALSE(p->HasPassword());
  EXPECT_EQ(p->startLevel, L"1");
  EXPECT_EQ(p->gender, L"M");
  EXPECT_EQ(p->lastPlayDate, L"-");
  EXPECT_EQ(p->dayDates[25], L"-");
  EXPECT_EQ(p->rounds, 8);
  EXPECT_EQ(p->programmeDays, 25);
  EXPECT_EQ(p->profileFolder, L"data/profiles/");
  EXPECT_EQ(p->FilePath(L".png"), L"data/profiles/Noname.png");
  EXPECT_EQ(p->language.options[opt::menuMusicPending], 1);
}

TEST_F(ProfileTest, OptionalLinesNinetyAndNinetyOne) {
  struct Case {
    const char* what;
    const char* level;
    std::vector<std::string> extra;  // lines 90, 91
    int rounds, days;
  };
  const Case cases[] = {
      {"89 lines, level 2", "2", {}, 9, 25},
      {"89 lines, level 3", "3", {}, 10, 25},
      {"line 90 out of range, level 3", "3", {"7", "30"}, 10, 25},
      {"in range", "1", {"9", "20"}, 9, 20},
      {"line 91 only missing", "1", {"10"}, 10, 25},
      {"no digits", "2", {"x", "y"}, 9, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto lines = ProLines("Ann", c.level);
    lines.insert(lines.end(), c.extra.begin(), c.extra.end());
    folder_.WriteLines("data/profiles/Ann.pro", lines);
    auto p = MakeProfile();
    // What an earlier profile left in memory must not leak into this one.
    p->rounds = 10;
    p->programmeDays = 15;
    p->name = L"Ann";
    p->LoadProfile(true, false, false);
    EXPECT_EQ(p->rounds, c.rounds);
    EXPECT_EQ(p->programmeDays, c.days);
    EXPECT_EQ(p->gender, L"F");
  }
}

TEST_F(ProfileTest, DamagedProfilesKeepDefaultsAndReadIntoRange) {
  auto lines = ProLines("Bo", "2");
  lines[58] = "99";   // dayCounter[0]
  lines[59] = "12";   // itemCount[0]
  lines[60] = "-4";   // direction[0]
  lines[61] = "-3";   // dayCounter[1]
  lines[62] = "7";    // itemCount[1]
  lines[63] = "1";    // direction[1]
  lines[88] = "-50";  // points
  lines[8] = "abc";   // rewardScores[0]
  folder_.WriteLines("data/profiles/Bo.pro", lines);
  auto p = MakeProfile();
  p->name = L"Bo";
  p->LoadProfile(true, false, false);
  EXPECT_EQ(p->dayCounter[0], 25);
  EXPECT_EQ(p->itemCount[0], 10);  // the games' ceiling
  EXPECT_EQ(p->direction[0], 0);
  EXPECT_EQ(p->dayCounter[1], 0);
  EXPECT_EQ(p->itemCount[1], 7);
  EXPECT_EQ(p->direction[1], 1);
  EXPECT_EQ(p->points, 0);
  EXPECT_EQ(p->rewardScores[0], 0);

  // A short file: the lines it has, then the defaults (not the previous profile's values).
  folder_.WriteLines("data/profiles/Cy.pro", {"Cy", "", "3", "F", "1", "today", "-", "-", "5"});
  p->name = L"Cy";
  p->points = 77;
  p->dayCounter.fill(3);
  p->LoadProfile(true, false, false);
  EXPECT_EQ(p->lastPlayDate, L"today");
  EXPECT_EQ(p->rewardScores[0], 5);
  EXPECT_EQ(p->rewardScores[1], 0);
  EXPECT_EQ(p->points, 0);
  EXPECT_EQ(p->dayCounter[4], 0);
  EXPECT_EQ(p->rounds, 10);  // from level "3"

  // A line 1 that is no usable file name leaves the name the file was found under.
  folder_.WriteLines("data/profiles/Di.pro", {"../../elsewhere", "", "1"});
  p->name = L"Di";
  p->LoadProfile(true, false, false);
  EXPECT_EQ(p->name, L"Di");
  EXPECT_EQ(p->startLevel, L"1");
}

// An options file of the 18 lines every version writes, from before the switches added since,
// is read and leaves those switches as they were; a reader of 18 lines reads
// the first 18 of a file written now, which are the same switches in the same places.
TEST_F(ProfileTest, OptionsFilesOfEighteenLinesAndOfMore) {
  std::vector<std::string> older(18, "1");
  older[5] = "0";  // showCorrect
  folder_.WriteLines("data/profiles/Old.opt", older);
  auto p = MakeProfile();
  p->name = L"Old";
  p->language.options[opt::showWords] = 0;
  ASSERT_EQ(p->LoadProfile(false, true, false), 1);
  EXPECT_EQ(p->language.options[opt::showCorrect], 0);
  EXPECT_EQ(p->language.options[opt::showScore], 1);
  EXPECT_EQ(p->language.options[opt::showWords], 0) << "as it was";

  p->language.options[opt::showWords] = 1;
  p->language.options[opt::showScore] = 0;
  ASSERT_EQ(p->SaveProfile(false, true, false), 1);
  const auto lines = FileLines("data/profiles/Old.opt");
  ASSERT_EQ(lines.size(), static_cast<size_t>(opt_file::kLines) + 1);
  for (int i = 0; i < opt_file::kFirstLines; ++i)
    EXPECT_EQ(lines[static_cast<size_t>(i)], std::to_wstring(p->language.options[i])) << i;
  EXPECT_EQ(lines[18], L"1");
  p->language.options[opt::showWords] = 0;
  ASSERT_EQ(p->LoadProfile(false, true, false), 1);
  EXPECT_EQ(p->language.options[opt::showWords], 1);
  EXPECT_TRUE(told_.empty());
}

TEST_F(ProfileTest, MissingPartsLeaveTheFieldsAsTheyWere) {
  auto p = MakeProfile();
  p->name = L"Nobody";
  p->points = 12;
  p->language.options[opt::showScore] = 0;
  p->statistics.RecordCorrectItem(0, 1, 1, false);
  EXPECT_EQ(p->LoadProfile(true, true, true), 1);
  EXPECT_EQ(p->points, 12);
  EXPECT_EQ(p->language.options[opt::showScore], 0);
  EXPECT_EQ(p->statistics.correctForward[0][1][1], 1);
}

TEST_F(ProfileTest, SaveThenLoadGivesTheSameProfile) {
  auto p = MakeProfile();
  p->name = L"\u00C5sa \u00D8";
  ASSERT_TRUE(p->SetPassword(L"r\u00F8dgr\u00F8d"));
  p->startLevel = L"2";
  p->gender = L"F";
  p->spareText = L"spare";
  p->lastPlayDate = L"2025-04-03";
  p->rewardDate = L"2025-04-02";
  for (int i = 0; i < 25; ++i) {
    p->dayDates[i] = L"d" + std::to_wstring(i);
    p->rewardScores[i] = 1000 + i;
  }
  p->spareNumber = -17;
  for (int g = 0; g < 10; ++g) {
    p->dayCounter[g] = g + 1;
    p->itemCount[g] = 10 - g;  // 10: the ceiling of the fish, shop and safari games
    p->direction[g] = g % 2;
  }
  p->rounds = 9;
  p->programmeDays = 20;
  p->points = 4321;
  for (int i = 0; i < opt::count; ++i) p->language.options[i] = i % 3 == 0 ? 0 : 1;
  p->language.options[opt::menuMusicPending] = 0;
  p->statistics.RecordCorrectItem(4, 3, 5, true);
  p->statistics.RecordFailedRound(24, 9, 9, false);
  p->statistics.RecordCorrectItem(7, 5, 10, true);
  ASSERT_EQ(p->SaveProfile(true, true, true), 1);
  EXPECT_TRUE(told_.empty());

  // The program's form: 91 lines (plus the empty one after the final line end), the 18
  // options every reader knows and the one added since.
  const std::string pro = "data/profiles/\xC3\x85sa \xC3\x98.pro";
  const std::string bytes = folder_.ReadBytes(pro);
  EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  const auto proLines = FileLines(pro);
  ASSERT_EQ(proLines.size(), 92u);
  // Each field at the line the file's layout fixes for it.
  for (const auto& [line, value] : std::vector<std::pair<size_t, std::wstring>>{
           {2, p->password}, {3, L"2"}, {4, L"F"}, {5, L"spare"}, {6, L"2025-04-03"},
           {7, L"2025-04-02"}, {8, L"d0"}, {9, L"1000"}, {56, L"d24"}, {57, L"1024"},
           {58, L"-17"}, {59, L"1"}, {60, L"10"}, {61, L"0"}, {86, L"10"}, {87, L"1"},
           {88, L"1"}, {89, L"4321"}, {90, L"9"}, {91, L"20"}}) {
    EXPECT_EQ(proLines[line - 1], value) << "line " << line;
  }
  const auto opt = FileLines("data/profiles/\xC3\x85sa \xC3\x98.opt");
  ASSERT_EQ(opt.size(), 20u);
  EXPECT_EQ(opt[18], std::to_wstring(p->language.options[opt::showWords]));

  auto q = MakeProfile();
  q->name = p->name;
  q->language.options[opt::menuMusicPending] = 1;
  q->LoadProfile(true, true, true);
  EXPECT_EQ(q->password, p->password);
  EXPECT_TRUE(q->CheckPassword(L"r\u00F8dgr\u00F8d"));
  EXPECT_EQ(q->startLevel, L"2");
  EXPECT_EQ(q->gender, L"F");
  EXPECT_EQ(q->spareText, L"spare");
  EXPECT_EQ(q->lastPlayDate, p->lastPlayDate);
  EXPECT_EQ(q->rewardDate, p->rewardDate);
  EXPECT_EQ(q->dayDates, p->dayDates);
  EXPECT_EQ(q->rewardScores, p->rewardScores);
  EXPECT_EQ(q->spareNumber, -17);
  EXPECT_EQ(q->dayCounter, p->dayCounter);
  EXPECT_EQ(q->itemCount, p->itemCount);
  EXPECT_EQ(q->direction, p->direction);
  EXPECT_EQ(q->rounds, 9);
  EXPECT_EQ(q->programmeDays, 20);
  EXPECT_EQ(q->points, 4321);
  for (int i = 0; i < opt_file::kFirstLines; ++i) EXPECT_EQ(q->language.options[i], p->language.options[i]);
  EXPECT_EQ(q->language.options[opt::showWords], p->language.options[opt::showWords]);
  EXPECT_EQ(q->language.options[opt::menuMusicPending], 1);  // not stored
  EXPECT_EQ(q->statistics.correctBackward, p->statistics.correctBackward);
  EXPECT_EQ(q->statistics.itemPoints, p->statistics.itemPoints);
  EXPECT_EQ(q->statistics.failedForward, p->statistics.failedForward);
}

TEST_F(ProfileTest, PasswordsAreStoredOnlyAsHashes) {
  auto p = MakeProfile();
  p->name = L"Eve";
  ASSERT_TRUE(p->SetPassword(L"secret"));
  EXPECT_TRUE(IsPasswordHash(p->password));
  EXPECT_EQ(p->password.rfind(L"$argon2id$", 0), 0u);
  EXPECT_TRUE(p->CheckPassword(L"secret"));
  EXPECT_FALSE(p->CheckPassword(L"Secret"));
  EXPECT_FALSE(p->CheckPassword(L""));
  const std::wstring first = p->password;
  ASSERT_TRUE(p->SetPassword(L"secret"));
  EXPECT_NE(p->password, first);  // a fresh salt each time
  p->SaveProfile(true, false, false);
  const std::string file = folder_.ReadBytes("data/profiles/Eve.pro");
  EXPECT_EQ(file.find("secret"), std::string::npos);
  EXPECT_EQ(FileLines("data/profiles/Eve.pro")[1], p->password);

  ASSERT_TRUE(p->SetPassword(L""));
  EXPECT_FALSE(p->HasPassword());
  EXPECT_TRUE(p->CheckPassword(L""));
  p->SaveProfile(true, false, false);
  EXPECT_EQ(FileLines("data/profiles/Eve.pro")[1], L"");
}

TEST_F(ProfileTest, AClearPasswordFromAnOlderFileIsAcceptedAndHashedAtTheNextSave) {
  auto lines = ProLines("Old", "1");
  lines[1] = "hunter2";
  folder_.WriteLines("data/profiles/Old.pro", lines);
  auto p = MakeProfile();
  p->name = L"Old";
  p->LoadProfile(true, false, false);
  EXPECT_TRUE(p->HasPassword());
  EXPECT_TRUE(p->CheckPassword(L"hunter2"));
  EXPECT_FALSE(p->CheckPassword(L"hunter3"));
  EXPECT_NE(p->password, L"hunter2");
  EXPECT_NE(folder_.ReadBytes("data/profiles/Old.pro").find("hunter2"), std::string::npos);
  p->SaveProfile(true, false, false);
  EXPECT_EQ(folder_.ReadBytes("data/profiles/Old.pro").find("hunter2"), std::string::npos);
  EXPECT_TRUE(IsPasswordHash(FileLines("data/profiles/Old.pro")[1]));

  // A clear text still in memory (as a failed hash would leave it) checks in constant time and
  // is hashed before anything is written.
  EXPECT_TRUE(VerifyPassword(L"plain", L"plain"));
  EXPECT_FALSE(VerifyPassword(L"plain", L"plaiN"));
  EXPECT_FALSE(VerifyPassword(L"plain", L"plai"));
  p->password = L"plain";
  p->SaveProfile(true, false, false);
  EXPECT_EQ(folder_.ReadBytes("data/profiles/Old.pro").find("plain"), std::string::npos);
  EXPECT_TRUE(p->CheckPassword(L"plain"));
  EXPECT_FALSE(IsPasswordHash(L"$argon2id$garbage"));
}

// What a program killed in the middle of a save leaves: a journal of files still to be renamed
// and temporary files. A start renames what the journal names, and removes only this program's
// temporary files that no running program holds; a profile signed in elsewhere keeps its own.
TEST_F(ProfileTest, AStartCompletesInterruptedSavesAndRemovesOnlyStaleTemporaryFiles) {
  const std::string dir = "data/profiles/";
  for (const char* file : {"Eva.pro", "Eva.sta", "Ida.pro"}) folder_.WriteBytes(dir + file, "old");
  // Eva's save had renamed its .sta (the new one is in place) and not yet its .pro.
  folder_.WriteBytes(dir + "Eva.sta", "new sta");
  folder_.WriteBytes(dir + ".~qm-00000000000a.tmp", "new pro");
  // The journal names them; entries that are no part's ending or no temporary file are not
  // followed.
  folder_.WriteLines(dir + ".Eva.save",
                     {"quillmere parts", ".sta", ".~qm-000000000009.tmp", ".pro",
                      ".~qm-00000000000a.tmp", "/../../x", ".~qm-00000000000b.tmp", ".opt",
                      "Ida.pro"});
  folder_.WriteBytes(dir + ".~qm-00000000000b.tmp", "stale");
  // Ida is signed in by another program, in the middle of her save.
  folder_.WriteBytes(dir + ".~qm-00000000000c.tmp", "Ida's new pro");
  folder_.WriteLines(dir + ".Ida.save", {"quillmere parts", ".pro", ".~qm-00000000000c.tmp"});
  plat::FileLock idaElsewhere;
  int error = 0;
  ASSERT_EQ(idaElsewhere.Acquire(folder_.Root().string() + "/" + dir + ".Ida.lock", error),
            plat::FileLock::Outcome::Held);
  auto p = MakeProfile();
  testing::internal::CaptureStderr();
  p->CompleteInterruptedSaves();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(folder_.ReadBytes(dir + "Eva.pro"), "new pro");
  EXPECT_EQ(folder_.ReadBytes(dir + "Eva.sta"), "new sta");
  EXPECT_EQ(folder_.ReadBytes(dir + "Ida.pro"), "old") << "only this program's temporary files";
  EXPECT_FALSE(fs::exists(dir + ".Eva.save"));
  EXPECT_TRUE(fs::exists(dir + ".Ida.save"));
  EXPECT_TRUE(fs::exists(dir + ".~qm-00000000000c.tmp")) << "Ida's save is not ours to finish";
  EXPECT_TRUE(fs::exists(dir + ".~qm-00000000000b.tmp")) << "kept while a journal is left";

  // Once Ida is free, her save is completed too, and the stale files go; one that a running
  // save holds, and files only named like the program's, stay.
  idaElsewhere.Release();
  std::string held;
  const int handle = plat::CreateTempFor(dir + "Bo.pro", held, error);
  ASSERT_GE(handle, 0);
  for (const char* file : {".~qm-0000000000AB.tmp", ".~qm-00000000000d.tmpx", "Bo.tmp"}) {
    folder_.WriteBytes(dir + file, "not ours");
  }
  testing::internal::CaptureStderr();
  p->CompleteInterruptedSaves();
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_EQ(folder_.ReadBytes(dir + "Ida.pro"), "Ida's new pro");
  EXPECT_FALSE(fs::exists(dir + ".~qm-00000000000b.tmp"));
  EXPECT_NE(told.find(".~qm-00000000000b.tmp, left by a save that did not end"), std::string::npos);
  EXPECT_TRUE(fs::exists(held)) << "in use by a save under way";
  for (const char* file : {".~qm-0000000000AB.tmp", ".~qm-00000000000d.tmpx", "Bo.tmp"}) {
    EXPECT_TRUE(fs::exists(dir + file)) << file;
  }
  plat::DiscardTemp(handle, held);
}

// A hash line asking for more work than the program writes is refused without being
// computed (one of a gigabyte and 40 passes once kept every sign-in busy for half a minute);
// up to four times the program's own setting is still a password line.
TEST_F(ProfileTest, PasswordHashesCostlierThanTheProgramWritesAreRefused) {
  const std::wstring own = HashPassword(L"secret");
  ASSERT_NE(own.find(L"$m=65536,t=2,p=1$"), std::wstring::npos) << "the program's own setting";
  const auto with = [&own](const std::wstring& parameters) {
    std::wstring line = own;
    return line.replace(line.find(L"m=65536,t=2,p=1"), 15, parameters);
  };
  struct Case {
    std::wstring parameters;
    bool refused;
  } cases[] = {
      {L"m=65536,t=2,p=1", false},    {L"m=262144,t=2,p=1", false},
      {L"m=65536,t=8,p=1", false},    {L"m=65536,t=2,p=4", false},
      {L"m=1048576,t=40,p=1", true},  {L"m=524288,t=2,p=1", true},
      {L"m=65536,t=9,p=1", true},     {L"m=262144,t=8,p=1", true},
      {L"m=65536,t=2,p=5", true},     {L"m=4194304,t=4000,p=1", true},
  };
  for (const Case& c : cases) {
    const std::wstring line = with(c.parameters);
    ASSERT_TRUE(IsPasswordHash(line)) << plat::ToUtf8(line);
    EXPECT_EQ(IsPasswordHashTooCostly(line), c.refused) << plat::ToUtf8(c.parameters);
    if (c.refused) {
      EXPECT_FALSE(VerifyPassword(line, L"secret"));  // at once, not in minutes
    }
  }
  EXPECT_TRUE(VerifyPassword(own, L"secret"));
  EXPECT_FALSE(IsPasswordHashTooCostly(L"hunter2"));  // a clear text from an older file

  // Such a line stays as it is in the file: it is neither taken nor hashed as a clear text.
  auto lines = ProLines("Bo", "1");
  const std::wstring costly = with(L"m=1048576,t=40,p=1");
  lines[1] = plat::ToUtf8(costly);
  folder_.WriteLines("data/profiles/Bo.pro", lines);
  auto p = MakeProfile();
  p->name = L"Bo";
  p->LoadProfile(true, false, false);
  EXPECT_FALSE(p->CheckPassword(L"secret"));
  EXPECT_FALSE(p->CheckPassword(costly)) << "the line itself is no clear-text password";
  p->SaveProfile(true, false, false);
  EXPECT_EQ(FileLines("data/profiles/Bo.pro")[1], costly);
}

TEST_F(ProfileTest, StartDayAdvancesOncePerCalendarDate) {
  auto p = MakeProfile();
  const std::wstring today = CProfile::TodayText();
  ASSERT_FALSE(today.empty());
  p->StartDay();
  EXPECT_EQ(p->dayCounter[0], 1);
  EXPECT_EQ(p->dayDates[1], today);
  EXPECT_EQ(p->lastPlayDate, today);
  p->dayCounter[1] = 1;  // a game was played; signing in again the same date changes nothing
  p->StartDay();
  EXPECT_EQ(p->dayCounter[0], 1);
  EXPECT_EQ(p->dayDates[2], L"-");

  // A new date starts one day after the latest game day: games 3 and 5 at 4, the rest at 2.
  p->dayCounter = {1, 2, 2, 4, 2, 4, 2, 2, 2, 2};
  p->lastPlayDate = L"an earlier date";
  p->StartDay();
  EXPECT_EQ(p->dayCounter[0], 5);
  EXPECT_EQ(p->dayDates[5], today);
  EXPECT_EQ(p->LatestGameDay(), 4);
}

// The environment's locale variables, put back after a test that changes them.
class LocaleEnvironment {
 public:
  LocaleEnvironment() {
    for (size_t i = 0; i < 3; ++i) {
      const char* v = std::getenv(kNames[i]);
      had_[i] = v != nullptr;
      values_[i] = v ? v : "";
      plat::SetEnvironment(kNames[i], std::nullopt);
    }
  }
  ~LocaleEnvironment() {
    for (size_t i = 0; i < 3; ++i)
      plat::SetEnvironment(kNames[i], had_[i] ? std::optional<std::string>(values_[i]) : std::nullopt);
  }

 private:
  static constexpr const char* kNames[3] = {"LC_ALL", "LC_TIME", "LANG"};
  bool had_[3] = {};
  std::string values_[3];
};

TEST(DateText, DatesOfOlderFormsReadAsTheDatesTheyAre) {
  LocaleEnvironment guard;
  struct Case {
    const char* environment;  // LC_TIME of the run that reads the file
    const wchar_t* stored;
    const wchar_t* read;
  };
  const Case cases[] = {
      {"C", L"2025-03-14", L"2025-03-14"},
      {"C", L"03/14/25", L"2025-03-14"},             // the C library's own form
      {"C", L"03/14/2025", L"2025-03-14"},           // en_US
      {"C", L"14-03-2025", L"2025-03-14"},           // da_DK
      {"da_DK.UTF-8", L"03/14/25", L"2025-03-14"},   // written from a terminal, read on the desktop
      {"C", L"03/04/25", L"2025-03-04"},             // month first, as the C library writes it
      {"da_DK.UTF-8", L"03/04/25", L"2025-03-04"},   // the C form also on a Danish desktop
      {"da_DK.UTF-8", L"04-03-2025", L"2025-03-04"}, // the Danish form: day first
      {"C", L"04-03-2025", L"2025-03-04"},
      {"en_US.UTF-8", L"04.03.2025", L"2025-03-04"}, // another locale's form: day first with "."
      {"xx_YY.UTF-8", L"03/04/25", L"2025-03-04"},   // a locale not installed: the C form
      {"C", L"29/02/24", L"2024-02-29"},
      {"C", L"-", L"-"},
      {"C", L"an earlier date", L"an earlier date"},
      {"C", L"13/13/25", L"13/13/25"},
      {"C", L"02/30/25", L"02/30/25"},
      {"C", L"1/2", L"1/2"},
      {"C", L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.environment) + " " + plat::ToUtf8(c.stored));
    plat::SetEnvironment("LC_TIME", c.environment);
    EXPECT_EQ(ReadStoredDate(c.stored), c.read);
  }
}

TEST(ShownDate, InTheWordsOfTheLanguageWhateverTheLocale) {
  const fs::path built = fs::path(QM_BINARY_DIR) / "data/lang";
  if (!fs::exists(built / "danish.txt")) GTEST_SKIP() << "the data has not been generated";
  LocaleEnvironment guard;
  struct Case {
    const char* language;
    const wchar_t* stored;
    const wchar_t* shown;
  };
  for (const Case& c : {Case{"english", L"2027-01-04", L"4 January 2027"},
                        Case{"english", L"2026-12-31", L"31 December 2026"},
                        Case{"danish", L"2027-01-04", L"4. januar 2027"},
                        Case{"danish", L"2027-05-17", L"17. maj 2027"},
                        Case{"english", L"-", L"-"},
                        Case{"danish", L"03/14/25", L"03/14/25"}}) {
    for (const char* locale : {"C", "da_DK.UTF-8", "en_US.UTF-8"}) {
      SCOPED_TRACE(std::string(c.language) + " in " + locale);
      plat::SetEnvironment("LC_ALL", locale);
      DataFolder data("shown_date");
      data.WriteLines("data/lang.txt", {c.language});
      fs::create_directories(data.Root() / "data/lang");
      fs::copy_file(built / (std::string(c.language) + ".txt"),
                    data.Root() / "data/lang" / (std::string(c.language) + ".txt"));
      CLanguage language;
      EXPECT_EQ(ShownDate(c.stored, language), c.shown);
    }
  }
}

TEST_F(ProfileTest, TodayIsOneTextInEveryLocaleAndOlderFormsOfItAreTheSameDay) {
  const std::tm local = plat::LocalTimeNow();
  const auto format = [&](const char* form) {
    char text[32] = {};
    std::strftime(text, sizeof text, form, &local);
    return std::string(text);
  };
  const std::wstring today = CProfile::TodayText();
  EXPECT_EQ(today, plat::FromUtf8(format("%Y-%m-%d")));
  for (const char* locale : {"da_DK.UTF-8", "en_US.UTF-8", "C"}) {
    if (std::setlocale(LC_TIME, locale)) {
      EXPECT_EQ(CProfile::TodayText(), today) << locale;
    }
  }
  std::setlocale(LC_TIME, "C");

  // A profile signed in today by the earlier program, which wrote the date of its locale.
  LocaleEnvironment guard;
  for (const char* older : {"%m/%d/%y", "%m/%d/%Y", "%d-%m-%Y"}) {
    SCOPED_TRACE(older);
    auto lines = ProLines("Gry", "1");
    lines[5] = format(older);                      // lastPlayDate
    lines[9] = format(older);                      // dayDates[1]
    for (int g = 0; g < 10; ++g) lines[58 + 3 * g] = g == 0 ? "1" : "0";  // day 1, nothing played
    lines[58 + 3 * 2] = "1";                       // game 2 played today
    folder_.WriteLines("data/profiles/Gry.pro", lines);
    auto p = MakeProfile();
    p->name = L"Gry";
    p->LoadProfile(true, false, false);
    p->StartDay();
    EXPECT_EQ(p->dayCounter[0], 1) << "still the same programme day";
    EXPECT_EQ(p->lastPlayDate, today);
    EXPECT_EQ(p->dayDates[1], today);
    ASSERT_EQ(p->SaveProfile(true, false, false), 1);
    EXPECT_EQ(FileLines("data/profiles/Gry.pro")[5], today);
  }
}

TEST_F(ProfileTest, StartDayStopsAtTheLastProgrammeDay) {
  auto p = MakeProfile();
  p->programmeDays = 15;
  for (int held : {14, 15}) {
    SCOPED_TRACE(held);
    p->dayDates.fill(L"-");
    for (int g = 1; g < 10; ++g) p->dayCounter[g] = held;
    p->lastPlayDate = L"an earlier date";
    p->StartDay();
    EXPECT_EQ(p->dayCounter[0], 15);
    for (const auto& d : p->dayDates) EXPECT_EQ(d, L"-");
  }
}

// Today's date set by the test, and the system's again afterwards.
class FixedToday {
 public:
  explicit FixedToday(std::wstring date) : date_(std::move(date)) {
    SetTodaySource([this] { return date_; });
  }
  ~FixedToday() { SetTodaySource({}); }
  void Set(std::wstring date) { date_ = std::move(date); }

 private:
  std::wstring date_;
};

TEST_F(ProfileTest, AClockPutBackBeginsNoDayAndAPlanAtItsEndNoneAtAll) {
  FixedToday today(L"2027-01-10");
  auto p = MakeProfile();
  p->programmeDays = 15;
  // Day 6 began on 10 January, and a game was played on it.
  p->dayCounter = {6, 6, 5, 5, 5, 5, 5, 5, 5, 5};
  p->lastPlayDate = p->dayDates[6] = L"2027-01-10";
  struct Step {
    const wchar_t* date;
    int day;
    const wchar_t* last;
  };
  for (const Step& step : {Step{L"2027-01-09", 6, L"2027-01-10"},   // put back: no new day
                           Step{L"2027-01-10", 6, L"2027-01-10"},   // right again: the same day
                           Step{L"2027-01-12", 7, L"2027-01-12"}}) {  // a later date: the next
    SCOPED_TRACE(plat::ToUtf8(step.date));
    today.Set(step.date);
    p->StartDay();
    EXPECT_EQ(p->dayCounter[0], step.day);
    EXPECT_EQ(p->lastPlayDate, step.last);
  }
  EXPECT_EQ(p->dayDates[7], L"2027-01-12");

  // The last day's games all played on 20 January: the reward that day, and no day after it.
  p->dayCounter.fill(15);
  p->lastPlayDate = L"2027-01-20";
  p->rewardDate = L"2027-01-19";
  today.Set(L"2027-01-20");
  EXPECT_TRUE(p->ProgrammeComplete());
  EXPECT_TRUE(p->RewardDue());
  today.Set(L"2027-01-21");
  p->StartDay();
  EXPECT_EQ(p->dayCounter[0], 15);
  EXPECT_EQ(p->lastPlayDate, L"2027-01-20") << "the plan's last day keeps its date";
  EXPECT_FALSE(p->RewardDue()) << "no reward the day after";
  // A game taken back into the programme later keeps the plan open until it is played.
  p->dayCounter[4] = 14;
  EXPECT_FALSE(p->ProgrammeComplete());

  // A profile on day 0 (a damaged file) begins day 1 on the date it was saved.
  auto q = MakeProfile();
  q->lastPlayDate = L"2027-01-21";
  q->StartDay();
  EXPECT_EQ(q->dayCounter[0], 1);
}

TEST_F(ProfileTest, ResetProfileAndTheDanishOptionDefaults) {
  folder_.WriteLines("data/lang.txt", {"danish"});
  folder_.WriteLines("data/lang/danish.txt", {"Quillmere"});
  auto p = MakeProfile();
  p->name = L"X";
  p->points = 5;
  p->sceneVisits[3] = 2;
  p->language.options.fill(0);
  p->statistics.RecordCorrectItem(0, 1, 1, false);
  p->ResetProfile(false, true, false);
  EXPECT_EQ(p->name, L"X");
  for (int i = 0; i < opt::count; ++i) {
    const bool off = i == opt::introMusic || i == opt::rewardSpeech || i == opt::showCorrect;
    EXPECT_EQ(p->language.options[i], off ? 0 : 1) << i;
  }
  EXPECT_EQ(p->statistics.correctForward[0][1][1], 1);
  p->ResetProfile(true, false, true);
  EXPECT_EQ(p->name, L"Noname");
  EXPECT_EQ(p->points, 0);
  EXPECT_EQ(p->sceneVisits[3], 0);
  EXPECT_EQ(p->statistics.correctForward[0][1][1], 0);
  EXPECT_EQ(p->language.GetLanguageName(), L"danish");
}

TEST_F(ProfileTest, ProfileFolderFromThePathsFile) {
  const std::string root = folder_.Root().string();
  // A first line naming a folder, a second line naming a subfolder made inside it.
  fs::create_directories(root + "/shared");
  folder_.WriteLines("data/paths.txt", {root + "/shared/", "family"});
  EXPECT_EQ(MakeProfile()->profileFolder, plat::FromUtf8(root + "/shared/family/"));
  EXPECT_TRUE(fs::is_directory(root + "/shared/family"));
  // A folder with a character beyond 16 bits, in a file without a mark (as an editor writes it).
  folder_.WriteBytes("data/paths.txt", root + "/shared/\nEva \xF0\x9F\x98\x80\n");
  EXPECT_EQ(MakeProfile()->profileFolder, plat::FromUtf8(root + "/shared/Eva \xF0\x9F\x98\x80/"));
  EXPECT_TRUE(
      fs::is_directory(plat::ToPath(plat::FromUtf8(root + "/shared/Eva \xF0\x9F\x98\x80"))));
  // ... and the first line alone when the subfolder cannot be made.
  folder_.WriteLines("data/paths.txt", {root + "/missing/", "family"});
  EXPECT_EQ(MakeProfile()->profileFolder, plat::FromUtf8(root + "/missing/"));
  // An empty first line keeps the default folder.
  folder_.WriteLines("data/paths.txt", {""});
  EXPECT_EQ(MakeProfile()->profileFolder, L"data/profiles/");

  // The override of the command line wins.
  CProfile::SetFolderOverride(plat::FromUtf8(root + "/portable"));
  auto p = MakeProfile();
  EXPECT_EQ(p->profileFolder, plat::FromUtf8(root + "/portable/"));
  EXPECT_EQ(p->SaveProfile(true, true, true), 1);  // made at the first save
  EXPECT_TRUE(fs::exists(root + "/portable/Noname.sta"));
}

TEST_F(ProfileTest, AFailedSaveKeepsTheOldFilesAndTellsTheUserOnce) {
  std::vector<std::string> texts(112, "x");
  texts[0] = "Quillmere";
  texts[110] = "Not saved in:";
  texts[111] = "Check the disk.";
  folder_.WriteLines("data/lang/english.txt", texts);
  auto p = MakeProfile();
  p->name = L"Fay";
  p->points = 1;
  ASSERT_EQ(p->SaveProfile(true, true, true), 1);
  const std::string before = folder_.ReadBytes("data/profiles/Fay.pro");

  // A profile folder below a plain file can be neither made nor written (even by root).
  folder_.WriteBytes("blocker", "x");
  p->profileFolder = plat::FromUtf8(folder_.Root().string() + "/blocker/profiles/");
  p->points = 2;
  EXPECT_EQ(p->SaveProfile(true, true, true), 0);
  EXPECT_EQ(p->SaveProfile(true, false, false), 0);
  ASSERT_EQ(told_.size(), 1u);
  EXPECT_EQ(told_[0], L"Not saved in:\n" + plat::FromUtf8(folder_.Root().string()) +
                          L"/blocker/profiles/\nCheck the disk.");

  // A name that is no file name is never used as one.
  p->profileFolder = L"data/profiles/";
  p->name = L"../escaped";
  EXPECT_EQ(p->SaveProfile(true, false, false), 0);
  EXPECT_FALSE(fs::exists("data/escaped.pro"));
  EXPECT_EQ(folder_.ReadBytes("data/profiles/Fay.pro"), before);
  EXPECT_EQ(told_.size(), 1u);
}

TEST(ProfileName, Rule) {
  struct Case {
    std::wstring name;
    bool valid;
  };
  const Case cases[] = {
      {L"Anna", true},
      {L"\u00C5se M\u00F8ller", true},
      {L"x", true},
      {std::wstring(64, L'a'), true},
      {std::wstring(65, L'a'), false},
      {L"", false},
      {L".", false},
      {L"..", false},
      {L"...", true},
      {L" Anna", false},
      {L"Anna ", false},
      {L"An na", true},
      {L"a\tb", false},
      {L"a\x7F", false},
      {L"a\x85", false},
      {std::wstring(L"a\0b", 3), false},
      {std::wstring(1, static_cast<wchar_t>(0xD800)), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsValidProfileName(c.name), c.valid) << plat::ToUtf8(c.name);
  }
  for (wchar_t bad : std::wstring(L"/\\:*?\"<>|")) {
    EXPECT_FALSE(IsValidProfileName(std::wstring(L"a") + bad + L"b")) << static_cast<char>(bad);
  }
}

// A new profile's name must also work on every disk the profile may travel to.
TEST(ProfileName, NewNamesWorkOnEveryDisk) {
  const std::wstring emoji = plat::FromUtf8("\xF0\x9F\x98\x80");  // four bytes in UTF-8
  std::wstring emoji62, emoji63;
  for (int i = 0; i < 62; ++i) emoji62 += emoji;
  emoji63 = emoji62 + emoji;
  struct Case {
    std::wstring name;
    NameProblem problem;
  };
  const Case cases[] = {
      {L"\u00C5se M\u00F8ller", NameProblem::kNone},
      {L"Nguy\u1EC5n", NameProblem::kNone},
      {std::wstring(64, L'a'), NameProblem::kNone},
      {emoji62, NameProblem::kNone},                 // 248 bytes
      {emoji63, NameProblem::kTooLongForFiles},      // 252: the lock's name would pass 255
      {std::wstring(65, L'a'), NameProblem::kTooManyLetters},
      {L"", NameProblem::kEmpty},
      {L"Eva/Bo", NameProblem::kCharacters},
      {L"Eva\u00A0", NameProblem::kCharacters},       // a space at the end, of another width
      {L"\u3000Eva", NameProblem::kCharacters},
      {L"Anne\u00A0Marie", NameProblem::kNone},
      {L"E\u200Bva", NameProblem::kInvisible},        // zero-width space
      {L"Eva\u202E", NameProblem::kInvisible},        // right-to-left override
      {L"Eva\u2066", NameProblem::kInvisible},        // an isolate
      {L"Ev\u00ADa", NameProblem::kInvisible},        // soft hyphen
      {L"Eva\uFEFF", NameProblem::kInvisible},
      {L"E\u200Dva", NameProblem::kInvisible},        // zero-width joiner
      {L"Eva\tBo", NameProblem::kInvisible},
      {L"con", NameProblem::kReserved},
      {L"CON", NameProblem::kReserved},
      {L"nul.txt", NameProblem::kReserved},
      {L"Aux .x", NameProblem::kReserved},
      {L"com1", NameProblem::kReserved},
      {L"LPT9", NameProblem::kReserved},
      {L"com\u00B9", NameProblem::kReserved},
      {L"com0", NameProblem::kNone},
      {L"Conny", NameProblem::kNone},
      {L"Console", NameProblem::kNone},
      {L"Eva.", NameProblem::kEndsWithPoint},
      {L"...", NameProblem::kEndsWithPoint},
      {L"E.va", NameProblem::kNone},
      {L".Annb", NameProblem::kStartsWithPoint},
      {L".~qm-0123456789ab", NameProblem::kStartsWithPoint},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NewProfileNameProblem(c.name), c.problem) << plat::ToUtf8(c.name);
  }
}

TEST(ProfileName, NamesThatLookTheSameAreFound) {
  const std::vector<std::wstring> here = {L"\u00C5se", L"Eva Holm", L"Nguy\u1EC5n", L"\u00D8rsted"};
  struct Case {
    std::wstring name, found;
  };
  const Case cases[] = {
      {L"A\u030Ase", L"\u00C5se"},         // A and a combining ring
      {L"\u00E5se", L"\u00C5se"},          // small letters
      {L"a\u030ASE", L"\u00C5se"},
      {L"EVA HOLM", L"Eva Holm"},
      {L"Eva\u00A0Holm", L"Eva Holm"},      // a space of another kind
      {L"nguye\u0302\u0303n", L"Nguy\u1EC5n"},  // two marks
      {L"NGUYE\u0303\u0302N", L""},        // the same marks in another order are another letter
      {L"\u00F8rsted", L"\u00D8rsted"},
      {L"Orsted", L""},                     // O and Ø are different letters
      {L"Ase", L""},
      {L"\u00C5se", L""},                   // the very name is no look-alike (it is that profile)
      {L"Ida", L""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindLookAlike(here, c.name), c.found) << plat::ToUtf8(c.name);
  }
}

}  // namespace
