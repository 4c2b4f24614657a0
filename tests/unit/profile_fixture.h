// The profile tests' fixture: a data folder with an english text file; the profile folder is
// data/profiles/.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data_folder.h"
#include "media/text_file.h"
#include "platform/platform.h"
#include "profile/profile.h"

class ProfileTest : public ::testing::Test {
 protected:
  ProfileTest() { folder_.WriteLines("data/lang/english.txt", {"Quillmere"}); }
  ~ProfileTest() override { CProfile::SetFolderOverride(L""); }

  std::unique_ptr<CProfile> MakeProfile() {
    auto p = std::make_unique<CProfile>();
    p->SetSaveFailureNotifier(
        [this](const std::wstring&, const std::wstring& text) { told_.push_back(text); });
    return p;
  }
  // The 89 fixed lines of a .pro file: name, password, level "1", and zeros/dashes.
  static std::vector<std::string> ProLines(const std::string& name, const std::string& level) {
    std::vector<std::string> l = {name, "", level, "F", "1", "-", "-"};
    for (int i = 0; i < 25; ++i) {
      l.push_back("-");
      l.push_back("0");
    }
    l.push_back("0");
    for (int i = 0; i < 30; ++i) l.push_back("0");
    l.push_back("0");
    return l;
  }
  std::vector<std::wstring> FileLines(const std::string& relative) {
    std::vector<std::wstring> lines;
    EXPECT_TRUE(ReadAllLines(plat::FromUtf8(relative), lines)) << relative;
    return lines;
  }

  DataFolder folder_{"profile"};
  std::vector<std::wstring> told_;
};
