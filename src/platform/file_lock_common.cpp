#include <cerrno>
#include <string>

#include "platform/file_lock.h"
#include "platform/file_lock_step.h"

namespace plat {

namespace {
// Attempts when what stands at the path changes while the lock is taken (another program
// making, replacing or removing the file at the same moment).
constexpr int kAttempts = 8;
}  // namespace

FileLock::Outcome FileLock::Acquire(const std::string& path, int& error) {
  Release();
  error = 0;
  if (path.find('\0') != std::string::npos) {
    error = EINVAL;
    return Outcome::Unsupported;
  }
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const detail::LockStep step = detail::TryLockOnce(path, error);
    if (step.again) continue;
    if (step.outcome == Outcome::Held) {
      fd_ = step.fd;
      made_ = step.made;
      path_ = path;
    }
    return step.outcome;
  }
  error = EAGAIN;  // it kept changing under us
  return Outcome::Unsupported;
}

}  // namespace plat
