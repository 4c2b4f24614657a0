// The program names paths in UTF-8 with '/' between the names on every system; the tests make
// theirs with std::filesystem, whose separators are the system's. Compared as paths: the same
// names in the same order (on Linux, the same text).
#pragma once

#include <filesystem>
#include <sstream>
#include <string>

#include "platform/paths.h"

// Whether the program's text names `path`.
inline bool NamesPath(const std::string& text, const std::filesystem::path& path) {
  return plat::GenericUtf8FromPath(plat::PathFromUtf8(text)) == plat::GenericUtf8FromPath(path);
}

// Whether a whole line of the program's message names `path`.
inline bool HasLineNaming(const std::string& message, const std::filesystem::path& path) {
  std::istringstream lines(message);
  for (std::string line; std::getline(lines, line);) {
    if (NamesPath(line, path)) return true;
  }
  return false;
}
