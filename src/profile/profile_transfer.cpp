#include "profile/profile_transfer.h"

#include <filesystem>
#include <system_error>

#include "media/text_file.h"
#include "platform/file_lock.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "platform/warn.h"
#include "profile/date_text.h"
#include "profile/file_layouts.h"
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
  const auto number = [&lines](int line) {
    const auto at = static_cast<size_t>(line);
    return at <= lines.size() ? static_cast<int>(std::wcstol(lines[at - 1].c_str(), nullptr, 10))
                              : 0;
  };
  using namespace pro_file;
  if (lines.size() >= static_cast<size_t>(kLastPlayDateLine))
    state.lastPlayed = ReadStoredDate(lines[kLastPlayDateLine - 1]);
  state.day = std::clamp(number(DayCounterLine(0)), 0, CProfile::kMaxProgrammeDays);
  for (int g = games::kFirst; g <= games::kLast; ++g) {
    state.latestGameDay = std::max(
        state.latestGameDay, std::clamp(number(DayCounterLine(g)), 0, CProfile::kMaxProgrammeDays));
  }
  state.programmeDays = number(kProgrammeDaysLine);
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
  // An earlier copy that a program ended in the middle of is completed first.
  CompleteInterruptedSavesIn(folder);
  std::vector<std::wstring> copied;
  for (const std::wstring& name : ProfileNamesIn(profile.profileFolder)) {
    // A profile signed in there is not replaced under the program that has it; the lock also
    // keeps it from being signed in there while its files are copied. Where no lock can be had
    // there, no program can have it signed in either.
    plat::FileLock lock;
    const ProfileLock locked = LockProfileIn(folder, name, lock);
    if (locked == ProfileLock::kInUse) {
      result.inUse.push_back(name);
      continue;
    }
    // A profile counts as copied when every part of it was, together.
    if (locked != ProfileLock::kReadOnly &&
        CopyProfile(profile.profileFolder, folder, name, true) == 0) {
      ++result.done;
      copied.push_back(name);
    } else {
      result.failed.push_back(name);
    }
    // A lock file made for the copy goes with the lock: a copy leaves no file of its own.
    lock.ReleaseAndRemoveMade();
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
  // A copy into that folder that a program ended in the middle of is completed first (where
  // the folder can be written); a profile whose copy stays unfinished is not fetched.
  CompleteInterruptedSavesIn(folder);
  const std::vector<std::wstring> there = ProfileNamesIn(folder);
  std::vector<std::wstring> fetched;
  for (const std::wstring& name : there) {
    // A fetched name is a new name here: the new-profile rules hold, and neither a name that
    // only looks like another profile's here (it would be that one on many disks) nor names
    // there that only look like one another (which of them would be the one?) are fetched.
    const std::wstring lookAlike = FindLookAlike(ProfileNamesIn(profile.profileFolder), name);
    const std::wstring twin = FindLookAlike(there, name);
    if (NewProfileNameProblem(name) != NameProblem::kNone || !lookAlike.empty() || !twin.empty()) {
      plat::Warn("%s is not a name a profile may have here%s; not fetched",
                 plat::ToUtf8(ShownName(name)).c_str(),
                 !twin.empty()        ? " (another profile there has a name that looks the same)"
                 : !lookAlike.empty() ? " (a profile here has a name that looks the same)"
                                      : "");
      result.refused.push_back(name);
      continue;
    }
    if (fs::exists(fs::symlink_status(ToPath(PartSetJournal(folder, name)), ec))) {
      plat::Warn("the copy of %s there was never finished; not fetched",
                 plat::ToUtf8(name).c_str());
      result.failed.push_back(name);
      continue;
    }
    // A profile signed in by another program is not replaced under it; the lock also keeps it
    // from being signed in while its files are copied.
    plat::FileLock lock;
    const ProfileLock locked = profile.LockProfile(name, lock);
    if (locked == ProfileLock::kInUse) {
      ask.inUse(name);
      continue;
    }
    if (locked != ProfileLock::kHeld) {
      result.failed.push_back(name);
      continue;
    }
    if (!FindProfilePart(profile.profileFolder, name, L".pro").empty()) {
      if (!ask.replace(name, ProgrammeStateOf(profile.profileFolder, name),
                       ProgrammeStateOf(folder, name))) {
        lock.ReleaseAndRemoveMade();
        continue;
      }
      // The profile here is kept before it is replaced; without that copy it is not replaced.
      if (kept::Keep(profile.profileFolder, name, kept::kReplaced) == 0) {
        result.failed.push_back(name);
        lock.ReleaseAndRemoveMade();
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
    // A lock file made for the copy goes with the lock: a fetch leaves no file of its own.
    lock.ReleaseAndRemoveMade();
  }
  CarryNumberTests(folder, profile.profileFolder, fetched);
  return result;
}
