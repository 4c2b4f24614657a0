// The sign-in lock on Windows: LockFileEx over the whole lock file, which the system releases
// when the handle is closed or the process ends in any way, and which local disks and network
// shares (SMB) honour between programs and machines alike. The rules are those of
// file_lock.h: a folder or a link in the lock file's place is replaced, another user's lock
// file that this program may not write is replaced under a shared lock, a folder this program
// cannot write gives ReadOnly, and the path must still name the file locked.
#include <windows.h>

#include <cerrno>

#include "platform/file_lock.h"
#include "platform/file_lock_step.h"
#include "platform/files.h"
#include "platform/win_files.h"

namespace plat {

using detail::Again;
using detail::Done;
using detail::Failed;
using detail::HandleOf;
using detail::LockStep;

namespace {

struct FileId {
  DWORD volume = 0, high = 0, low = 0;
  bool operator==(const FileId&) const = default;
};

bool IdOf(HANDLE handle, FileId& id) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(handle, &info)) return false;
  id = {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
  return true;
}

// Whether the path still names the file open as `handle` (not a link to it either).
bool StillThere(HANDLE handle, const std::string& path) {
  const HANDLE named = CreateFileW(
      detail::WidePath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (named == INVALID_HANDLE_VALUE) return false;
  FileId a, b;
  const bool same = IdOf(handle, a) && IdOf(named, b) && a == b;
  CloseHandle(named);
  return same;
}

bool IsEmptyFolder(const std::wstring& folder) {
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return true;
  bool empty = true;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") empty = false;
  } while (empty && FindNextFileW(search, &found));
  FindClose(search);
  return empty;
}

// A folder or a link where the lock file belongs: moved aside under a temporary name of the
// program's (one move: of two programs doing this at once only one moves it), then removed.
LockStep ReplaceOddEntry(const std::string& path, DWORD attributes, int& error) {
  const std::wstring wide = detail::WidePath(path);
  const bool folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  const bool link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  if (folder && !link && !IsEmptyFolder(wide)) return Failed(error, ENOTEMPTY);
  std::string aside;
  int e = 0;
  const int placeholder = CreateTempFor(path, aside, e, 0);
  if (placeholder < 0) return Failed(error, e);
  DiscardTemp(placeholder, aside);
  const std::wstring wideAside = detail::WidePath(aside);
  if (!MoveFileExW(wide.c_str(), wideAside.c_str(), MOVEFILE_WRITE_THROUGH)) {
    e = detail::ErrnoFromWin32(GetLastError());
    if (e == ENOENT) return Again();
    return Failed(error, e);
  }
  if (folder) {
    RemoveDirectoryW(wideAside.c_str());  // a link to a folder goes as a folder does
  } else {
    DeleteFileW(wideAside.c_str());
  }
  return Again();
}

// A lock file this program may not open for writing: another user's, or one on a disk this
// program cannot write. A shared lock tells whether another program holds it and keeps every
// program from taking it meanwhile; where the folder can be written, a lock file of this
// program's takes its place.
LockStep ReplaceForeign(const std::string& path, int& error) {
  int e = 0;
  const HANDLE old = detail::OpenDiskFile(path, GENERIC_READ, OPEN_EXISTING, true, e);
  if (old == INVALID_HANDLE_VALUE) {
    if (e == ENOENT || e == ELOOP || e == EISDIR) return Again();
    return Failed(error, e);  // not even readable: whether it is held cannot be told
  }
  const int shared = detail::LockWhole(old, false);
  if (shared == EAGAIN) {
    CloseHandle(old);
    return Done(FileLock::Outcome::Taken);
  }
  std::string temp;
  const int fd = CreateTempFor(path, temp, e, 0);
  if (fd < 0) {
    CloseHandle(old);
    // Nothing here can change by this program; a disk that cannot lock shows no holder.
    if (e == EACCES) return Done(FileLock::Outcome::ReadOnly);
    return Failed(error, e);
  }
  // The temporary file's own lock is the new lock (asked from another handle, as this one's
  // lock cannot be taken twice).
  if (shared != 0 || !FileLock::HeldElsewhere(temp)) {
    DiscardTemp(fd, temp);
    CloseHandle(old);
    return Failed(error, shared != 0 ? shared : ENOLCK);
  }
  if (!MoveFileExW(detail::WidePath(temp).c_str(), detail::WidePath(path).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    e = detail::ErrnoFromWin32(GetLastError());
    DiscardTemp(fd, temp);
    CloseHandle(old);
    return Failed(error, e);
  }
  CloseHandle(old);  // the shared lock goes with it; the old file is gone from the folder
  if (!StillThere(HandleOf(fd), path)) {
    CloseFile(fd);
    return Again();
  }
  LockStep held = Done(FileLock::Outcome::Held);
  held.fd = fd;
  held.made = true;
  return held;
}

}  // namespace

LockStep detail::TryLockOnce(const std::string& path, int& error) {
  const std::wstring wide = detail::WidePath(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))) {
    return ReplaceOddEntry(path, attributes, error);
  }
  constexpr DWORD kAccess = GENERIC_READ | GENERIC_WRITE;
  bool made = false;
  int e = 0;
  HANDLE handle = detail::OpenDiskFile(path, kAccess, CREATE_NEW, true, e);
  if (handle != INVALID_HANDLE_VALUE) {
    made = true;
  } else if (e == EEXIST) {
    handle = detail::OpenDiskFile(path, kAccess, OPEN_EXISTING, true, e);
  }
  if (handle == INVALID_HANDLE_VALUE) {
    if (e == ELOOP || e == EISDIR) return Again();
    const bool there = GetFileAttributesW(wide.c_str()) != INVALID_FILE_ATTRIBUTES;
    if (e == EACCES) return there ? ReplaceForeign(path, error) : Done(FileLock::Outcome::ReadOnly);
    if (e == ENOENT && there) return Again();
    return Failed(error, e);
  }
  const int locked = detail::LockWhole(handle);
  if (locked != 0) {
    CloseHandle(handle);
    // Where no program can lock it, the file made is of no use; one another program locked
    // the moment it was made is that program's now.
    if (made && locked != EAGAIN) DeleteFileW(wide.c_str());
    if (locked == EAGAIN) return Done(FileLock::Outcome::Taken);
    return Failed(error, locked);
  }
  if (!StillThere(handle, path)) {
    CloseHandle(handle);
    return Again();  // replaced or removed while it was being locked
  }
  LockStep held = Done(FileLock::Outcome::Held);
  // Not inherited (OpenDiskFile's handles are not): a program started from here must not hold
  // the lock on.
  held.fd = detail::NumberForHandle(handle, false);
  held.made = made;
  if (held.fd < 0) return Failed(error, EMFILE);
  return held;
}

int TryLockHandle(int fd) {
  const HANDLE handle = HandleOf(fd);
  if (handle == INVALID_HANDLE_VALUE) return EBADF;
  return detail::LockWhole(handle);
}

int TryReadLockHandle(int fd) {
  const HANDLE handle = HandleOf(fd);
  if (handle == INVALID_HANDLE_VALUE) return EBADF;
  return detail::LockWhole(handle, false);
}

bool FileLock::HeldElsewhere(const std::string& path) {
  if (path.find('\0') != std::string::npos) return false;
  int error = 0;
  const HANDLE handle = detail::OpenDiskFile(path, GENERIC_READ, OPEN_EXISTING, true, error);
  if (handle == INVALID_HANDLE_VALUE) return false;
  // A shared lock is refused while anyone holds the write lock; taken, it is given back.
  OVERLAPPED at{};
  bool held = false;
  if (LockFileEx(handle, LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &at)) {
    UnlockFileEx(handle, 0, MAXDWORD, MAXDWORD, &at);
  } else {
    const DWORD e = GetLastError();
    held = e == ERROR_LOCK_VIOLATION || e == ERROR_IO_PENDING;
  }
  CloseHandle(handle);
  return held;
}

void FileLock::Release() {
  if (fd_ < 0) return;
  CloseFile(fd_);  // the lock goes with the handle
  fd_ = -1;
  made_ = false;
  path_.clear();
}

void FileLock::ReleaseAndRemoveMade() {
  // Removed while still locked: a program that opened it meanwhile finds, once it has the
  // lock, that the path no longer names it, and makes a new one.
  if (fd_ >= 0 && made_ && StillThere(HandleOf(fd_), path_)) {
    DeleteFileW(detail::WidePath(path_).c_str());
  }
  Release();
}

}  // namespace plat
