// One attempt at taking the sign-in lock, as each system's file_lock does it, and the steps it
// can come to. FileLock::Acquire (file_lock_common.cpp) repeats the attempt while what stands
// at the path changes under it.
#pragma once

#include <string>

#include "platform/file_lock.h"

namespace plat::detail {

// What one attempt came to: an outcome, or another attempt on what stands there now.
struct LockStep {
  bool again = false;
  FileLock::Outcome outcome = FileLock::Outcome::Unsupported;
  int fd = -1;  // the lock's file number, when held
  bool made = false;
};
inline LockStep Again() { return {true}; }
inline LockStep Done(FileLock::Outcome outcome) { return {false, outcome}; }
inline LockStep Failed(int& error, int e) {
  error = e;
  return Done(FileLock::Outcome::Unsupported);
}

// Takes the lock on the file at `path` once (the system's own part, in file_lock.cpp or
// file_lock_win.cpp); `error` is set with an Unsupported outcome.
LockStep TryLockOnce(const std::string& path, int& error);

}  // namespace plat::detail
