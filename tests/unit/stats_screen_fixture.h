// The statistics screen tests' shared parts: a prepared statistics file, a profile signed in on
// it, and a temporary folder of the test's own.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "platform/testing.h"
#include "screens_fixture.h"
#include "settings_stats_fixture.h"

namespace stats_test {

using namespace extra_screens_test;
using screens_test::Shell;
using screens_test::ShellOptions;

inline constexpr SceneId kSettings = 15, kStats = 16;

// Game 1: day 1 averages 2 points (two items of 3 and a failed round of 4), day 3 averages
// 3.4 (17 points over five events), nothing on the other days. Game 2: one backwards item of
// 4 on day 1. Game 8: one item of 10, the shop's ceiling, on day 2.
inline void Prepared(CStatistics& s) {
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

inline ShellOptions WithStatistics() {
  ShellOptions o;
  o.prepare = [](const DataFolder& d) {
    WriteScreensData(d);
    WriteStatistics(d, "profiles/Alma.sta", Prepared);
  };
  return o;
}

// A profile on day 3 of a programme of `days`, its statistics read from the prepared file.
inline void SignIn(Shell& sh, int days = 25, int latest = 3) {
  CProfile& p = sh.Profile();
  p.name = L"Alma";
  p.programmeDays = days;
  p.dayCounter.fill(latest);
  p.LoadProfile(false, false, true);
  ASSERT_EQ(p.statistics.correctForward[2][1][4], 3);
}

// Points the temporary folder (the headless documents folder) somewhere of the test's own: the
// variables Linux (TMPDIR) and Windows (TMP, TEMP) take it from.
class TempFolder {
 public:
  explicit TempFolder(const std::filesystem::path& path) {
    std::filesystem::create_directories(path);
    for (const char* name : kNames) {
      const char* old = std::getenv(name);
      old_.push_back(old ? std::optional<std::string>(old) : std::nullopt);
      plat::SetEnvironment(name, plat::Utf8FromPath(path));
    }
  }
  ~TempFolder() {
    for (size_t i = 0; i < old_.size(); ++i) plat::SetEnvironment(kNames[i], old_[i]);
  }

 private:
  static constexpr const char* kNames[] = {"TMPDIR", "TMP", "TEMP"};
  std::vector<std::optional<std::string>> old_;
};

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace stats_test
