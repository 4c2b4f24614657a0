// The profile folder and a stick beside it, for the tests of copies of profiles in either
// direction.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data_folder.h"
#include "platform/platform.h"
#include "profile/profile.h"
#include "profile/profile_transfer.h"

namespace transfer_test {

namespace fs = std::filesystem;

inline std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::wstring Wide(const fs::path& p) { return plat::FromUtf8(p.string()); }

// A data folder whose profile folder is profiles/, and a stick beside it.
class ProfileTransfer : public ::testing::Test {
 protected:
  ProfileTransfer() {
    data_.WriteLines("data/lang/english.txt", {"Quillmere"});
    fs::create_directories(profiles_);
    fs::create_directories(stick_);
    CProfile::SetFolderOverride(Wide(profiles_));
    profile_ = std::make_unique<CProfile>();
  }
  ~ProfileTransfer() override { CProfile::SetFolderOverride(L""); }

  // A fetch that records the questions and answers `replace` to each.
  ProfileCopies Import(bool replace = true) {
    ImportQuestions ask;
    ask.inUse = [this](const std::wstring& name) { inUse_.push_back(name); };
    ask.replace = [this, replace](const std::wstring& name, const ProgrammeState& here,
                                  const ProgrammeState& there) {
      asked_.push_back(name);
      states_.emplace_back(here, there);
      return replace;
    };
    return ImportProfiles(*profile_, Wide(stick_), ask);
  }

  DataFolder data_{"transfer"};
  const fs::path profiles_ = data_.Root() / "profiles", stick_ = data_.Root() / "stick";
  std::unique_ptr<CProfile> profile_;
  std::vector<std::wstring> asked_, inUse_;
  std::vector<std::pair<ProgrammeState, ProgrammeState>> states_;  // here, there
};

}  // namespace transfer_test
