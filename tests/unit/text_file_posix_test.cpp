// Text file tests of what only POSIX systems have: named pipes and devices, and the process's
// memory file.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "data_folder.h"
#include "media/text_file.h"
#include "platform/platform.h"
#include "posix_fixtures.h"

namespace {

// A pipe or a device named like a profile part is not read and never holds the program up.
TEST(TextFileRead, PipesAndDevicesAreNotReadAndDoNotWait) {
  DataFolder folder("textpipes");
  ASSERT_TRUE(MakePipe(folder.Root() / "Bo.sta"));
  for (const std::wstring& path :
       {plat::FromUtf8(folder.Root().string()) + L"/Bo.sta", std::wstring(L"/dev/zero")}) {
    std::vector<std::wstring> lines = {L"kept"};
    EXPECT_TRUE(ReturnsWithoutWaiting(folder.Root() / "Bo.sta", [&] {
      CTextFileRead file(path);
      EXPECT_EQ(file.GetOpenError(), EINVAL) << plat::ToUtf8(path);
      EXPECT_FALSE(file.IsOpen());
      EXPECT_TRUE(file.IsEof());
      EXPECT_FALSE(ReadAllLines(path, lines));
    })) << plat::ToUtf8(path);
    EXPECT_TRUE(lines == std::vector<std::wstring>{L"kept"}) << plat::ToUtf8(path);
  }
}

TEST(TextFileRead, AFailingSystemReadThrowsAndCountsAsUnreadable) {
  // The process's own memory file is a regular file whose first page cannot be read.
  try {
    CTextFileRead file(L"/proc/self/mem");
    ADD_FAILURE() << "no exception";
  } catch (const CTextFileException& e) {
    EXPECT_NE(e.GetError(), 0);
  }
  std::vector<std::wstring> lines = {L"kept"};
  EXPECT_FALSE(ReadAllLines(L"/proc/self/mem", lines));
  EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
