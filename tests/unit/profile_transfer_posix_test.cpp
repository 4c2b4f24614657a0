// Copies of profiles where only POSIX systems can set the case up: names that no Windows file
// can have, and an export killed (fork and SIGKILL) at random moments.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/file_lock.h"
#include "platform/files.h"
#include "profile/profile_files.h"
#include "profile/profile_name.h"
#include "profile_transfer_fixture.h"

namespace {

using transfer_test::ProfileTransfer;
using transfer_test::Slurp;
using transfer_test::Wide;
namespace fs = std::filesystem;

// The system lets the locks of a killed process go a moment after it has been waited for (its
// files are closed by a worker): waits until every temporary file in `folder` is free again,
// at most a second.
void WaitForTheLocksOfTheDead(const fs::path& folder) {
  for (int tries = 0; tries < 1000; ++tries) {
    bool held = false;
    for (const auto& e : fs::directory_iterator(folder)) {
      if (!plat::IsTempFileName(e.path().filename().string())) continue;
      const int fd = ::open(e.path().c_str(), O_RDONLY | O_NONBLOCK);
      if (fd < 0) continue;
      held |= plat::TryReadLockHandle(fd) != 0;
      ::close(fd);
    }
    if (!held) return;
    ::usleep(1000);
  }
}

// Every name fetched is held to the rules of a new profile's name; names there that only look
// like one another are all refused, by name; and a name not fetched leaves no file here, not
// even a lock file. Names are shown so that nothing of them is hidden.
TEST_F(ProfileTransfer, ANameFetchedIsHeldToTheRulesOfANewName) {
  struct Case {
    const char* what;
    std::vector<std::string> files;  // on the stick, each holding "x"
    std::vector<std::wstring> fetched, refused;
    std::wstring shown;  // how the first refused name is shown
  };
  const Case cases[] = {
      {"a plain name", {"Bo.pro"}, {L"Bo"}, {}, L""},
      {"case twins", {"BO.pro", "Bo.pro", "bo.PRO"}, {}, {L"BO", L"Bo", L"bo"}, L"BO"},
      {"twins by their marks", {"\xC3\x85se.pro", "A\xCC\x8Ase.pro", "Ida.pro"}, {L"Ida"},
       {L"A\u030Ase", L"\u00C5se"}, L"A\u030Ase"},
      {"device names", {"con.pro", "NUL.pro", "com1.pro"}, {}, {L"NUL", L"com1", L"con"}, L"NUL"},
      {"bytes that are no UTF-8", {"\xFF\xFE" "bad.pro"}, {}, {L"\uFFFD\uFFFD" L"bad"},
       L"\uFFFD\uFFFD" L"bad"},
      {"a space at the edge", {" Dag.pro"}, {}, {L" Dag"}, L"\u201C Dag\u201D"},
      {"a line break", {"Eva\nBo.pro"}, {}, {L"Eva\nBo"}, L"\u201C" L"Eva?Bo\u201D"},
      {"an invisible character", {"E\xE2\x80\x8Bva.pro"}, {}, {L"E\u200Bva"},
       L"\u201C" L"E?va\u201D"},
      {"a full stop first", {".Annb.pro"}, {}, {L".Annb"}, L".Annb"},
      {"a full stop last", {"Eva..pro"}, {}, {L"Eva."}, L"Eva."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const fs::path& folder : {profiles_, stick_}) {
      fs::remove_all(folder);
      fs::create_directories(folder);
    }
    for (const std::string& file : c.files) std::ofstream(stick_ / file) << "x";
    testing::internal::CaptureStderr();
    const ProfileCopies copies = Import();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(copies.done, static_cast<int>(c.fetched.size()));
    std::vector<std::wstring> refused = copies.refused;
    std::sort(refused.begin(), refused.end());
    EXPECT_EQ(refused, c.refused);
    std::vector<std::wstring> here;
    for (const auto& e : fs::directory_iterator(profiles_)) {
      here.push_back(Wide(e.path().filename()));
    }
    std::sort(here.begin(), here.end());
    std::vector<std::wstring> expected;
    for (const std::wstring& name : c.fetched) expected.push_back(name + L".pro");
    EXPECT_EQ(here, expected) << "only the profiles fetched, and no lock file";
    if (!c.refused.empty()) {
      EXPECT_EQ(ShownName(c.refused.front()), c.shown);
    }
  }
}

// An export leaves a profile that another program has signed in on the target alone and names
// it; a kill at any moment of an export leaves the target holding, once the next copy into it
// has completed what was left (as it does first), every profile whole as one export wrote it,
// and nothing of the program's own.
TEST_F(ProfileTransfer, AnExportRespectsTheLockThereAndLeavesOnlyWholeProfiles) {
  const auto write = [&](int version) {
    for (const char* part : {"Alma.pro", "Alma.opt", "Alma.sta", "Alma.png", "Bent.pro",
                             "Bent.sta"}) {
      std::ofstream(profiles_ / part) << version << " " << part << std::string(20000, '.');
    }
  };
  write(1);
  std::ofstream(stick_ / "Bent.pro") << "the stick's Bent";
  {
    plat::FileLock elsewhere;  // Bent is signed in from the stick by another program
    int error = 0;
    ASSERT_EQ(elsewhere.Acquire((stick_ / ".Bent.lock").string(), error),
              plat::FileLock::Outcome::Held);
    const ProfileCopies copies = ExportProfiles(*profile_, Wide(stick_));
    EXPECT_EQ(copies.done, 1);
    EXPECT_EQ(copies.inUse, std::vector<std::wstring>{L"Bent"});
    EXPECT_EQ(Slurp(stick_ / "Bent.pro"), "the stick's Bent");
    EXPECT_FALSE(fs::exists(stick_ / "Bent.sta"));
  }
  // Which export wrote the parts of a profile on the stick; -1 when they disagree.
  const auto versionOf = [&](const char* name, std::vector<std::string> parts) {
    int version = 0;
    for (const std::string& part : parts) {
      const int v = std::atoi(Slurp(stick_ / (name + part)).c_str());
      if (version != 0 && v != version) return -1;
      version = v;
    }
    return version;
  };
  // Kills come within a few exports' time of the child's start (measured first), while the
  // child exports over and over, each time a new version of every part.
  const auto started = std::chrono::steady_clock::now();
  for (int k = 2; k <= 4; ++k) {
    write(k);
    ASSERT_EQ(ExportProfiles(*profile_, Wide(stick_)).done, 2);
  }
  const auto exportUs = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::steady_clock::now() - started).count() / 3;
  std::mt19937 random(20260104);
  std::uniform_int_distribution<int> delayUs(0, static_cast<int>(std::max<long long>(15000, 4 * exportUs)));
  int renaming = 0;
  for (int round = 0; round < 100; ++round) {
    SCOPED_TRACE(round);
    const int base = (round + 1) * 1000;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      for (int k = base;; ++k) {
        write(k);
        ExportProfiles(*profile_, Wide(stick_));
      }
    }
    ::usleep(static_cast<useconds_t>(delayUs(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    WaitForTheLocksOfTheDead(stick_);
    renaming += fs::exists(stick_ / ".Alma.save") || fs::exists(stick_ / ".Bent.save");
    testing::internal::CaptureStderr();
    CompleteInterruptedSavesIn(Wide(stick_) + L"/");  // as the next copy into it does first
    testing::internal::GetCapturedStderr();
    for (const auto& [name, parts] :
         {std::pair{"Alma", std::vector<std::string>{".pro", ".opt", ".sta", ".png"}},
          std::pair{"Bent", std::vector<std::string>{".pro", ".sta"}}}) {
      ASSERT_GT(versionOf(name, parts), 0) << name << " is not whole";
    }
    // No journal and no temporary file; the lock files of a killed copy may stay (they are the
    // program's own, and no copy takes them along).
    for (const auto& e : fs::directory_iterator(stick_)) {
      const std::string file = e.path().filename().string();
      EXPECT_TRUE(file.front() != '.' || file.ends_with(".lock")) << file << " was left";
    }
  }
  EXPECT_GT(renaming, 0) << "no kill came while the files were being replaced";
}

}  // namespace
