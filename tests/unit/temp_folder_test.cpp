// The removal of a test's own folder: it returns, also while files in it are open.
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/files.h"
#include "platform/paths.h"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A file open inside the folder, and one open through another hard link of it (as the tests
// running beside hold the build's data that a data folder links to): the removal returns at
// once, and what the open handles kept is removed once they are closed. A link to a folder is
// removed, not followed.
TEST(RemoveTree, ReturnsWhileFilesInItAreOpenAndRemovesThemOnceClosed) {
  const fs::path outside = MakeTempFolder("qm_tree_outside_"), root = MakeTempFolder("qm_tree_");
  ASSERT_FALSE(outside.empty());
  ASSERT_FALSE(root.empty());
  fs::create_directories(root / "a" / "b");
  std::ofstream(root / "a" / "b" / "open.txt") << "open";
  std::ofstream(root / "a" / "plain.txt") << "plain";
  std::ofstream(outside / "shared.png") << "shared";
  fs::create_hard_link(outside / "shared.png", root / "a" / "linked.png");
  std::error_code ec;
  fs::create_directory_symlink(outside, root / "outside", ec);  // where the system makes links
  int error = 0;
  const int inside = plat::OpenForReading(plat::Utf8FromPath(root / "a" / "b" / "open.txt"), error);
  const int beside = plat::OpenForReading(plat::Utf8FromPath(outside / "shared.png"), error);
  ASSERT_GE(inside, 0);
  ASSERT_GE(beside, 0);

  const bool removed = RemoveTree(root);
#ifdef _WIN32
  (void)removed;  // a deleted file that is open may keep its name until it is closed
#else
  EXPECT_TRUE(removed);
  EXPECT_FALSE(fs::exists(root));
#endif
  plat::CloseFile(inside);
  plat::CloseFile(beside);
  EXPECT_TRUE(RemoveTree(root));
  EXPECT_FALSE(fs::exists(root));
  EXPECT_EQ(Slurp(outside / "shared.png"), "shared");
  EXPECT_TRUE(RemoveTree(outside));
  EXPECT_FALSE(fs::exists(outside));
  EXPECT_TRUE(RemoveTree(outside)) << "nothing there is nothing left";
}

}  // namespace
