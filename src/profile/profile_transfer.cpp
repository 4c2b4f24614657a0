#include "profile/profile_transfer.h"

#include <filesystem>
#include <system_error>

#include "platform/file_lock.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "platform/warn.h"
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

}  // namespace

ProfileCopies ExportProfiles(const CProfile& profile, const std::wstring& chosen) {
  ProfileCopies result;
  const std::wstring folder = WithSlash(chosen);
  for (const std::wstring& name : ProfileNamesIn(profile.profileFolder)) {
    // A profile counts as copied when every part of it was.
    if (CopyProfile(profile.profileFolder, folder, name, false) == 0) {
      ++result.done;
    } else {
      result.failed.push_back(name);
    }
  }
  return result;
}

ProfileCopies ImportProfiles(const CProfile& profile, const std::wstring& chosen,
                             const ImportQuestions& ask) {
  ProfileCopies result;
  const std::wstring folder = WithSlash(chosen);
  std::error_code ec;
  if (fs::equivalent(ToPath(folder), ToPath(profile.profileFolder), ec)) return result;
  fs::create_directories(ToPath(profile.profileFolder), ec);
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
    const ProfileLock locked = profile.LockProfile(name, lock);
    if (locked == ProfileLock::kInUse) {
      ask.inUse(name);
      continue;
    }
    if (locked != ProfileLock::kHeld) {
      result.failed.push_back(name);
      continue;
    }
    if (!FindProfilePart(profile.profileFolder, name, L".pro").empty() && !ask.replace(name)) {
      continue;
    }
    // All the parts the folder holds, or none: a part it lacks stays here as it is.
    if (CopyProfile(folder, profile.profileFolder, name, true) == 0) {
      ++result.done;
    } else {
      result.failed.push_back(name);
    }
  }
  return result;
}
