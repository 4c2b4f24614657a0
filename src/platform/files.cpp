#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>

#include "platform/file_lock.h"
#include "platform/files_common.h"

namespace plat {

namespace {

// Where the file system cannot lock, a temporary file this old belongs to no save in progress.
constexpr time_t kStaleTempSeconds = 60 * 60;

// Opens a file without waiting (O_NONBLOCK: a pipe with no writer or a device does not hold
// the program up) and keeps it only when it is a regular file, with its status in `st`. A
// handle still in non-blocking mode, or -1 with `error` set (EISDIR for a folder).
int OpenRegularFile(const std::string& path, int flags, mode_t mode, struct stat& st,
                    int& error) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, mode);
  if (fd < 0) {
    error = errno;
    return -1;
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    return -1;
  }
  return fd;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

void SyncFolder(const std::string& folder) {
  // Not every file system can sync a folder; that is fine.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

int OpenForReading(const std::string& path, int& error, long long maxBytes) {
  if (path.find('\0') != std::string::npos) {  // the system would open the path up to the NUL
    error = EINVAL;
    return -1;
  }
  if (const int refused = detail::ReadRefused(path); refused != 0) {
    error = refused;
    return -1;
  }
  // Opened without blocking, so that a pipe with no writer or a device cannot hold the program
  // up, and refused unless it is a regular file; reads then block as usual.
  struct stat st {};
  const int fd = OpenRegularFile(path, O_RDONLY, 0, st, error);
  if (fd < 0) return -1;
  if (maxBytes > 0 && st.st_size > maxBytes) {
    error = EFBIG;
    ::close(fd);
    return -1;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    error = errno;
    ::close(fd);
    return -1;
  }
  return fd;
}

FILE* OpenStreamForReading(const std::string& path, long long maxBytes, int& error) {
  const int fd = OpenForReading(path, error, maxBytes);
  if (fd < 0) return nullptr;
  FILE* stream = ::fdopen(fd, "rb");
  if (!stream) {
    error = errno;
    ::close(fd);
  }
  return stream;
}

long ReadBytes(int handle, void* data, size_t size, int& error) {
  size_t got = 0;
  auto* bytes = static_cast<uint8_t*>(data);
  while (got < size) {
    const ssize_t n = ::read(handle, bytes + got, size - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return -1;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return static_cast<long>(got);
}

int RewindFile(int handle) { return ::lseek(handle, 0, SEEK_SET) < 0 ? errno : 0; }

void CloseFile(int handle) {
  if (handle >= 0) ::close(handle);
}

int CreatePrivateFile(const std::string& path, int& error) {
  if (path.find('\0') != std::string::npos) {
    error = EINVAL;
    return -1;
  }
  // Not truncated yet: a pipe or device under that name is refused, without waiting, first.
  struct stat st {};
  const int fd = OpenRegularFile(path, O_WRONLY | O_CREAT, 0600, st, error);
  if (fd < 0) return -1;
  // A file that was there already keeps its mode when it is emptied: narrow it, too.
  if (::fchmod(fd, 0600) != 0 || ::ftruncate(fd, 0) != 0 ||
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    error = errno;
    ::close(fd);
    return -1;
  }
  return fd;
}

int CreateTempFor(const std::string& target, std::string& tempPath, int& error, int forcedMode) {
  // Keep the permissions of the file being replaced, unless others are asked for.
  bool keepMode = forcedMode >= 0;
  mode_t mode = forcedMode >= 0 ? static_cast<mode_t>(forcedMode) : 0;
  struct stat st {};
  if (forcedMode < 0 && ::stat(target.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      error = EISDIR;
      return -1;
    }
    keepMode = S_ISREG(st.st_mode);
    mode = st.st_mode & 07777;
  }
  // A hidden name in the same folder (so the rename stays on one file system), short whatever
  // the target's name, and matched by no wildcard of the program's own files. Not drawn from
  // the program's random generator: saving must not disturb its sequence.
  const std::string folder = FolderOf(target);
  timespec now {};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  uint64_t tag = (static_cast<uint64_t>(::getpid()) << 40) ^ static_cast<uint64_t>(now.tv_nsec) ^
                 (static_cast<uint64_t>(now.tv_sec) << 30);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string path = folder + "/" + detail::TempFileName(tag);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      if (keepMode) ::fchmod(fd, mode);
      // In use while this handle is open (a file system that cannot lock is fine too).
      TryLockHandle(fd);
      tempPath = path;
      return fd;
    }
    if (errno != EEXIST) {
      error = errno;
      return -1;
    }
    tag = detail::NextTempTag(tag);
  }
  error = EEXIST;
  return -1;
}

int WriteBytes(int handle, const void* data, size_t size) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  while (size > 0) {
    const ssize_t n = ::write(handle, bytes, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return 0;
}

TempKind ClassifyTemp(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return TempKind::Missing;
  if (!S_ISREG(st.st_mode) || st.st_nlink != 1) return TempKind::Foreign;
  return st.st_uid == ::geteuid() ? TempKind::Own : TempKind::OtherUsers;
}

bool RemoveStaleTemp(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (!IsTempFileName(slash == std::string::npos ? path : path.substr(slash + 1))) return false;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return false;
  if (!S_ISREG(st.st_mode)) {
    // No save makes anything but a regular file: whatever else has the name is not in use.
    return (S_ISDIR(st.st_mode) ? ::rmdir(path.c_str()) : ::unlink(path.c_str())) == 0;
  }
  // A second name of a file elsewhere: removing this name leaves that file as it is.
  if (st.st_nlink != 1) return ::unlink(path.c_str()) == 0;
  int error = 0;
  const int fd = OpenRegularFile(path, O_RDONLY | O_NOFOLLOW, 0, st, error);
  if (fd < 0) return false;
  // A read lock is refused while a save holds the file (it keeps a write lock on it), whoever
  // made it.
  const int locked = TryReadLockHandle(fd);
  bool stale = false;
  if (locked == 0) {
    stale = true;  // no program holds it
  } else if (locked != EAGAIN && locked != EACCES) {
    stale = st.st_mtime + kStaleTempSeconds < ::time(nullptr);
  }
  // Still the file that was judged (not renamed away and made anew since).
  struct stat now {};
  stale = stale && ::lstat(path.c_str(), &now) == 0 && now.st_dev == st.st_dev &&
          now.st_ino == st.st_ino && ::unlink(path.c_str()) == 0;
  ::close(fd);
  return stale;
}

int SyncTemp(int handle) { return ::fsync(handle) != 0 ? errno : 0; }

int ReplaceWithTemp(int handle, const std::string& tempPath, const std::string& target,
                    bool keepOnFailure) {
  // Renamed while still open, so that it is in use until it has become the target. Its
  // contents were synced before, so closing it can report nothing that matters any more.
  const int error = ::rename(tempPath.c_str(), target.c_str()) != 0 ? errno : 0;
  ::close(handle);
  if (error != 0 && !keepOnFailure) ::unlink(tempPath.c_str());
  return error;
}

void DiscardTemp(int handle, const std::string& tempPath) {
  if (handle >= 0) ::close(handle);
  if (!tempPath.empty()) ::unlink(tempPath.c_str());
}

}  // namespace plat
