// Plain file access on Windows (files.h): UTF-16 paths, handles opened with every sharing mode
// (so that a file may be renamed over or removed while another handle has it open, as on
// POSIX), LockFileEx for the temporary files in use, and MoveFileExW with write-through for
// the replacing.
#include <aclapi.h>
#include <fcntl.h>
#include <io.h>
#include <sddl.h>
#include <windows.h>

#include <cerrno>
#include <cstdint>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/files_common.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "platform/win_files.h"

namespace plat {

namespace detail {

int ErrnoFromWin32(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return EACCES;
    case ERROR_LOCK_VIOLATION:
      return EAGAIN;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_PARAMETER:
    case ERROR_DIRECTORY:
      return EINVAL;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    case ERROR_TOO_MANY_OPEN_FILES:
      return EMFILE;
    case ERROR_INVALID_HANDLE:
      return EBADF;
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION:
      return ENOSYS;
    default:
      return EIO;
  }
}

std::wstring WidePath(const std::string& utf8) { return FromUtf8(utf8); }

int NumberForHandle(HANDLE handle, bool readOnly) {
  const int number =
      _open_osfhandle(reinterpret_cast<intptr_t>(handle), readOnly ? _O_RDONLY : 0);
  if (number < 0) CloseHandle(handle);
  return number;
}

HANDLE HandleOf(int number) {
  if (number < 0) return INVALID_HANDLE_VALUE;
  return reinterpret_cast<HANDLE>(_get_osfhandle(number));
}

HANDLE OpenDiskFile(const std::string& path, DWORD access, DWORD disposition, bool noFollow,
                    int& error, SECURITY_ATTRIBUTES* security) {
  if (path.empty() || path.find('\0') != std::string::npos) {
    error = path.empty() ? ENOENT : EINVAL;
    return INVALID_HANDLE_VALUE;
  }
  const std::wstring wide = WidePath(path);
  const DWORD flags = FILE_ATTRIBUTE_NORMAL | (noFollow ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
  const HANDLE handle =
      CreateFileW(wide.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  security, disposition, flags, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD e = GetLastError();
    // A folder cannot be opened as a file: say so as POSIX does.
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    error = (e == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
             (attributes & FILE_ATTRIBUTE_DIRECTORY))
                ? EISDIR
                : ErrnoFromWin32(e);
    return INVALID_HANDLE_VALUE;
  }
  // Devices (CON, NUL, COM1 ...) and pipes open too: only a file on a disk is kept.
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info)) {
    CloseHandle(handle);
    error = EINVAL;
    return INVALID_HANDLE_VALUE;
  }
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    CloseHandle(handle);
    error = EISDIR;
    return INVALID_HANDLE_VALUE;
  }
  if (noFollow && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    CloseHandle(handle);
    error = ELOOP;
    return INVALID_HANDLE_VALUE;
  }
  return handle;
}

int LockWhole(HANDLE handle, bool exclusive) {
  OVERLAPPED at{};
  const DWORD flags = (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0) | LOCKFILE_FAIL_IMMEDIATELY;
  if (LockFileEx(handle, flags, 0, MAXDWORD, MAXDWORD, &at)) return 0;
  const DWORD e = GetLastError();
  return (e == ERROR_LOCK_VIOLATION || e == ERROR_IO_PENDING) ? EAGAIN : ErrnoFromWin32(e);
}

}  // namespace detail

namespace {

using detail::HandleOf;
using detail::OpenDiskFile;

// Where the file system cannot lock, a temporary file this old belongs to no save in progress.
constexpr ULONGLONG kStaleTempSeconds = 60 * 60;

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  if (slash == std::string::npos) return ".";
  if (slash == 0 || (slash == 2 && path[1] == ':')) return path.substr(0, slash + 1);
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The user this program runs as (a TOKEN_USER), or nothing when the system does not say.
std::vector<BYTE> ThisUser() {
  std::vector<BYTE> buffer;
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return buffer;
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  buffer.resize(size);
  if (size == 0 || !GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
    buffer.clear();
  }
  CloseHandle(token);
  return buffer;
}

// Owner only: a protected list that grants the user this program runs as every right and
// nobody else any. The user is named by their own SID, not by the owner-rights SID, which Wine
// does not know (a file made with it was left to SYSTEM alone: its maker could not open it
// again).
struct PrivateSecurity {
  SECURITY_ATTRIBUTES attributes{sizeof(SECURITY_ATTRIBUTES), nullptr, FALSE};
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  PrivateSecurity() {
    const std::vector<BYTE> user = ThisUser();
    LPWSTR sid = nullptr;
    if (user.empty() ||
        !ConvertSidToStringSidW(reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid,
                                &sid)) {
      return;
    }
    const std::wstring list = L"D:P(A;;FA;;;" + std::wstring(sid) + L")";
    LocalFree(sid);
    if (ConvertStringSecurityDescriptorToSecurityDescriptorW(list.c_str(), SDDL_REVISION_1,
                                                             &descriptor, nullptr)) {
      attributes.lpSecurityDescriptor = descriptor;
    }
  }
  ~PrivateSecurity() {
    if (descriptor) LocalFree(descriptor);
  }
  PrivateSecurity(const PrivateSecurity&) = delete;
  PrivateSecurity& operator=(const PrivateSecurity&) = delete;
  bool Ready() const { return descriptor != nullptr; }
  // Narrows a file that was there already, as a new one would be made.
  bool Apply(HANDLE handle) const {
    BOOL present = FALSE, defaulted = FALSE;
    PACL dacl = nullptr;
    if (!GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted)) return false;
    return SetSecurityInfo(handle, SE_FILE_OBJECT,
                           DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                           nullptr, nullptr, dacl, nullptr) == ERROR_SUCCESS;
  }
};

}  // namespace

void SyncFolder(const std::string&) {
  // Nothing to do: the renames were written through (MOVEFILE_WRITE_THROUGH).
}

int OpenForReading(const std::string& path, int& error, long long maxBytes) {
  if (path.find('\0') != std::string::npos) {
    error = EINVAL;
    return -1;
  }
  if (const int refused = detail::ReadRefused(path); refused != 0) {
    error = refused;
    return -1;
  }
  const HANDLE handle = OpenDiskFile(path, GENERIC_READ, OPEN_EXISTING, false, error);
  if (handle == INVALID_HANDLE_VALUE) return -1;
  LARGE_INTEGER size{};
  if (maxBytes > 0 && (!GetFileSizeEx(handle, &size) || size.QuadPart > maxBytes)) {
    error = EFBIG;
    CloseHandle(handle);
    return -1;
  }
  const int number = detail::NumberForHandle(handle, true);
  if (number < 0) error = EMFILE;
  return number;
}

FILE* OpenStreamForReading(const std::string& path, long long maxBytes, int& error) {
  const int fd = OpenForReading(path, error, maxBytes);
  if (fd < 0) return nullptr;
  FILE* stream = ::_fdopen(fd, "rb");
  if (!stream) {
    error = errno;
    ::_close(fd);
  }
  return stream;
}

long ReadBytes(int handle, void* data, size_t size, int& error) {
  const HANDLE h = HandleOf(handle);
  size_t got = 0;
  auto* bytes = static_cast<uint8_t*>(data);
  while (got < size) {
    const DWORD want = static_cast<DWORD>(std::min<size_t>(size - got, 1u << 30));
    DWORD n = 0;
    if (!ReadFile(h, bytes + got, want, &n, nullptr)) {
      error = detail::ErrnoFromWin32(GetLastError());
      return -1;
    }
    if (n == 0) break;
    got += n;
  }
  return static_cast<long>(got);
}

int RewindFile(int handle) {
  LARGE_INTEGER zero{};
  return SetFilePointerEx(HandleOf(handle), zero, nullptr, FILE_BEGIN)
             ? 0
             : detail::ErrnoFromWin32(GetLastError());
}

void CloseFile(int handle) {
  if (handle >= 0) ::_close(handle);
}

int CreatePrivateFile(const std::string& path, int& error) {
  PrivateSecurity security;
  if (!security.Ready()) {
    error = detail::ErrnoFromWin32(GetLastError());
    return -1;
  }
  // Not emptied yet: a device or a folder under that name is refused first.
  const HANDLE handle = OpenDiskFile(path, GENERIC_WRITE | WRITE_DAC, OPEN_ALWAYS, false, error,
                                     &security.attributes);
  if (handle == INVALID_HANDLE_VALUE) return -1;
  const bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
  if ((existed && !security.Apply(handle)) || !SetEndOfFile(handle)) {
    error = detail::ErrnoFromWin32(GetLastError());
    CloseHandle(handle);
    return -1;
  }
  const int number = detail::NumberForHandle(handle, false);
  if (number < 0) error = EMFILE;
  return number;
}

int CreateTempFor(const std::string& target, std::string& tempPath, int& error, int mode) {
  // Permissions come from the folder here (a POSIX mode has no meaning for the access list);
  // a mode asked for means the target's own kind does not matter either.
  const std::wstring wideTarget = detail::WidePath(target);
  const DWORD attributes = GetFileAttributesW(wideTarget.c_str());
  if (mode < 0 && attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    error = EISDIR;
    return -1;
  }
  // A dot name in the same folder (so the rename stays on one volume), short whatever the
  // target's name, and matched by no wildcard of the program's own files. Not drawn from the
  // program's random numbers: saving must not disturb their sequence. The new file takes the
  // permissions the folder gives, as the file it replaces had them.
  const std::string folder = FolderOf(target);
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  uint64_t tag = (static_cast<uint64_t>(GetCurrentProcessId()) << 40) ^
                 static_cast<uint64_t>(now.QuadPart) ^ (GetTickCount64() << 20);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string path =
        folder + (folder.back() == '/' || folder.back() == '\\' ? "" : "/") +
        detail::TempFileName(tag);
    int openError = 0;
    const HANDLE handle = OpenDiskFile(path, GENERIC_WRITE, CREATE_NEW, true, openError);
    if (handle != INVALID_HANDLE_VALUE) {
      // In use while this handle is open (a file system that cannot lock is fine too).
      detail::LockWhole(handle);
      const int number = detail::NumberForHandle(handle, false);
      if (number < 0) {
        DeleteFileW(detail::WidePath(path).c_str());
        error = EMFILE;
        return -1;
      }
      tempPath = path;
      return number;
    }
    if (openError != EEXIST) {
      error = openError;
      return -1;
    }
    tag = detail::NextTempTag(tag);
  }
  error = EEXIST;
  return -1;
}

namespace {

std::atomic<long long> fileSizeLimit{0};

}  // namespace

void SetFileSizeLimit(long long bytes) { fileSizeLimit = bytes; }

int WriteBytes(int handle, const void* data, size_t size) {
  const HANDLE h = HandleOf(handle);
  const auto* bytes = static_cast<const uint8_t*>(data);
  bool full = false;
  if (const long long limit = fileSizeLimit; limit > 0) {
    LARGE_INTEGER at{};
    if (SetFilePointerEx(h, LARGE_INTEGER{}, &at, FILE_CURRENT) &&
        at.QuadPart + static_cast<long long>(size) > limit) {
      size = static_cast<size_t>(std::max(0LL, limit - at.QuadPart));
      full = true;
    }
  }
  while (size > 0) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(size, 1u << 30));
    DWORD n = 0;
    if (!WriteFile(h, bytes, chunk, &n, nullptr)) return detail::ErrnoFromWin32(GetLastError());
    if (n == 0) return EIO;
    bytes += n;
    size -= n;
  }
  return full ? ENOSPC : 0;
}

namespace {

// Whether the file's owner is the user this program runs as. A file system without owners
// (FAT, exFAT: most sticks) has one user only: yes.
bool OwnedByThisUser(const std::string& path) {
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  std::wstring wide = detail::WidePath(path);
  if (GetNamedSecurityInfoW(wide.data(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner,
                            nullptr, nullptr, nullptr, &descriptor) != ERROR_SUCCESS) {
    return true;
  }
  bool ours = true;
  if (const std::vector<BYTE> user = ThisUser(); owner && !user.empty()) {
    ours = EqualSid(owner, reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid) != FALSE;
  }
  LocalFree(descriptor);
  return ours;
}

}  // namespace

TempKind ClassifyTemp(const std::string& path) {
  const std::wstring wide = detail::WidePath(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return TempKind::Missing;
  if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) {
    return TempKind::Foreign;
  }
  int error = 0;
  const HANDLE handle = OpenDiskFile(path, 0, OPEN_EXISTING, true, error);
  if (handle == INVALID_HANDLE_VALUE) return TempKind::Foreign;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool oneName = GetFileInformationByHandle(handle, &info) && info.nNumberOfLinks == 1;
  CloseHandle(handle);
  if (!oneName) return TempKind::Foreign;
  return OwnedByThisUser(path) ? TempKind::Own : TempKind::OtherUsers;
}

bool RemoveStaleTemp(const std::string& path) {
  if (!IsTempFileName(NameOf(path))) return false;
  const std::wstring wide = detail::WidePath(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  // No save makes a folder or a link: whatever else has the name is not in use.
  if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) {
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? RemoveDirectoryW(wide.c_str()) != FALSE
                                                   : DeleteFileW(wide.c_str()) != FALSE;
  }
  int error = 0;
  const HANDLE handle = OpenDiskFile(path, GENERIC_READ | DELETE, OPEN_EXISTING, true, error);
  if (handle == INVALID_HANDLE_VALUE) return false;
  // A second name of a file elsewhere: removing this name leaves that file as it is.
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileInformationByHandle(handle, &info) && info.nNumberOfLinks != 1) {
    CloseHandle(handle);
    return DeleteFileW(wide.c_str()) != FALSE;
  }
  bool stale = false;
  // A shared lock is refused while a save holds the file (its write lock), whoever made it.
  const int locked = detail::LockWhole(handle, false);
  if (locked == 0) {
    stale = true;  // no program holds it
  } else if (locked != EAGAIN) {
    FILETIME written{};
    ULARGE_INTEGER then{}, now{};
    FILETIME current{};
    GetSystemTimeAsFileTime(&current);
    if (GetFileTime(handle, nullptr, nullptr, &written)) {
      then.LowPart = written.dwLowDateTime;
      then.HighPart = written.dwHighDateTime;
      now.LowPart = current.dwLowDateTime;
      now.HighPart = current.dwHighDateTime;
      stale = then.QuadPart + kStaleTempSeconds * 10000000ull < now.QuadPart;
    }
  }
  // Removed through this handle, so it is the very file that was judged; gone when closed.
  FILE_DISPOSITION_INFO dispose{TRUE};
  stale = stale &&
          SetFileInformationByHandle(handle, FileDispositionInfo, &dispose, sizeof dispose);
  CloseHandle(handle);
  return stale;
}

int SyncTemp(int handle) {
  return FlushFileBuffers(HandleOf(handle)) ? 0 : detail::ErrnoFromWin32(GetLastError());
}

int ReplaceWithTemp(int handle, const std::string& tempPath, const std::string& target,
                    bool keepOnFailure) {
  // Renamed while still open (every handle of it lets others rename it), so that it is in use
  // until it has become the target; written through, so that the new name is on the disk when
  // this returns. Its contents were flushed before, so closing it can report nothing that
  // matters any more.
  const std::wstring from = detail::WidePath(tempPath), to = detail::WidePath(target);
  const DWORD flags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
  int error = MoveFileExW(from.c_str(), to.c_str(), flags)
                  ? 0
                  : detail::ErrnoFromWin32(GetLastError());
  ::_close(handle);
  if (error != 0 && !keepOnFailure) DeleteFileW(from.c_str());
  return error;
}

int RenameOver(const std::string& from, const std::string& to) {
  return MoveFileExW(detail::WidePath(from).c_str(), detail::WidePath(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
             ? 0
             : detail::ErrnoFromWin32(GetLastError());
}

int RemoveFile(const std::string& path) {
  return DeleteFileW(detail::WidePath(path).c_str()) ? 0 : detail::ErrnoFromWin32(GetLastError());
}

void DiscardTemp(int handle, const std::string& tempPath) {
  if (handle >= 0) ::_close(handle);
  if (!tempPath.empty()) DeleteFileW(detail::WidePath(tempPath).c_str());
}

}  // namespace plat
