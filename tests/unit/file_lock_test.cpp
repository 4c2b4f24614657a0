// The advisory lock of the platform layer: one holder at a time, released with its holder, and
// a lock file made only to look removed with its lock. What stands in the lock file's place,
// with a second process: file_lock_posix_test.cpp; two real programs: tests/e2e/lock.sh.
#include "platform/file_lock.h"

#include <gtest/gtest.h>

#include <cerrno>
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

// A lock taken only to look (a profile then not made) goes with its file; one the file of which
// was there before keeps the file.
TEST(FileLock, ALockFileMadeForNothingIsRemovedWithTheLock) {
  DataFolder folder("file_lock_made");
  int error = 0;
  plat::FileLock lock;
  ASSERT_EQ(lock.Acquire("new.lock", error), Outcome::Held);
  EXPECT_TRUE(lock.Made());
  lock.ReleaseAndRemoveMade();
  EXPECT_FALSE(std::filesystem::exists("new.lock"));
  std::ofstream("old.lock") << "";
  ASSERT_EQ(lock.Acquire("old.lock", error), Outcome::Held);
  EXPECT_FALSE(lock.Made());
  lock.ReleaseAndRemoveMade();
  EXPECT_TRUE(std::filesystem::exists("old.lock"));
  EXPECT_EQ(lock.Acquire("missing/x.lock", error), Outcome::Unsupported);
  EXPECT_EQ(error, ENOENT);
}

}  // namespace
