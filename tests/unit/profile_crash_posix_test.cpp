// Crash safety of the profile files: a child process saves a whole profile over and over and is
// killed with SIGKILL at random moments; after every kill, and what a start does then, each
// file must read back complete, and all three must hold the values of one and the same save
// (the old save or the new one, never a mix of two, in a file or between the files).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data_folder.h"
#include "media/text_file.h"
#include "platform/platform.h"
#include "profile/profile.h"

namespace {

constexpr int kKills = 300;

// Every value of save number k derives from k, so a file holding two saves shows it.
void Fill(CProfile& p, int k) {
  p.points = k;
  p.spareNumber = k;
  for (size_t i = 0; i < 25; ++i) {
    p.dayDates[i] = L"d" + std::to_wstring(k);
    p.rewardScores[i] = k;
  }
  for (int i = 0; i < opt_file::kFirstLines; ++i) p.language.options[static_cast<size_t>(i)] = k;
  for (int later : opt_file::kLater) p.language.options[static_cast<size_t>(later)] = k;
  for (auto* table : {&p.statistics.correctForward, &p.statistics.correctBackward,
                      &p.statistics.failedForward, &p.statistics.failedBackward,
                      &p.statistics.itemPoints}) {
    for (auto& day : *table)
      for (auto& game : day) game.fill(k);
  }
}

// The save number a file holds, or -1 when it is missing, short, mixed or unreadable.
// `fixedLines` is the file's line count; the line end after the last line adds an empty one.
int SaveNumber(const std::wstring& path, size_t fixedLines,
               const std::function<bool(const std::vector<std::wstring>&, int)>& consistent,
               size_t numberLine) {
  std::vector<std::wstring> lines;
  if (!ReadAllLines(path, lines)) return -1;
  if (lines.size() != fixedLines + 1 || !lines.back().empty()) return -1;
  const int k = std::stoi(lines[numberLine]);
  return consistent(lines, k) ? k : -1;
}

int ProNumber(const std::wstring& folder) {
  return SaveNumber(folder + L"Crash.pro", 91, [](const auto& l, int k) {
    if (l[0] != L"Crash" || l[57] != std::to_wstring(k)) return false;
    for (size_t i = 0; i < 25; ++i) {
      if (l[7 + 2 * i] != L"d" + std::to_wstring(k) || l[8 + 2 * i] != std::to_wstring(k)) {
        return false;
      }
    }
    return true;
  }, 88);
}

bool AllEqual(const std::vector<std::wstring>& lines, size_t count, int k) {
  const std::wstring value = std::to_wstring(k);
  for (size_t i = 0; i < count; ++i) {
    if (lines[i] != value) return false;
  }
  return true;
}

int OptNumber(const std::wstring& folder) {
  return SaveNumber(
      folder + L"Crash.opt", opt_file::kLines,
      [](const auto& l, int k) { return AllEqual(l, opt_file::kLines, k); }, 0);
}

int StaNumber(const std::wstring& folder) {
  return SaveNumber(
      folder + L"Crash.sta", sta_file::kLines,
      [](const auto& l, int k) { return AllEqual(l, sta_file::kLines, k); }, 0);
}

TEST(ProfileCrash, KilledSavesLeaveTheFilesOfOneSave) {
  DataFolder data("crash");
  data.WriteLines("data/lang/english.txt", {"Quillmere"});
  const std::wstring folder = plat::FromUtf8(data.Root().string() + "/profiles/");
  CProfile::SetFolderOverride(folder);
  // Built before any fork, so the children only save.
  auto profile = std::make_unique<CProfile>();
  profile->name = L"Crash";
  ASSERT_TRUE(profile->SetPassword(L"pw"));
  Fill(*profile, 0);
  ASSERT_EQ(profile->SaveProfile(true, true, true), 1);

  // Kills come within a few saves' time of the child's start (saves are slower on a loaded
  // machine and under the sanitizers, so their time is measured first).
  const auto started = std::chrono::steady_clock::now();
  for (int k = 1; k <= 3; ++k) {
    Fill(*profile, k);
    ASSERT_EQ(profile->SaveProfile(true, true, true), 1);
  }
  const auto saveUs = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::steady_clock::now() - started).count() / 3;
  std::mt19937 random(20240611);
  const auto longest = std::max<long long>(15000, 6 * saveUs);
  std::uniform_int_distribution<int> delayUs(0, static_cast<int>(longest));
  int pro = 3, advanced = 0, interrupted = 0, renaming = 0;
  for (int round = 0; round < kKills; ++round) {
    const int base = (round + 1) * 100000;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      for (int k = base;; ++k) {
        Fill(*profile, k);
        profile->SaveProfile(true, true, true);
      }
    }
    usleep(static_cast<useconds_t>(delayUs(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child ended by itself: status " << status;

    // What the kill left, before a start clears it: the temporary files of a save under way,
    // and the journal of one that was replacing its files.
    bool inSave = false;
    for (const auto& e : std::filesystem::directory_iterator(plat::ToUtf8(folder))) {
      const std::string file = e.path().filename().string();
      inSave |= file.rfind(".~qm-", 0) == 0;
      renaming += file == ".Crash.save";
    }
    interrupted += inSave;
    profile->CompleteInterruptedSaves();

    const int p = ProNumber(folder), o = OptNumber(folder), s = StaNumber(folder);
    ASSERT_GE(p, pro) << "after kill " << round;
    ASSERT_EQ(o, p) << "after kill " << round << ": the options of another save";
    ASSERT_EQ(s, p) << "after kill " << round << ": the statistics of another save";
    advanced += p > pro;
    pro = p;
  }
  CProfile::SetFolderOverride(L"");
  for (const auto& e : std::filesystem::directory_iterator(plat::ToUtf8(folder))) {
    const std::string file = e.path().filename().string();
    EXPECT_NE(file.rfind(".~qm-", 0), 0u) << file << " was left behind";
    EXPECT_NE(file, ".Crash.save");
  }

  // The kills must have hit saves in progress, some of them while the files were being
  // replaced, and the saves between kills must have gone through.
  std::printf("kills %d, interrupted saves %d (%d while replacing the files), saves advanced %d\n",
              kKills, interrupted, renaming, advanced);
  EXPECT_GT(interrupted, kKills / 10);
  EXPECT_GT(renaming, 0);
  EXPECT_GT(advanced, kKills / 10);
}

}  // namespace
