// An advisory lock on a file, so that two running programs (on one machine, or on two machines
// sharing a folder on the network) never work on the same data at once.
//
// The lock is a write lock over the whole lock file (open file description locks, or classic
// POSIX record locks on systems without them), which local file systems, NFS and SMB shares
// all honour. It is held while this object holds it and is released by Release, by the
// destructor, and by the system when the process ends in any way, so a crash never leaves it
// behind. The lock file itself stays: the lock is the system's record, not the file.
#pragma once

#include <string>

namespace plat {

class FileLock {
 public:
  enum class Outcome {
    Held,         // this object holds the lock
    Taken,        // another holder has it
    Unsupported,  // the file cannot be made or opened, or the file system cannot lock
  };

  FileLock() = default;
  ~FileLock() { Release(); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Takes the lock on `path`, making the file when it is missing (never through a link). Any
  // lock held before is released first. `error` holds the system's error number when the
  // outcome is Unsupported.
  Outcome Acquire(const std::string& path, int& error);
  void Release();
  bool Held() const { return fd_ >= 0; }

  // Whether another holder has the lock on `path` now, without taking it (false when the file
  // is missing or cannot be asked). Where the system has only classic record locks, asking
  // drops a lock this process itself holds on that file: ask about others' files only.
  static bool HeldElsewhere(const std::string& path);

 private:
  int fd_ = -1;
};

// Tries the same write lock over the whole of a file already open for writing, without
// waiting: 0 when it is held now (until the handle is closed), EAGAIN or EACCES when another
// holder has it, another error number where the file system cannot lock.
int TryLockHandle(int fd);

}  // namespace plat
