// The advisory lock of the platform layer: one holder at a time, released with its holder, and
// an honest "cannot lock" where no lock can be had. Two real programs: tests/e2e/lock.sh.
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
