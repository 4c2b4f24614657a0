/*
 * Lowers this process's RLIMIT_FSIZE for the object's lifetime, then restores the saved value.
 */
#include <signal.h>
#include <sys/resource.h>

#include <cerrno>

#include "file_size_limit.h"

FileSizeLimit::FileSizeLimit(long long bytes) {
  rlimit limit{};
  if (getrlimit(RLIMIT_FSIZE, &limit) != 0) return;
  saved_ = limit.rlim_cur;
  handler_ = signal(SIGXFSZ, SIG_IGN);
  // Only the soft limit changes, so the destructor can raise it again without privileges.
  limit.rlim_cur = static_cast<rlim_t>(bytes);
  set_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit() {
  rlimit limit{};
  if (set_ && getrlimit(RLIMIT_FSIZE, &limit) == 0) {
    limit.rlim_cur = static_cast<rlim_t>(saved_);
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  if (handler_ != nullptr) signal(SIGXFSZ, handler_);
}

int FileSizeLimit::Error() { return EFBIG; }
