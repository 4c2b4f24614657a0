// A limit on the size of the files this process writes, standing in for a full disk: a write
// past it fails (EFBIG) and the signal it would raise is ignored. Only POSIX systems have one
// (file_size_limit_posix_test.cpp); elsewhere Supported() is false and nothing changes.
#pragma once

class FileSizeLimit {
 public:
  explicit FileSizeLimit(long long bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  static bool Supported();

 private:
  unsigned long long saved_ = 0;
  void (*handler_)(int) = nullptr;
  bool set_ = false;
};
