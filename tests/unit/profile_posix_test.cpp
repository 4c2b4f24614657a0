// Profile tests of what only POSIX systems have: the documents folder from HOME and the XDG
// user folders; a journal's temporary files of every kind (links, pipes, another user's).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/platform.h"
#include "posix_fixtures.h"
#include "profile_fixture.h"

namespace fs = std::filesystem;

namespace {

TEST_F(ProfileTest, ProfileFolderInTheDocumentsFolderOfTheXdgUserFolders) {
  const std::string root = folder_.Root().string();
  struct EnvGuard {
    std::string home, config;
    bool hadHome, hadConfig;
    EnvGuard() {
      const char* h = std::getenv("HOME");
      const char* c = std::getenv("XDG_CONFIG_HOME");
      hadHome = h != nullptr;
      hadConfig = c != nullptr;
      home = h ? h : "";
      config = c ? c : "";
    }
    ~EnvGuard() {
      hadHome ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
      hadConfig ? setenv("XDG_CONFIG_HOME", config.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
    }
  } guard;
  setenv("HOME", (root + "/home").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root + "/home/.config").c_str(), 1);

  // "USER": the documents folder, then the program's title; made when missing.
  folder_.WriteLines("data/paths.txt", {"USER"});
  EXPECT_EQ(MakeProfile()->profileFolder, plat::FromUtf8(root + "/home/Documents/Quillmere/"));
  EXPECT_TRUE(fs::is_directory(root + "/home/Documents/Quillmere"));
  folder_.WriteBytes("home/.config/user-dirs.dirs",
                     "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                     "XDG_DOCUMENTS_DIR=\"$HOME/Dokumenter\"\n");
  EXPECT_EQ(MakeProfile()->profileFolder, plat::FromUtf8(root + "/home/Dokumenter/Quillmere/"));
}

// A journal (crafted, or left by another user's program) names its temporary files: only a
// regular file with one link, made by this program's user, becomes a part. A second name of a
// file elsewhere, a link, a pipe or a folder never does; they go as stale. Another user's file
// stays, with the journal, for that user's program to finish.
TEST_F(ProfileTest, AJournalTakesInOnlyThisProgramsOwnTemporaryFiles) {
  const std::string dir = "data/profiles/", temp = dir + ".~qm-00000000000a.tmp";
  struct Case {
    const char* what;
    std::function<void()> make;
    bool becomesPart, journalStays, tempStays;
  };
  const auto outside = folder_.Root() / "outside.txt";
  const Case cases[] = {
      {"this user's file", [&] { folder_.WriteBytes(temp, "new"); }, true, false, false},
      {"a second name of a file elsewhere",
       [&] { fs::create_hard_link(outside, folder_.Root() / temp); }, false, false, false},
      {"a link", [&] { fs::create_symlink(outside, folder_.Root() / temp); }, false, false,
       false},
      {"a pipe", [&] { ASSERT_TRUE(MakePipe(folder_.Root() / temp)); }, false, false, false},
      {"a folder", [&] { fs::create_directory(folder_.Root() / temp); }, false, false, false},
      {"another user's file",
       [&] {
         folder_.WriteBytes(temp, "theirs");
         ASSERT_EQ(::chown((folder_.Root() / temp).c_str(), 65534, 65534), 0);
       },
       false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (std::string(c.what) == "another user's file" && ::geteuid() != 0) continue;
    fs::remove_all(folder_.Root() / dir);
    folder_.WriteBytes(dir + "Eva.pro", "old");
    folder_.WriteBytes("outside.txt", "outside");
    fs::permissions(outside, fs::perms::owner_read | fs::perms::owner_write);
    c.make();
    folder_.WriteLines(dir + ".Eva.save", {"quillmere parts", ".pro", ".~qm-00000000000a.tmp"});
    auto p = MakeProfile();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(ReturnsWithoutWaiting(folder_.Root() / temp, [&] { p->CompleteInterruptedSaves(); }));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(folder_.ReadBytes(dir + "Eva.pro"), c.becomesPart ? "new" : "old");
    EXPECT_EQ(fs::exists(dir + ".Eva.save"), c.journalStays);
    EXPECT_EQ(fs::exists(fs::symlink_status(temp)), c.tempStays);
    EXPECT_EQ(folder_.ReadBytes("outside.txt"), "outside");
    EXPECT_EQ(fs::hard_link_count(outside), 1u);
    EXPECT_EQ(fs::status(outside).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  }
}

}  // namespace
