// What the Windows forms of the file access share (files_win.cpp, file_lock_win.cpp): the C
// run-time's file numbers over the system's handles, so that the interfaces keep their int
// handles, and the system's errors as the C library's error numbers.
#pragma once

#include <windows.h>

#include <string>

namespace plat::detail {

// The C library's error number for a system error code.
int ErrnoFromWin32(DWORD error);

// The path's UTF-16 form.
std::wstring WidePath(const std::string& utf8);

// A file number owning the handle (closing it closes the handle), or -1 when none could be
// made (the handle is closed then).
int NumberForHandle(HANDLE handle, bool readOnly);
HANDLE HandleOf(int number);

// Opens a file with every sharing mode, so that other handles may rename or remove it while
// it is open, as on POSIX. `noFollow`: a symbolic link or other reparse point is not followed
// but refused (ELOOP). Refuses folders (EISDIR) and anything but a file on a disk (EINVAL),
// without waiting for it. INVALID_HANDLE_VALUE with `error` set on failure.
HANDLE OpenDiskFile(const std::string& path, DWORD access, DWORD disposition, bool noFollow,
                    int& error, SECURITY_ATTRIBUTES* security = nullptr);

// Takes the write lock over the whole file without waiting (or a shared lock, which keeps others
// from the write lock while it is held): 0, EAGAIN when another handle has a lock in the way,
// or another error number.
int LockWhole(HANDLE handle, bool exclusive = true);

}  // namespace plat::detail
