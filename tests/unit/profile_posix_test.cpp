// Profile tests of what only POSIX systems have: the documents folder from HOME and the XDG
// user folders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/platform.h"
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

}  // namespace
