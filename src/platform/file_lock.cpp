#include "platform/file_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace plat {

namespace {

// A write lock over the whole file (a length of 0 reaches to its end, however it grows).
struct flock WholeFile() {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  return lock;
}

}  // namespace

int TryLockHandle(int fd) {
  struct flock lock = WholeFile();
#ifdef F_OFD_SETLK
  // A lock of this open file: closing another handle of the file in this process (or a second
  // lock of the same file in it) does not touch it.
  if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) return 0;
  if (errno != EINVAL) return errno;  // EINVAL: a kernel without them
#endif
  return ::fcntl(fd, F_SETLK, &lock) == 0 ? 0 : errno;
}

namespace {

// Asks for the lock that would keep the write lock over the whole file from this handle: true
// when there is one.
bool Conflicts(int fd) {
  struct flock lock = WholeFile();
#ifdef F_OFD_GETLK
  if (::fcntl(fd, F_OFD_GETLK, &lock) == 0) return lock.l_type != F_UNLCK;
  if (errno != EINVAL) return false;
  lock = WholeFile();
#endif
  return ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

}  // namespace

bool FileLock::HeldElsewhere(const std::string& path) {
  if (path.find('\0') != std::string::npos) return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  const bool held = Conflicts(fd);
  ::close(fd);
  return held;
}

FileLock::Outcome FileLock::Acquire(const std::string& path, int& error) {
  Release();
  error = 0;
  if (path.find('\0') != std::string::npos) {
    error = EINVAL;
    return Outcome::Unsupported;
  }
  // Close-on-exec: a program started from here (a folder chooser) must not hold the lock on.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) {
    error = errno;
    return Outcome::Unsupported;
  }
  const int result = TryLockHandle(fd);
  if (result == 0) {
    fd_ = fd;
    return Outcome::Held;
  }
  ::close(fd);
  if (result == EAGAIN || result == EACCES) return Outcome::Taken;
  error = result;
  return Outcome::Unsupported;
}

void FileLock::Release() {
  if (fd_ < 0) return;
  ::close(fd_);  // the lock goes with the handle
  fd_ = -1;
}

}  // namespace plat
