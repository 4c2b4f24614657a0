#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>

namespace plat {

namespace {

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Makes a rename in the folder durable. Not every file system can sync a folder; that is fine.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

int OpenForReading(const std::string& path, int& error, long long maxBytes) {
  if (path.find('\0') != std::string::npos) {  // the system would open the path up to the NUL
    error = EINVAL;
    return -1;
  }
  // Opened without blocking, so that a pipe with no writer or a device cannot hold the program
  // up, and refused unless it is a regular file; reads then block as usual.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    error = errno;
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    return -1;
  }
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
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0600);
  if (fd < 0) {
    error = errno;
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    return -1;
  }
  // A file that was there already keeps its mode when it is emptied: narrow it, too.
  if (::fchmod(fd, 0600) != 0 || ::ftruncate(fd, 0) != 0 ||
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    error = errno;
    ::close(fd);
    return -1;
  }
  return fd;
}

int CreateTempFor(const std::string& target, std::string& tempPath, int& error) {
  // Keep the permissions of the file being replaced.
  bool keepMode = false;
  mode_t mode = 0;
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      error = EISDIR;
      return -1;
    }
    keepMode = S_ISREG(st.st_mode);
    mode = st.st_mode & 07777;
  }
  // A hidden name in the same folder (so the rename stays on one file system), short whatever
  // the target's name, and matched by no wildcard of the program's own files. Not drawn from
  // rand(): saving must not disturb the program's random sequence.
  const std::string folder = FolderOf(target);
  timespec now {};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  uint64_t tag = (static_cast<uint64_t>(::getpid()) << 40) ^ static_cast<uint64_t>(now.tv_nsec) ^
                 (static_cast<uint64_t>(now.tv_sec) << 30);
  for (int attempt = 0; attempt < 100; ++attempt) {
    char name[40];
    std::snprintf(name, sizeof name, "/.~qm-%012llx.tmp",
                  static_cast<unsigned long long>(tag & 0xFFFFFFFFFFFFull));
    const std::string path = folder + name;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      if (keepMode) ::fchmod(fd, mode);
      tempPath = path;
      return fd;
    }
    if (errno != EEXIST) {
      error = errno;
      return -1;
    }
    tag = tag * 6364136223846793005ull + 1442695040888963407ull;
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

int CommitTemp(int handle, const std::string& tempPath, const std::string& target) {
  int error = ::fsync(handle) != 0 ? errno : 0;
  if (::close(handle) != 0 && error == 0 && errno != EINTR) error = errno;
  if (error == 0 && ::rename(tempPath.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(tempPath.c_str());
    return error;
  }
  SyncFolder(FolderOf(target));
  return 0;
}

void DiscardTemp(int handle, const std::string& tempPath) {
  if (handle >= 0) ::close(handle);
  if (!tempPath.empty()) ::unlink(tempPath.c_str());
}

}  // namespace plat
