// The profile of the profile-file targets: one CProfile over a profile folder in the scratch
// folder, signed in as "fuzz".
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "platform/platform.h"
#include "profile/profile.h"

namespace fuzz {

inline CProfile& Profile() {
  static std::unique_ptr<CProfile> profile = [] {
    std::filesystem::current_path(Scratch());  // no data folder: english, no texts
    std::filesystem::create_directories(Scratch() / "profiles");
    CProfile::SetFolderOverride(plat::FromUtf8((Scratch() / "profiles").string()));
    auto p = std::make_unique<CProfile>();
    // A save that fails is a finding, not a message box.
    p->SetSaveFailureNotifier([](const std::wstring&, const std::wstring& text) {
      std::fprintf(stderr, "fuzz: save failed: %s\n", plat::ToUtf8(text).c_str());
      std::abort();
    });
    return p;
  }();
  return *profile;
}

// Signs in as "fuzz" with everything at its defaults.
inline CProfile& FreshProfile() {
  CProfile& p = Profile();
  p.ResetProfile(true, true, true);
  p.name = L"fuzz";
  return p;
}

// Removes every file of the profile folder, so inputs do not see each other's files.
inline void ClearProfiles() {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(Scratch() / "profiles", ec)) {
    std::filesystem::remove_all(e.path(), ec);
  }
}

}  // namespace fuzz
