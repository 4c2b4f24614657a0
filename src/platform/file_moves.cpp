// Renaming and removing files on POSIX systems (files.h): the C library's own calls, which
// take UTF-8 paths as they are.
#include <cerrno>
#include <cstdio>

#include "platform/files.h"

namespace plat {

int RenameOver(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int RemoveFile(const std::string& path) { return std::remove(path.c_str()) == 0 ? 0 : errno; }

}  // namespace plat
