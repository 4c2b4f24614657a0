/*
 * Joins PATH entries with the program's name in the order they are listed and returns the first
 * candidate that access() reports executable, so an earlier folder wins over a later one.
 */
#include "platform/program_path.h"

#include <unistd.h>

#include <cstdlib>

namespace plat {

std::string FindOnPath(const char* program) {
  const char* path = std::getenv("PATH");
  if (!path) return {};
  const std::string p = path;
  size_t start = 0;
  while (start <= p.size()) {
    const size_t end = p.find(':', start);
    const std::string dir =
        p.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // An empty entry, which a shell takes for the current folder, is skipped.
    if (!dir.empty()) {
      const std::string candidate = dir + "/" + program;
      if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return {};
}

}  // namespace plat
