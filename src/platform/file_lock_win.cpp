// The sign-in lock on Windows: LockFileEx over the whole lock file, which the system releases
// when the handle is closed or the process ends in any way, and which local disks and network
// shares (SMB) honour between programs and machines alike.
#include <windows.h>

#include <cerrno>

#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/win_files.h"

namespace plat {

using detail::HandleOf;

int TryLockHandle(int fd) {
  const HANDLE handle = HandleOf(fd);
  if (handle == INVALID_HANDLE_VALUE) return EBADF;
  return detail::LockWhole(handle);
}

bool FileLock::HeldElsewhere(const std::string& path) {
  if (path.find('\0') != std::string::npos) return false;
  int error = 0;
  const HANDLE handle =
      detail::OpenDiskFile(path, GENERIC_READ, OPEN_EXISTING, true, error);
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

FileLock::Outcome FileLock::Acquire(const std::string& path, int& error) {
  Release();
  error = 0;
  if (path.find('\0') != std::string::npos) {
    error = EINVAL;
    return Outcome::Unsupported;
  }
  // Not inherited: a program started from here must not hold the lock on.
  const HANDLE handle = detail::OpenDiskFile(path, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS,
                                             true, error);
  if (handle == INVALID_HANDLE_VALUE) return Outcome::Unsupported;
  const int result = detail::LockWhole(handle);
  if (result == 0) {
    fd_ = detail::NumberForHandle(handle, false);
    if (fd_ >= 0) return Outcome::Held;
    error = EMFILE;
    return Outcome::Unsupported;
  }
  CloseHandle(handle);
  if (result == EAGAIN) return Outcome::Taken;
  error = result;
  return Outcome::Unsupported;
}

void FileLock::Release() {
  if (fd_ < 0) return;
  CloseFile(fd_);  // the lock goes with the handle
  fd_ = -1;
}

}  // namespace plat
