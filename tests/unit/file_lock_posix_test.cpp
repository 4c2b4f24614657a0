// The sign-in lock with a second process made by fork (POSIX only): a holder that dies, and
// every kind of thing in the lock file's place, made by this user or another one.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "data_folder.h"
#include "platform/file_lock.h"
#include "platform/files.h"

namespace {

namespace fs = std::filesystem;
using Outcome = plat::FileLock::Outcome;

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Acquire in a process of its own (as the user "nobody" when asked): the outcome and the error
// number it reported.
Outcome InAnotherProcess(const std::string& path, bool asNobody, int& error) {
  int report[2];
  if (::pipe(report) != 0) return Outcome::Unsupported;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(report[0]);
    if (asNobody && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(3);
    plat::FileLock lock;
    int e = 0;
    const int result[2] = {static_cast<int>(lock.Acquire(path, e)), e};
    (void)!::write(report[1], result, sizeof result);
    _exit(0);
  }
  ::close(report[1]);
  int result[2] = {static_cast<int>(Outcome::Unsupported), -1};
  const bool read = ::read(report[0], result, sizeof result) == sizeof result;
  ::close(report[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  error = read ? result[1] : -1;
  return static_cast<Outcome>(result[0]);
}

TEST(FileLock, AProcessThatDiesLeavesNoLockBehind) {
  DataFolder folder("file_lock_process");
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    plat::FileLock lock;
    int error = 0;
    const char held = lock.Acquire("p.lock", error) == Outcome::Held ? 'y' : 'n';
    (void)!write(ready[1], &held, 1);
    pause();  // until killed
    _exit(0);
  }
  char held = 0;
  ASSERT_EQ(read(ready[0], &held, 1), 1);
  ASSERT_EQ(held, 'y');
  int error = 0;
  plat::FileLock lock;
  EXPECT_EQ(lock.Acquire("p.lock", error), Outcome::Taken) << "held by the other process";
  EXPECT_TRUE(plat::FileLock::HeldElsewhere("p.lock"));
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(lock.Acquire("p.lock", error), Outcome::Held) << "gone with the process";
  close(ready[0]);
  close(ready[1]);
}

// What stands in the lock file's place, and who else is there: for each case a second, real
// process tries the lock (as this user, or as another user of a shared folder when the tests
// run as root), after this process set the case up and, where the case says, holds a lock.
TEST(FileLock, EveryKindOfLockFileEndsInALockOrAnHonestNo) {
  enum class Other { None, Holds, HoldsOldStyle };  // what this process holds meanwhile
  enum class After { Nothing, OpenToAll, SameFile };
  struct Case {
    const char* what;
    std::function<void(const fs::path& folder, const fs::path& lock)> make;
    mode_t folderMode;
    bool asOtherUser;  // the second process runs as "nobody" (root only)
    Other other;
    Outcome outcome;
    int error;
    After after;
  };
  const auto file = [](mode_t mode) {
    return [mode](const fs::path&, const fs::path& lock) {
      std::ofstream(lock) << "";
      ::chmod(lock.c_str(), mode);
    };
  };
  const auto nothing = [](const fs::path&, const fs::path&) {};
  const Case cases[] = {
      {"missing", nothing, 0777, false, Other::None, Outcome::Held, 0, After::OpenToAll},
      {"missing, held", nothing, 0777, false, Other::Holds, Outcome::Taken, 0, After::Nothing},
      {"this user's older file (0644)", file(0644), 0777, false, Other::None, Outcome::Held, 0,
       After::OpenToAll},
      {"another user's file (0644)", file(0644), 0777, true, Other::None, Outcome::Held, 0,
       After::OpenToAll},
      {"another user's file (0644), held", file(0644), 0777, true, Other::Holds, Outcome::Taken,
       0, After::SameFile},
      {"another user's file (0600), unreadable", file(0600), 0777, true, Other::None,
       Outcome::Unsupported, EACCES, After::SameFile},
      {"another user's file in a folder where only owners replace files", file(0644), 01777,
       true, Other::None, Outcome::Unsupported, EPERM, After::SameFile},
      {"read-only folder, missing", nothing, 0555, true, Other::None, Outcome::ReadOnly, 0,
       After::Nothing},
      {"read-only folder, another user's file", file(0644), 0555, true, Other::None,
       Outcome::ReadOnly, 0, After::SameFile},
      {"read-only folder, held", nothing, 0555, true, Other::Holds, Outcome::Taken, 0,
       After::Nothing},
      {"a link to a file elsewhere",
       [](const fs::path& folder, const fs::path& lock) {
         std::ofstream(folder / "target") << "keep";
         fs::create_symlink(folder / "target", lock);
       },
       0777, false, Other::None, Outcome::Held, 0, After::OpenToAll},
      {"a dangling link",
       [](const fs::path& folder, const fs::path& lock) {
         fs::create_symlink(folder / "nowhere", lock);
       },
       0777, false, Other::None, Outcome::Held, 0, After::OpenToAll},
      {"an empty folder", [](const fs::path&, const fs::path& lock) { fs::create_directory(lock); },
       0777, false, Other::None, Outcome::Held, 0, After::OpenToAll},
      {"a folder holding a file",
       [](const fs::path&, const fs::path& lock) {
         fs::create_directory(lock);
         std::ofstream(lock / "keep") << "keep";
       },
       0777, false, Other::None, Outcome::Unsupported, ENOTEMPTY, After::Nothing},
      {"a pipe", [](const fs::path&, const fs::path& lock) { ::mkfifo(lock.c_str(), 0666); },
       0777, false, Other::None, Outcome::Held, 0, After::OpenToAll},
      {"a pipe an older program holds",
       [](const fs::path&, const fs::path& lock) { ::mkfifo(lock.c_str(), 0666); }, 0777, false,
       Other::HoldsOldStyle, Outcome::Taken, 0, After::Nothing},
  };
  const bool root = ::geteuid() == 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.asOtherUser && !root) continue;  // another user needs root to be
    DataFolder data("file_lock_kinds");
    ::chmod(data.Root().c_str(), 0755);
    const fs::path folder = data.Root() / "shared", lock = folder / ".Anna.lock";
    fs::create_directory(folder);
    c.make(folder, lock);
    struct stat before {};
    ::lstat(lock.c_str(), &before);
    plat::FileLock mine;
    int myError = 0, oldStyle = -1;
    if (c.other == Other::Holds) {
      ASSERT_EQ(mine.Acquire(lock, myError), Outcome::Held);
    }
    if (c.other == Other::HoldsOldStyle) {
      // As an older program did: whatever is there opened for writing, and locked.
      oldStyle = ::open(lock.c_str(), O_RDWR | O_NONBLOCK);
      ASSERT_GE(oldStyle, 0);
      ASSERT_EQ(plat::TryLockHandle(oldStyle), 0);
    }
    ::chmod(folder.c_str(), c.folderMode);
    int error = 0;
    const Outcome outcome = InAnotherProcess(lock.string(), c.asOtherUser, error);
    ::chmod(folder.c_str(), 0777);
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(error, c.error) << std::strerror(error);
    struct stat after {};
    const bool there = ::lstat(lock.c_str(), &after) == 0;
    switch (c.after) {
      case After::Nothing:
        break;
      case After::OpenToAll:
        ASSERT_TRUE(there);
        EXPECT_TRUE(S_ISREG(after.st_mode));
        EXPECT_EQ(after.st_mode & 07777, 0666u);
        break;
      case After::SameFile:
        ASSERT_TRUE(there);
        EXPECT_EQ(after.st_ino, before.st_ino) << "left as it was";
        break;
    }
    if (fs::exists(folder / "target")) {
      EXPECT_EQ(Slurp(folder / "target"), "keep");
    }
    if (c.outcome == Outcome::Unsupported && c.error == ENOTEMPTY) {
      EXPECT_EQ(Slurp(lock / "keep"), "keep") << "what the folder holds is kept";
    }
    // Nothing of the program's own is left beside it.
    for (const auto& entry : fs::directory_iterator(folder)) {
      EXPECT_FALSE(plat::IsTempFileName(entry.path().filename().string())) << entry.path();
    }
    if (oldStyle >= 0) ::close(oldStyle);
  }
}

}  // namespace
