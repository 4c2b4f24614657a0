// A limit on the size of the files this process writes, standing in for a full disk: a write
// past it fails with Error() (POSIX: EFBIG, the signal it would raise ignored; Windows, which
// has no such limit, a limit the platform's writes keep: ENOSPC, as on a full disk).
#pragma once

class FileSizeLimit {
 public:
  explicit FileSizeLimit(long long bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  // The error number of a write past the limit.
  static int Error();

 private:
  unsigned long long saved_ = 0;
  void (*handler_)(int) = nullptr;
  bool set_ = false;
};
