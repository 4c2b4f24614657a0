// An advisory lock on a file, so that two running programs (on one machine, or on two machines
// sharing a folder on the network) never work on the same data at once.
//
// The lock is a write lock over the whole lock file (open file description locks, or classic
// POSIX record locks on systems without them), which local file systems, NFS and SMB shares
// all honour. It is held while this object holds it and is released by Release, by the
// destructor, and by the system when the process ends in any way, so a crash never leaves it
// behind. The lock file itself stays: the lock is the system's record, not the file.
//
// The rules of Acquire:
//   - a lock file is made so that every user of a shared folder can lock it (mode 0666, the
//     user's umask not applied), and an older one of this user's is opened up likewise;
//   - a lock file is opened without waiting and used only when it is a regular file; after the
//     lock is taken, the path must still name the file locked (else it was replaced meanwhile,
//     and the lock is taken again on what is there now);
//   - a link, a folder (an empty one), a pipe or any other file that is not a regular file in
//     the lock file's place is replaced, where the folder is writable; a folder holding files
//     is not;
//   - another user's lock file that this program cannot lock (made without write permission
//     for others) is replaced by one of this program's, where the folder is writable: under a
//     read lock on the old file, which keeps every other program from taking the old one
//     meanwhile;
//   - where this program cannot write in the folder, there is no lock (ReadOnly), but a lock
//     another program holds is still seen (Taken).
#pragma once

#include <string>

namespace plat {

class FileLock {
 public:
  enum class Outcome {
    Held,         // this object holds the lock
    Taken,        // another holder has it
    ReadOnly,     // this program cannot write in the folder: no lock file can be made or used,
                  // and this program can change no file there; no other holder was seen
    Unsupported,  // no lock can be had: the file system cannot lock, the folder is missing, or
                  // what stands in the lock file's place cannot be replaced (`error` says why)
  };

  FileLock() = default;
  ~FileLock() { Release(); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Takes the lock on `path` by the rules above. Any lock held before is released first.
  // `error` holds the system's error number when the outcome is Unsupported.
  Outcome Acquire(const std::string& path, int& error);
  void Release();
  // Releases the lock, and removes the lock file when this object made it (no file of that
  // name was there before): for a lock taken only to look at a profile that was then not
  // made. Safe against a program taking the lock meanwhile, as Acquire checks the path.
  void ReleaseAndRemoveMade();
  bool Held() const { return fd_ >= 0; }
  // Whether the held lock file was made by this object.
  bool Made() const { return made_; }

  // Whether another holder has the lock on `path` now, without taking it (false when the file
  // is missing, is not a regular file, or cannot be asked). Where the system has only classic
  // record locks, asking drops a lock this process itself holds on that file: ask about
  // others' files only.
  static bool HeldElsewhere(const std::string& path);

 private:
  int fd_ = -1;
  bool made_ = false;
  std::string path_;
};

// Tries the same write lock over the whole of a file already open for writing, without
// waiting: 0 when it is held now (until the handle is closed), EAGAIN or EACCES when another
// holder has it, another error number where the file system cannot lock.
int TryLockHandle(int fd);
// The same with a read lock, on a file open for reading at least: refused (EAGAIN or EACCES)
// while another holder has the write lock, and keeping that lock from being taken meanwhile.
int TryReadLockHandle(int fd);

}  // namespace plat
