// A profile folder that the Linux program wrote (tests/unit/fixtures/linux-profile: three days
// of a plan played, a password, a photo, a name beyond ASCII and beyond the Windows code page)
// read by the program of the system the test runs on: the same days, levels, options,
// statistics, password and photo on Linux and on Windows, and written back byte for byte as it
// was. The Linux test binary writes the folder anew when QM_WRITE_LINUX_PROFILE names it:
//   QM_WRITE_LINUX_PROFILE=$PWD/tests/unit/fixtures/linux-profile
//   build/quillmere_tests --gtest_filter=LinuxProfile.*
// Each making gives the same bytes but for the password's line in the .pro file: its hash has
// a salt drawn anew.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "media_fixtures.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "profile/profile.h"
#include "screens/login.h"
#include "screens_fixture.h"

namespace fs = std::filesystem;
using screens_test::Shell;

namespace {

constexpr SceneId kLogin = 11;
const std::wstring kName = L"\u0141ucja \u00D8rsted";            // "Łucja Ørsted"
const std::wstring kPassword = L"R\u00F8dgr\u00F8d \U0001F353";  // "Rødgrød 🍓"
constexpr int kDays = 3;
constexpr std::array<int, games::kSlots> kLevels = {0, 4, 5, 3, 6, 4, 3, 5, 4, 7};
constexpr int kPhotoWidth = 64, kPhotoHeight = 40;  // left half red, right half blue
constexpr uint32_t kRed = 0xFFD02020, kBlue = 0xFF2040D0;

fs::path Fixture() {
  return fs::path(QM_SOURCE_DIR) / "tests" / "unit" / "fixtures" / "linux-profile";
}

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// What three days of play recorded: every game on every day, a few items right and a round
// failed, in both directions for the games that have one.
void RecordThreeDays(CStatistics& s) {
  for (int day = 0; day < kDays; ++day) {
    for (int game = 1; game <= 9; ++game) {
      const int items = kLevels[static_cast<size_t>(game)] + day % 2;
      for (int i = 0; i < 2 + (day + game) % 4; ++i) s.RecordCorrectItem(day, game, items, false);
      if (game % 3 == 0) s.RecordCorrectItem(day, game, items, true);
      if ((day + game) % 2 == 0) s.RecordFailedRound(day, game, items, game % 3 == 0);
    }
  }
}

// The profile as the three days left it.
void Fill(CProfile& p) {
  p.name = kName;
  ASSERT_TRUE(p.SetPassword(kPassword));
  p.startLevel = L"2";
  p.gender = L"F";
  p.rounds = 9;
  p.programmeDays = 15;
  p.points = 1234;
  p.dayCounter.fill(kDays);
  p.itemCount = kLevels;
  for (int g = 1; g <= 9; ++g) p.direction[static_cast<size_t>(g)] = g % 3 == 0 ? 1 : 0;
  p.lastPlayDate = L"2027-01-03";
  p.rewardDate = L"2027-01-03";
  for (int d = 1; d <= kDays; ++d)
    p.dayDates[static_cast<size_t>(d)] = L"2027-01-0" + std::to_wstring(d);
  p.rewardScores[0] = 150;
  p.rewardScores[1] = 220;
  p.rewardScores[2] = 90;
  p.language.options[2] = 0;
  p.language.options[5] = 0;
  p.statistics.Reset();
  RecordThreeDays(p.statistics);
}

#ifndef _WIN32
// Writes the fixture anew into `target` (the test's own run of the program on Linux).
void WriteFixture(const fs::path& target) {
  Shell sh("linux_profile_make");
  CProfile& p = sh.Profile();
  Fill(p);
  ASSERT_EQ(p.SaveProfile(true, true, true), 1);
  ASSERT_TRUE(media_test::WritePng(plat::ToUtf8(p.FilePath(L".png")), kPhotoWidth, kPhotoHeight,
                                   [](int x, int) { return x < kPhotoWidth / 2 ? kRed : kBlue; }));
  fs::create_directories(target);
  for (const auto& e : fs::directory_iterator(plat::ToPath(p.profileFolder))) {
    if (e.path().filename().native().front() == '.') continue;  // the lock file
    fs::copy_file(e.path(), target / e.path().filename(), fs::copy_options::overwrite_existing);
  }
}
#endif

TEST(LinuxProfile, ReadsTheSameHereAndIsWrittenBackAsItWas) {
#ifndef _WIN32
  if (const char* target = std::getenv("QM_WRITE_LINUX_PROFILE"); target && *target) {
    WriteFixture(target);
    GTEST_SKIP() << "the fixture was written to " << target;
  }
#endif
  ASSERT_TRUE(fs::is_directory(Fixture())) << Fixture();
  Shell sh("linux_profile");
  const fs::path folder = plat::PathFromUtf8(sh.ProfileFolder());
  fs::create_directories(folder);
  for (const auto& e : fs::directory_iterator(Fixture()))
    fs::copy_file(e.path(), folder / e.path().filename());
  const fs::path pro = folder / plat::ToPath(kName + L".pro");
  ASSERT_TRUE(fs::exists(pro)) << "the fixture's files keep their name";

  // The login lists the profile under its name, with its photo.
  sh.Go(kLogin);
  sh.Passes(2);
  CLogin* login = sh.As<CLogin>();
  ASSERT_NE(login, nullptr);
  ASSERT_EQ(login->EntryCount(), 1);
  ASSERT_EQ(login->NameLines(0).size(), 1u);
  EXPECT_EQ(login->NameLines(0)[0]->Text(), kName);
  EXPECT_EQ(login->Entry(0).width, 50);  // the photo, made as large as its square allows
  EXPECT_EQ(login->Entry(0).height, 50 * kPhotoHeight / kPhotoWidth);
  const CSprite& photo = login->Entry(0);
  const int y = static_cast<int>(photo.CentreY());
  EXPECT_EQ(plat::ReadBackBufferPixel(static_cast<int>(photo.x) + 10, y), kRed);
  EXPECT_EQ(plat::ReadBackBufferPixel(static_cast<int>(photo.x + photo.width) - 10, y), kBlue);

  // The days, the levels, the options and the statistics, as the Linux program kept them.
  CProfile& p = sh.Profile();
  p.name = kName;
  ASSERT_EQ(p.LoadProfile(true, true, true), 1);
  CProfile expected;
  Fill(expected);
  EXPECT_EQ(p.startLevel, L"2");
  EXPECT_EQ(p.gender, L"F");
  EXPECT_EQ(p.rounds, 9);
  EXPECT_EQ(p.programmeDays, 15);
  EXPECT_EQ(p.points, 1234);
  EXPECT_EQ(p.dayCounter, expected.dayCounter);
  EXPECT_EQ(p.LatestGameDay(), kDays);
  EXPECT_EQ(p.itemCount, kLevels);
  EXPECT_EQ(p.direction, expected.direction);
  EXPECT_EQ(p.lastPlayDate, L"2027-01-03");
  EXPECT_EQ(p.dayDates, expected.dayDates);
  EXPECT_EQ(p.rewardScores, expected.rewardScores);
  EXPECT_EQ(p.language.options, expected.language.options);
  EXPECT_EQ(p.statistics.correctForward, expected.statistics.correctForward);
  EXPECT_EQ(p.statistics.correctBackward, expected.statistics.correctBackward);
  EXPECT_EQ(p.statistics.failedForward, expected.statistics.failedForward);
  EXPECT_EQ(p.statistics.failedBackward, expected.statistics.failedBackward);
  EXPECT_EQ(p.statistics.itemPoints, expected.statistics.itemPoints);
  EXPECT_GT(p.statistics.correctForward[2][9][7], 0) << "the fixture holds the third day";
  // The password the user set on Linux, a character beyond 16 bits and all.
  EXPECT_TRUE(p.CheckPassword(kPassword));
  EXPECT_FALSE(p.CheckPassword(L"R\u00F8dgr\u00F8d "));
  EXPECT_FALSE(p.CheckPassword(L"Rodgrod \U0001F353"));

  // Saved again here, every part holds the bytes it held.
  ASSERT_EQ(p.SaveProfile(true, true, true), 1);
  for (const wchar_t* ending : {L".pro", L".opt", L".sta", L".png"}) {
    const fs::path name = plat::ToPath(kName + ending);
    EXPECT_EQ(Slurp(folder / name), Slurp(Fixture() / name)) << plat::ToUtf8(ending);
  }
}

}  // namespace
