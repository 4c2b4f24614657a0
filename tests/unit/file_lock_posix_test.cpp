// The sign-in lock with a second process made by fork (POSIX only).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "data_folder.h"
#include "platform/file_lock.h"

namespace {

using Outcome = plat::FileLock::Outcome;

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

}  // namespace
