#include "platform/file_lock.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_lock_step.h"
#include "platform/files.h"
#include "platform/warn.h"

namespace plat {

using detail::Again;
using detail::Done;
using detail::Failed;
using detail::LockStep;

namespace {

// Never through a link, never waiting for a pipe or a device, never a terminal of ours.
constexpr int kOpenFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
struct flock WholeFile(short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;  // a length of 0 reaches to the end, however the file grows
  return lock;
}

int TryLock(int fd, short type) {
  struct flock lock = WholeFile(type);
#ifdef F_OFD_SETLK
  // A lock of this open file: closing another handle of the file in this process (or a second
  // lock of the same file in it) does not touch it.
  if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) return 0;
  if (errno != EINVAL) return errno;  // EINVAL: a kernel without them
  lock = WholeFile(type);
#endif
  return ::fcntl(fd, F_SETLK, &lock) == 0 ? 0 : errno;
}

// Whether a lock that keeps the write lock over the whole file from this handle is held.
bool Conflicts(int fd) {
  struct flock lock = WholeFile(F_WRLCK);
#ifdef F_OFD_GETLK
  if (::fcntl(fd, F_OFD_GETLK, &lock) == 0) return lock.l_type != F_UNLCK;
  if (errno != EINVAL) return false;
  lock = WholeFile(F_WRLCK);
#endif
  return ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

bool IsConflict(int error) { return error == EAGAIN || error == EACCES; }

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the path still names the file open as `fd`.
bool StillThere(int fd, const std::string& path) {
  struct stat open {};
  struct stat named {};
  return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && SameFile(open, named);
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool FolderWritable(const std::string& path) { return ::access(FolderOf(path).c_str(), W_OK) == 0; }

bool IsEmptyFolder(const std::string& path) {
  DIR* dir = ::opendir(path.c_str());
  if (!dir) return false;
  bool empty = true;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") {
      empty = false;
      break;
    }
  }
  ::closedir(dir);
  return empty;
}

// A link, a pipe, a folder or a device where the lock file belongs. A pipe may hold a lock of
// an older program (which opened whatever it found): then the profile is in use. Otherwise the
// entry is moved aside under a temporary name of the program (one rename: of two programs
// doing this at once only one moves it) and removed; the next attempt makes a lock file.
LockStep ReplaceOddEntry(const std::string& path, const struct stat& st, int& error) {
  if (S_ISFIFO(st.st_mode)) {
    const int fd = ::open(path.c_str(), O_RDONLY | kOpenFlags);
    if (fd >= 0) {
      struct stat now {};
      const bool held = ::fstat(fd, &now) == 0 && SameFile(now, st) && Conflicts(fd);
      ::close(fd);
      if (held) return Done(FileLock::Outcome::Taken);
    }
  }
  if (S_ISDIR(st.st_mode) && !IsEmptyFolder(path)) return Failed(error, ENOTEMPTY);
  if (!FolderWritable(path)) return Failed(error, errno == EROFS ? EROFS : EACCES);
  std::string aside;
  int e = 0;
  // A fresh temporary name beside it (made, to know it is free, then left for the rename).
  const int placeholder = CreateTempFor(path, aside, e, 0600);
  if (placeholder < 0) return Failed(error, e);
  DiscardTemp(placeholder, aside);
  if (::rename(path.c_str(), aside.c_str()) != 0) {
    e = errno;
    if (e == ENOENT) return Again();  // moved away by another program already
    return Failed(error, e);
  }
  struct stat moved {};
  if (::lstat(aside.c_str(), &moved) == 0 && !SameFile(moved, st)) {
    // Another program had already put its own lock file there: it goes back where it was.
    if (!S_ISDIR(moved.st_mode) && ::link(aside.c_str(), path.c_str()) != 0) {
      ::rename(aside.c_str(), path.c_str());
    }
    ::unlink(aside.c_str());
    return Again();
  }
  if (S_ISDIR(moved.st_mode) ? ::rmdir(aside.c_str()) : ::unlink(aside.c_str())) {
    Warn("%s could not be removed (what stood in the place of %s was moved there)", aside.c_str(),
         path.c_str());
  }
  return Again();
}

// A regular lock file that this program may not open for writing: another user's, made
// without write permission for others, or one on a disk this program cannot write. A read lock
// on it tells whether another program holds it and, while held, keeps every program from
// taking it. Where the folder is writable, a lock file of this program's takes its place.
LockStep ReplaceForeign(const std::string& path, int& error) {
  const int old = ::open(path.c_str(), O_RDONLY | kOpenFlags);
  if (old < 0) {
    if (errno == ENOENT || errno == ELOOP) return Again();
    return Failed(error, errno);  // not even readable: whether it is held cannot be told
  }
  struct stat st {};
  if (::fstat(old, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(old);
    return Again();
  }
  const int read = TryReadLockHandle(old);
  if (IsConflict(read)) {
    ::close(old);
    return Done(FileLock::Outcome::Taken);
  }
  if (!FolderWritable(path)) {
    ::close(old);
    // Nothing here can change by this program; a file system that cannot lock shows no holder.
    return Done(FileLock::Outcome::ReadOnly);
  }
  if (read != 0) {
    ::close(old);
    return Failed(error, read);
  }
  std::string temp;
  int e = 0;
  const int fd = CreateTempFor(path, temp, e, 0666);
  if (fd < 0) {
    ::close(old);
    return Failed(error, e);
  }
  if (const int locked = TryLockHandle(fd); locked != 0) {
    DiscardTemp(fd, temp);
    ::close(old);
    return Failed(error, locked);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    e = errno;  // a folder where only owners may replace their files
    DiscardTemp(fd, temp);
    ::close(old);
    return Failed(error, e);
  }
  ::close(old);  // the read lock goes with it; the old file is gone from the folder
  if (!StillThere(fd, path)) {
    ::close(fd);
    return Again();
  }
  LockStep held = Done(FileLock::Outcome::Held);
  held.fd = fd;
  held.made = true;
  return held;
}

}  // namespace

LockStep detail::TryLockOnce(const std::string& path, int& error) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    return ReplaceOddEntry(path, st, error);
  }
  bool made = false;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | kOpenFlags, 0666);
  if (fd >= 0) {
    made = true;
    ::fchmod(fd, 0666);  // every user of a shared folder can lock it, whatever the umask
  } else if (errno == EEXIST) {
    fd = ::open(path.c_str(), O_RDWR | kOpenFlags);
  }
  if (fd < 0) {
    const int e = errno;
    if (::lstat(path.c_str(), &st) != 0) {
      if (errno == ENOENT && e == EEXIST) return Again();  // removed meanwhile
      if (e == EACCES || e == EPERM || e == EROFS) {
        // Neither there nor to be made: this program cannot write in the folder.
        return errno == ENOENT ? Done(FileLock::Outcome::ReadOnly) : Failed(error, e);
      }
      return Failed(error, e);
    }
    if (!S_ISREG(st.st_mode)) return Again();
    if (e == EACCES || e == EPERM || e == EROFS) return ReplaceForeign(path, error);
    return Failed(error, e);
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return Again();
  }
  // An older lock file of this user, made before they were open to all, is opened up now.
  if (!made && st.st_uid == ::geteuid() && (st.st_mode & 0666) != 0666) ::fchmod(fd, 0666);
  const int locked = TryLockHandle(fd);
  if (locked != 0) {
    // Where no program can lock it, the file made is of no use; one another program locked
    // the moment it was made is that program's now.
    if (made && !IsConflict(locked)) ::unlink(path.c_str());
    ::close(fd);
    if (IsConflict(locked)) return Done(FileLock::Outcome::Taken);
    return Failed(error, locked);
  }
  if (!StillThere(fd, path)) {
    ::close(fd);
    return Again();  // replaced or removed while it was being locked
  }
  LockStep held = Done(FileLock::Outcome::Held);
  held.fd = fd;
  held.made = made;
  return held;
}

int TryLockHandle(int fd) { return TryLock(fd, F_WRLCK); }
int TryReadLockHandle(int fd) { return TryLock(fd, F_RDLCK); }

bool FileLock::HeldElsewhere(const std::string& path) {
  if (path.find('\0') != std::string::npos) return false;
  const int fd = ::open(path.c_str(), O_RDONLY | kOpenFlags);
  if (fd < 0) return false;
  struct stat st {};
  const bool held = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && Conflicts(fd);
  ::close(fd);
  return held;
}

void FileLock::Release() {
  if (fd_ < 0) return;
  ::close(fd_);  // the lock goes with the handle
  fd_ = -1;
  made_ = false;
  path_.clear();
}

void FileLock::ReleaseAndRemoveMade() {
  // Removed while still locked: a program that opened it meanwhile finds, once it has the
  // lock, that the path no longer names it, and makes a new one.
  if (fd_ >= 0 && made_ && StillThere(fd_, path_)) ::unlink(path_.c_str());
  Release();
}

}  // namespace plat
