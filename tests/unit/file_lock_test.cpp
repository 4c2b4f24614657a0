// The advisory lock of the platform layer: one holder at a time, released with its holder, and
// an honest "cannot lock" where no lock can be had. Two real programs: tests/e2e/lock.sh.
#include "platform/file_lock.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>

#include "data_folder.h"

namespace {

using Outcome = plat::FileLock::Outcome;

TEST(FileLock, OneHolderAtATimeUntilItLetsGo) {
  DataFolder folder("file_lock");
  int error = 0;
  auto first = std::make_unique<plat::FileLock>();
  ASSERT_EQ(first->Acquire("a.lock", error), Outcome::Held);
  EXPECT_TRUE(first->Held());
  EXPECT_TRUE(std::filesystem::exists("a.lock")) << "made when missing";

  EXPECT_TRUE(plat::FileLock::HeldElsewhere("a.lock"));
  EXPECT_FALSE(plat::FileLock::HeldElsewhere("b.lock")) << "a missing file is no lock";
  plat::FileLock second;
  EXPECT_EQ(second.Acquire("a.lock", error), Outcome::Taken);
  EXPECT_FALSE(second.Held());
  plat::FileLock other;
  EXPECT_EQ(other.Acquire("b.lock", error), Outcome::Held) << "another file is another lock";
  // Reading the file elsewhere in this process leaves the lock alone.
  std::ifstream("a.lock").close();
  EXPECT_EQ(second.Acquire("a.lock", error), Outcome::Taken);

  first->Release();
  EXPECT_FALSE(plat::FileLock::HeldElsewhere("a.lock"));
  EXPECT_EQ(second.Acquire("a.lock", error), Outcome::Held);
  EXPECT_EQ(first->Acquire("a.lock", error), Outcome::Taken);
  second.Release();
  first.reset();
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

TEST(FileLock, WhereNoLockCanBeHadItSaysSo) {
  DataFolder folder("file_lock_none");
  int error = 0;
  plat::FileLock lock;
  EXPECT_EQ(lock.Acquire("missing/x.lock", error), Outcome::Unsupported);
  EXPECT_EQ(error, ENOENT);
  // Never through a link: the link's target stays as it was.
  std::ofstream("target") << "keep";
  std::filesystem::create_symlink("target", "link.lock");
  EXPECT_EQ(lock.Acquire("link.lock", error), Outcome::Unsupported);
  EXPECT_EQ(error, ELOOP);
  EXPECT_FALSE(lock.Held());
}

}  // namespace
