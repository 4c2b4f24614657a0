#include "profile/profile_transfer.h"

#include <filesystem>
#include <system_error>

#include "platform/file_lock.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "platform/warn.h"
#include "media/text_file.h"
#include "profile/date_text.h"
#include "profile/kept_copies.h"
#include "profile/number_test_results.h"
#include "profile/profile.h"
#include "profile/profile_files.h"
#include "profile/profile_name.h"

namespace fs = std::filesystem;

namespace {

using plat::ToPath;

std::wstring WithSlash(std::wstring folder) {
  if (!folder.empty() && folder.back() != L'/') folder += L'/';
  return folder;
}

// The number test results of the profiles `names` in folder `from`, added to those of `to`.
void CarryNumberTests(const std::wstring& from, const std::wstring& to,
                      const std::vector<std::wstring>& names) {
  std::vector<NumberTestResult> carried;
  for (const NumberTestResult& r : number_test_results::ReadAll(from)) {
    if (std::find(names.begin(), names.end(), r.name) != names.end()) carried.push_back(r);
  }
  if (!carried.empty()) number_test_results::Merge(to, carried);
}

}  // namespace

ProgrammeState ProgrammeStateOf(const std::wstring& folder, const std::wstring& name) {
  ProgrammeState state;
  std::vector<std::wstring> lines;
  const std::wstring path = FindProfilePart(folder, name, L".pro");
  if (path.empty() || !ReadAllLines(path, lines)) return state;
  const auto number = [&lines](size_t line) {
    return line <= lines.size() ? static_cast<int>(std::wcstol(lines[line - 1].c_str(), nullptr, 10))
                                : 0;
  };
  if (lines.size() >= 6) state.lastPlayed = ReadStoredDate(lines[5]);
  state.day = std::clamp(number(59), 0, CProfile::kMaxProgrammeDays);
  for (size_t g = 1; g < 10; ++g)
    state.latestGameDay = std::max(state.latestGameDay, std::clamp(number(59 + 3 * g), 0, 25));
  state.programmeDays = number(91);
  if (state.programmeDays < 15 || state.programmeDays > CProfile::kMaxProgrammeDays)
    state.programmeDays = CProfile::kMaxProgrammeDays;
  return state;
}

bool IsOlder(const ProgrammeState& a, const ProgrammeState& b) {
  const bool dated = IsStoredDate(a.lastPlayed) && IsStoredDate(b.lastPlayed);
  if (dated && a.lastPlayed != b.lastPlayed) return a.lastPlayed < b.lastPlayed;
  if (!dated && IsStoredDate(a.lastPlayed) != IsStoredDate(b.lastPlayed))
    return !IsStoredDate(a.lastPlayed);
  return a.latestGameDay < b.latestGameDay;
}

ProfileCopies ExportProfiles(const CProfile& profile, const std::wstring& chosen) {
  ProfileCopies result;
  const std::wstring folder = WithSlash(chosen);
  std::vector<std::wstring> copied;
  for (const std::wstring& name : ProfileNamesIn(profile.profileFolder)) {
    // A profile counts as copied when every part of it was.
    if (CopyProfile(profile.profileFolder, folder, name, false) == 0) {
      ++result.done;
      copied.push_back(name);
    } else {
      result.failed.push_back(name);
    }
  }
  CarryNumberTests(profile.profileFolder, folder, copied);
  return result;
}

ProfileCopies ImportProfiles(const CProfile& profile, const std::wstring& chosen,
                             const ImportQuestions& ask) {
  ProfileCopies result;
  const std::wstring folder = WithSlash(chosen);
  std::error_code ec;
  if (fs::equivalent(plat::FolderPath(folder), plat::FolderPath(profile.profileFolder), ec)) {
    return result;
  }
  fs::create_directories(ToPath(profile.profileFolder), ec);
  std::vector<std::wstring> fetched;
  for (const std::wstring& name : ProfileNamesIn(folder)) {
    // Only a plain profile name becomes a file name in the profile folder, and none that only
    // looks like the name of another profile here (it would be that one on many disks).
    if (!IsValidProfileName(name) ||
        !FindLookAlike(ProfileNamesIn(profile.profileFolder), name).empty()) {
      plat::Warn("%s is not a profile name here; not fetched", plat::ToUtf8(name).c_str());
      result.failed.push_back(name);
      continue;
    }
    // A profile signed in by another program is not replaced under it; the lock also keeps it
    // from being signed in while its files are copied.
    plat::FileLock lock;
    if (!profile.LockProfile(name, lock)) {
      ask.inUse(name);
      continue;
    }
    if (!FindProfilePart(profile.profileFolder, name, L".pro").empty()) {
      if (!ask.replace(name, ProgrammeStateOf(profile.profileFolder, name),
                       ProgrammeStateOf(folder, name))) {
        continue;
      }
      // The profile here is kept before it is replaced; without that copy it is not replaced.
      if (kept::Keep(profile.profileFolder, name, kept::kReplaced) == 0) {
        result.failed.push_back(name);
        continue;
      }
    }
    // All the parts the folder holds, or none: a part it lacks stays here as it is.
    if (CopyProfile(folder, profile.profileFolder, name, true) == 0) {
      ++result.done;
      fetched.push_back(name);
    } else {
      result.failed.push_back(name);
    }
  }
  CarryNumberTests(folder, profile.profileFolder, fetched);
  return result;
}
