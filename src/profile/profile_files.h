// The files of the profiles in a folder: which profiles it holds, where a profile's parts are,
// and replacing several parts of one profile together.
//
// A part is the file <name><ending>. Endings are matched without regard to letter case
// everywhere (a stick written on another system may say Eva.PRO); the program itself writes
// them in lower case, and where both forms are there it reads the lower-case one.
//
// Replacing parts together (CPartSet): the new version of each part is written to a temporary
// file beside its target and synced. Only when every part is complete are they renamed over
// their targets, the .pro last. A rename of one file is atomic, a row of renames is not; so,
// when more than one part of the profile folder is replaced, a small journal ".<name>.save"
// beside the parts first names the temporary files and their endings (written atomically
// itself, after the temporary files are on the disk), and goes when the last rename is done.
// A program that ends between the renames leaves the journal and the temporary files still to
// be renamed; the next start (or the next sign-in of that profile) renames them over their
// parts and removes the journal (CompletePartSet), so the parts are those of one save: wholly
// the old ones (killed before the journal was complete; its temporary files are removed as
// stale) or wholly the new ones. No part file changes its form for this.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

class CTextFileWrite;

namespace plat {
class FileLock;
}

// The parts of a profile that travel with it: fields, options, statistics, picture and the
// companion files of the day programmes.
inline constexpr std::array<const wchar_t*, 9> kProfileParts = {
    L".pro", L".opt", L".sta", L".png", L".0dp", L".1dp", L".2dp", L".3dp", L".4dp"};

// The names of the profiles in a folder (ending in '/'): one for each .pro file, whatever the
// case of its ending, each name once, in file-list order.
std::vector<std::wstring> ProfileNamesIn(const std::wstring& folder);

// The file of one part: folder + name + ending when it is there, else the one whose ending
// differs only in letter case; empty when the part is missing.
std::wstring FindProfilePart(const std::wstring& folder, const std::wstring& name,
                             const std::wstring& ending);

// Copies the parts of the profile `name` that `fromFolder` holds (endings in any letter case)
// into `toFolder`, together (CPartSet), under lower-case endings; a part the source lacks stays
// in the target as it is. 0 when every part was copied; otherwise the error number (standard
// error names the part), and nothing in the target has changed.
int CopyProfile(const std::wstring& fromFolder, const std::wstring& toFolder,
                const std::wstring& name, bool journal);

// The journal of an interrupted set of the profile `name`: folder + "." + name + ".save".
std::wstring PartSetJournal(const std::wstring& folder, const std::wstring& name);

// The lock of the profile `name` in `folder`: folder + "." + name + ".lock", which no export
// or import copies. Its rules are those of plat::FileLock.
std::wstring ProfileLockPath(const std::wstring& folder, const std::wstring& name);
enum class ProfileLock {
  kHeld,      // held: no other program signs the profile in or replaces its files meanwhile
  kInUse,     // another running program has it signed in
  kReadOnly,  // this program cannot write in the folder: no lock, and no file of it changes
  kFailed,    // no lock can be had there (standard error says why)
};
// Takes the lock of the profile `name` in `folder` into `lock`. kHeld without a lock where the
// folder is not there yet (it holds no profile to guard) and for a name that is no valid
// profile name (nothing is read or written under it).
ProfileLock LockProfileIn(const std::wstring& folder, const std::wstring& name,
                          plat::FileLock& lock);

class CPartSet {
 public:
  // The parts of the profile `name` in `folder` (ending in '/'); `name` is a valid profile name.
  CPartSet(std::wstring folder, std::wstring name);
  ~CPartSet();  // what was not committed is discarded: the old files stay as they were
  CPartSet(const CPartSet&) = delete;
  CPartSet& operator=(const CPartSet&) = delete;

  // The new version of a part, written as text by `body`. 0, or the system's error number.
  int Write(const std::wstring& ending, const std::function<void(CTextFileWrite&)>& body);
  // The new version of a part, copied from the regular file `from`. 0, or the error number.
  // A source that is the target itself is left as it is.
  int Copy(const std::wstring& ending, const std::wstring& from);
  // Renames every part over its target, the .pro last, under a journal when `journal` is set
  // and there is more than one part. 0 when all were replaced. An error before the first
  // rename leaves every old file as it was; one after it (which only a folder whose files
  // belong to different users can cause) leaves the journal for the next start to complete.
  int Commit(bool journal);

 private:
  struct Part {
    std::wstring ending;
    int handle = -1;
    std::string temp, target;
  };
  void DiscardAll();

  std::wstring folder_, name_;
  std::vector<Part> parts_;
};

// Completes the set of parts that a program was renaming when it ended, from the journal of
// the profile `name`: every temporary file it names that is still there is renamed over its
// part, and the journal goes. True when there was no journal or it was completed; false (the
// journal stays, standard error says why) when it cannot be read or a rename failed. The
// caller holds the profile's lock.
bool CompletePartSet(const std::wstring& folder, const std::wstring& name);

// The profile names of the journals in a folder, and the temporary files of the program there.
void FindLeftovers(const std::wstring& folder, std::vector<std::wstring>& journalNames,
                   std::vector<std::wstring>& tempPaths);

// Completes the saves (and copies) that a program ended in the middle of in `folder` (ending
// in '/'), each
// under its profile's lock (a profile that another running program has locked is left to it),
// then, when no journal is left, removes the temporary files that no running program holds.
void CompleteInterruptedSavesIn(const std::wstring& folder);
