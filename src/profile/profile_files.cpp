/*
 * Finds the files of a profile, takes its lock, and replaces several of its parts as one set. New
 * contents are staged as temporary files in a CPartSet by Write or Copy, and Commit renames them
 * over their targets; CopyProfile drives that whole path for one profile. When a journal was
 * written and the renames did not all happen, CompletePartSet reads it back and carries on from
 * there. CompleteInterruptedSavesIn does this for a whole folder, taking each profile's lock
 * first. Folder strings are simply put in front of file names, so they must end in a slash or be
 * empty, which means the current directory.
 */
#include "profile/profile_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cwctype>
#include <filesystem>
#include <system_error>
#include <utility>

#include "media/file_list.h"
#include "media/text_file.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "platform/warn.h"
#include "profile/profile_name.h"

namespace fs = std::filesystem;

namespace {

constexpr const wchar_t* kJournalEnding = L".save";
// First line of every journal; CompletePartSet refuses a file that does not begin with exactly
// this text, so a change here would strand journals already on disk.
constexpr const wchar_t* kJournalHeader = L"quillmere parts";

using plat::ToPath;

// Endings are ASCII: compared letter by letter without regard to case.
bool SameEnding(const std::wstring& a, const std::wstring& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::towlower(a[i]) != std::towlower(b[i])) return false;
  }
  return true;
}

// Compares the text exactly, case included, so a journal entry counts only with the spelling used
// in kProfileParts.
bool IsPartEnding(const std::wstring& ending) {
  return std::any_of(kProfileParts.begin(), kProfileParts.end(),
                     [&](const wchar_t* part) { return ending == part; });
}

// The names of the entries of a folder (none when it cannot be read).
std::vector<std::wstring> EntriesOf(const std::wstring& folder) {
  std::vector<std::wstring> names;
  std::error_code ec;
  // An empty path cannot be listed, so an empty folder is read as ".", the place where folder +
  // name leads as well.
  fs::directory_iterator it(folder.empty() ? fs::path(".") : ToPath(folder), ec);
  if (ec) return names;
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    names.push_back(plat::FromPath(it->path().filename()));
  }
  return names;
}

bool IsThere(const std::wstring& path) {
  std::error_code ec;
  // The link itself is looked at, not what it points to, so a dangling link counts as present. A
  // status that cannot be read counts as absent.
  return fs::exists(fs::symlink_status(ToPath(path), ec));
}

}  // namespace

std::vector<std::wstring> ProfileNamesIn(const std::wstring& folder) {
  CFileList list;  // matches the ending without regard to case
  list.Fill(folder + L"*.pro");
  std::vector<std::wstring> names;
  for (int i = 0; i < list.Count(); ++i) {
    const std::wstring file = list.GetFileName(i);
    // A file called just ".pro" would leave an empty name. "Eva.PRO" has 7 characters, and cutting
    // 4 leaves "Eva".
    if (file.size() <= 4) continue;
    std::wstring name = file.substr(0, file.size() - 4);
    // On a disk that tells case apart, Eva.pro and Eva.PRO both yield "Eva"; the second is dropped
    // so that no caller handles the profile twice.
    if (std::find(names.begin(), names.end(), name) == names.end()) {
      names.push_back(std::move(name));
    }
  }
  return names;
}

std::wstring FindProfilePart(const std::wstring& folder, const std::wstring& name,
                             const std::wstring& ending) {
  const std::wstring exact = folder + name + ending;
  // Trying the exact spelling first makes the lower-case file win when both forms exist, and
  // spares listing the folder in the usual case.
  if (IsThere(exact)) return exact;
  for (const std::wstring& entry : EntriesOf(folder)) {
    // Only the ending is compared loosely; the name must match exactly, so "eva.pro" is never
    // taken for a part of "Eva". The equal lengths also keep substr within the entry.
    if (entry.size() == name.size() + ending.size() && entry.compare(0, name.size(), name) == 0 &&
        SameEnding(entry.substr(name.size()), ending)) {
      return folder + entry;
    }
  }
  return {};
}

std::wstring PartSetJournal(const std::wstring& folder, const std::wstring& name) {
  // For folder "p/" and name "Eva" this gives "p/.Eva.save". FindLeftovers takes the same pattern
  // apart again, so the two must change together.
  return folder + L"." + name + kJournalEnding;
}

std::wstring ProfileLockPath(const std::wstring& folder, const std::wstring& name) {
  return folder + L"." + name + L".lock";
}

ProfileLock LockProfileIn(const std::wstring& folder, const std::wstring& name,
                          plat::FileLock& lock) {
  // Whatever the caller's lock object held before is given up first, so no result leaves an
  // earlier profile locked through it.
  lock.Release();
  if (!IsValidProfileName(name)) return ProfileLock::kHeld;
  const std::string path = plat::ToUtf8(ProfileLockPath(folder, name));
  int error = 0;
  switch (lock.Acquire(path, error)) {
    case plat::FileLock::Outcome::Held:
      return ProfileLock::kHeld;
    case plat::FileLock::Outcome::Taken:
      return ProfileLock::kInUse;
    case plat::FileLock::Outcome::ReadOnly:
      return ProfileLock::kReadOnly;
    case plat::FileLock::Outcome::Unsupported:
      break;
  }
  // A missing folder makes the lock file fail with ENOENT, which is no obstacle. The folder is
  // checked as well, because ENOENT with the folder present is still a failure.
  if (error == ENOENT && !IsThere(folder.empty() ? L"." : folder)) return ProfileLock::kHeld;
  plat::Warn(
      "%s cannot be locked (%s); the profile is left alone, as another program could be "
      "using it",
      path.c_str(), std::strerror(error));
  return ProfileLock::kFailed;
}

int CopyProfile(const std::wstring& fromFolder, const std::wstring& toFolder,
                const std::wstring& name, bool journal) {
  CPartSet set(toFolder, name);
  for (const wchar_t* ending : kProfileParts) {
    const std::wstring from = FindProfilePart(fromFolder, name, ending);
    // A part the source lacks is never staged, so Commit does not touch that target. A source with
    // no parts at all yields an empty set and the result 0.
    if (from.empty()) continue;
    if (const int error = set.Copy(ending, from); error != 0) {
      plat::Warn("could not copy %s to %s: %s", plat::ToUtf8(from).c_str(),
                 plat::ToUtf8(toFolder).c_str(), std::strerror(error));
      // Leaving here destroys the set, and its destructor discards the temporary files staged so
      // far.
      return error;
    }
  }
  if (const int error = set.Commit(journal); error != 0) {
    plat::Warn("could not copy the profile %s to %s: %s",
               plat::ToUtf8(name).c_str(), plat::ToUtf8(toFolder).c_str(), std::strerror(error));
    return error;
  }
  return 0;
}

// ---- replacing parts together --------------------------------------------------------------

CPartSet::CPartSet(std::wstring folder, std::wstring name)
    : folder_(std::move(folder)), name_(std::move(name)) {}

CPartSet::~CPartSet() { DiscardAll(); }

void CPartSet::DiscardAll() {
  for (Part& part : parts_) {
    // A handle of 0 or more means the set still owns the temporary file; -1 means it was passed on
    // and must not be discarded here.
    if (part.handle >= 0) plat::DiscardTemp(part.handle, part.temp);
    part.handle = -1;
  }
  parts_.clear();
}

int CPartSet::Write(const std::wstring& ending,
                    const std::function<void(CTextFileWrite&)>& body) {
  CTextFileWrite file(folder_ + name_ + ending, kEncodingUtf8);
  // EIO stands in when the file reports no error number, since a returned 0 would tell the caller
  // that the part was staged.
  if (!file.IsOpen()) return file.GetError() != 0 ? file.GetError() : EIO;
  try {
    body(file);
  } catch (const CTextFileException& e) {
    file.Discard();
    return e.GetError() != 0 ? e.GetError() : EIO;
  }
  Part part;
  part.ending = ending;
  part.target = plat::ToUtf8(folder_ + name_ + ending);
  // The finished temporary file changes owner here: its handle and name move into the part, and
  // the target stays as it is until Commit.
  if (!file.HandOver(part.handle, part.temp)) return file.GetError() != 0 ? file.GetError() : EIO;
  parts_.push_back(std::move(part));
  return 0;
}

int CPartSet::Copy(const std::wstring& ending, const std::wstring& from) {
  const std::wstring to = folder_ + name_ + ending;
  std::error_code ec;
  // When the target does not exist yet, equivalent reports an error and returns false, so the copy
  // goes ahead.
  if (fs::equivalent(ToPath(from), ToPath(to), ec)) return 0;
  int error = 0;
  const int in = plat::OpenForReading(plat::ToUtf8(from), error);
  if (in < 0) return error;
  Part part;
  part.ending = ending;
  part.target = plat::ToUtf8(to);
  part.handle = plat::CreateTempFor(part.target, part.temp, error);
  if (part.handle < 0) {
    plat::CloseFile(in);
    return error;
  }
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const long n = plat::ReadBytes(in, buffer.data(), buffer.size(), error);
    if (n < 0) break;
    if (n > 0) error = plat::WriteBytes(part.handle, buffer.data(), static_cast<size_t>(n));
    // A read that does not fill the buffer is taken as the end. A file of 70000 bytes takes reads
    // of 65536 and 4464; one of exactly 65536 needs a second read, which returns 0 and writes
    // nothing.
    if (error != 0 || static_cast<size_t>(n) < buffer.size()) break;
  }
  plat::CloseFile(in);
  if (error == 0) error = plat::SyncTemp(part.handle);
  // The part is not in parts_ yet, so DiscardAll would not find its temporary file; it has to be
  // discarded here.
  if (error != 0) {
    plat::DiscardTemp(part.handle, part.temp);
    return error;
  }
  parts_.push_back(std::move(part));
  return 0;
}

int CPartSet::Commit(bool journal) {
  if (parts_.empty()) return 0;
  // The .pro last: until it is replaced, the profile on the list is the old one whole.
  std::stable_partition(parts_.begin(), parts_.end(),
                        [](const Part& p) { return p.ending != L".pro"; });
  const std::wstring journalPath = PartSetJournal(folder_, name_);
  const std::string folder = plat::ToUtf8(folder_.empty() ? L"." : folder_);
  // A single part needs no journal, as its one rename is atomic by itself.
  const bool journalled = journal && parts_.size() > 1;
  if (journalled) {
    // A set left unfinished before is finished first: this journal takes its place.
    CompletePartSet(folder_, name_);
    // The temporary files' names are on the disk before the journal that names them.
    plat::SyncFolder(folder);
    CTextFileWrite file(journalPath, kEncodingUtf8);
    try {
      file.Write(kJournalHeader);
      file.WriteEndOfLine();
      for (const Part& part : parts_) {
        file.Write(part.ending);
        file.WriteEndOfLine();
        // Only the bare file name is recorded, and CompletePartSet puts its own folder in front,
        // so a stick mounted elsewhere can still be completed. Without a slash, rfind gives npos,
        // and adding 1 wraps to 0, which keeps the whole string.
        file.Write(plat::FromUtf8(part.temp.substr(part.temp.rfind('/') + 1)));
        file.WriteEndOfLine();
      }
    } catch (const CTextFileException&) {
      // Close below reports it.
    }
    // No rename has happened yet, so without a complete journal the set can still be dropped with
    // the old parts intact.
    if (!file.Close()) {
      DiscardAll();
      return file.GetError() != 0 ? file.GetError() : EIO;
    }
  }
  int error = 0;
  bool replacedAny = false;
  for (Part& part : parts_) {
    const int handle = part.handle;
    // ReplaceWithTemp takes over the handle; clearing it first keeps DiscardAll from discarding
    // the same file again.
    part.handle = -1;
    // Once a part is replaced, the others must follow: a temporary file that could not be
    // renamed stays for the journal.
    const int e = plat::ReplaceWithTemp(handle, part.temp, part.target, journalled && replacedAny);
    if (e == 0) {
      replacedAny = true;
      continue;
    }
    plat::Warn("could not replace %s: %s", part.target.c_str(),
               std::strerror(e));
    if (!replacedAny) {
      // Nothing has changed yet: the set is given up whole.
      DiscardAll();
      if (journalled) plat::RemoveFile(plat::ToUtf8(journalPath));
      return e;
    }
    // The first error is the one returned, while the loop goes on so that as many parts as
    // possible reach the new version.
    if (error == 0) error = e;
  }
  parts_.clear();
  // The renames are on the disk before the journal goes.
  plat::SyncFolder(folder);
  // After an error the journal stays, since it is the record from which CompletePartSet can retry
  // the remaining renames.
  if (journalled && error == 0) {
    plat::RemoveFile(plat::ToUtf8(journalPath));
    plat::SyncFolder(folder);
  }
  return error;
}

bool CompletePartSet(const std::wstring& folder, const std::wstring& name) {
  const std::wstring journal = PartSetJournal(folder, name);
  const std::string where = plat::ToUtf8(journal);
  std::vector<std::wstring> lines;
  try {
    CTextFileRead file(journal);
    if (!file.IsOpen()) {
      // No journal means nothing was interrupted, which counts as success.
      if (file.GetOpenError() == ENOENT) return true;
      plat::Warn("%s cannot be read (%s); the save it records is not "
                 "completed", where.c_str(), std::strerror(file.GetOpenError()));
      return false;
    }
    std::wstring line;
    while (file.ReadLine(line)) lines.push_back(line);
  } catch (const CTextFileException& e) {
    plat::Warn("%s cannot be read (%s); the save it records is not "
               "completed", where.c_str(), std::strerror(e.GetError()));
    return false;
  }
  if (lines.empty() || lines[0] != kJournalHeader) {
    plat::Warn("%s is not a journal of this program; left as it is",
               where.c_str());
    return false;
  }
  bool ok = true;
  int renamed = 0;
  // Entries are pairs of ending and temporary name after the header. Five lines give pairs at 1
  // and 3; with four lines the last one has no partner and is ignored.
  for (size_t i = 1; i + 1 < lines.size(); i += 2) {
    const std::wstring& ending = lines[i];
    const std::string temp = plat::ToUtf8(lines[i + 1]);
    // Only this program's temporary files, only onto this profile's parts.
    if (!IsPartEnding(ending) || !plat::IsTempFileName(temp)) continue;
    const std::wstring tempPath = folder + lines[i + 1];
    switch (plat::ClassifyTemp(plat::ToUtf8(tempPath))) {
      case plat::TempKind::Missing:
        // Skipping without clearing ok is what makes a repeated run harmless: parts already
        // renamed count as done, and the journal can still go.
        continue;  // renamed before the program ended
      case plat::TempKind::Own:
        break;
      case plat::TempKind::OtherUsers:
        // Another user's program made it: that program completes its own save.
        plat::Warn(
            "%s belongs to another user; the interrupted save of the profile %s is left "
            "for that user's program to complete",
            plat::ToUtf8(tempPath).c_str(), plat::ToUtf8(name).c_str());
        ok = false;
        continue;
      case plat::TempKind::Foreign:
        // No save makes a link, a pipe or a second name of a file: it becomes no part.
        plat::Warn(
            "%s is no temporary file of this program; it is not made a part of the "
            "profile %s",
            plat::ToUtf8(tempPath).c_str(), plat::ToUtf8(name).c_str());
        continue;
    }
    const std::string target = plat::ToUtf8(folder + name + ending);
    if (const int e = plat::RenameOver(plat::ToUtf8(tempPath), target); e != 0) {
      plat::Warn("could not complete the save of %s: %s", target.c_str(), std::strerror(e));
      // The remaining pairs are still tried. The journal stays, and the next run finds the renamed
      // ones missing and retries only the rest.
      ok = false;
      continue;
    }
    ++renamed;
  }
  if (!ok) return false;
  plat::RemoveFile(where);
  plat::SyncFolder(plat::ToUtf8(folder.empty() ? L"." : folder));
  // The count can be 0, when the program ended after its last rename but before it removed the
  // journal.
  plat::Warn("completed an interrupted save of the profile %s (%d files)",
             plat::ToUtf8(name).c_str(), renamed);
  return true;
}

void FindLeftovers(const std::wstring& folder, std::vector<std::wstring>& journalNames,
                   std::vector<std::wstring>& tempPaths) {
  const std::wstring ending = kJournalEnding;
  for (const std::wstring& entry : EntriesOf(folder)) {
    if (plat::IsTempFileName(plat::ToUtf8(entry))) {
      tempPaths.push_back(folder + entry);
    } else if (entry.size() > 1 + ending.size() && entry[0] == L'.' &&
               entry.compare(entry.size() - ending.size(), ending.size(), ending) == 0) {
      // ".Eva.save" has 9 characters; without the point and the 5 of the ending, 3 remain: "Eva".
      // The length test before this keeps the name from being empty.
      const std::wstring name = entry.substr(1, entry.size() - 1 - ending.size());
      // The name goes on to build lock and part paths, so a file whose middle is no valid profile
      // name is passed over.
      if (IsValidProfileName(name)) journalNames.push_back(name);
    }
  }
}

void CompleteInterruptedSavesIn(const std::wstring& folder) {
  std::vector<std::wstring> journals, temps;
  FindLeftovers(folder, journals, temps);
  bool allCompleted = true;
  for (const std::wstring& journalName : journals) {
    plat::FileLock lock;
    // The order matters: the journal is opened only once the lock is held, so a save still running
    // in another program is not touched. One failure does not stop the other journals from being
    // tried.
    if (LockProfileIn(folder, journalName, lock) != ProfileLock::kHeld ||
        !CompletePartSet(folder, journalName)) {
      allCompleted = false;
    }
    lock.ReleaseAndRemoveMade();  // a lock file made only for this is not left behind
  }
  // While a journal is left, the temporary files it names stay for it.
  if (!allCompleted) return;
  for (const std::wstring& temp : temps) {
    if (plat::RemoveStaleTemp(plat::ToUtf8(temp))) {
      plat::Warn("removed %s, left by a save that did not end", plat::ToUtf8(temp).c_str());
    }
  }
}
