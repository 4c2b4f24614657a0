// A new folder of its own under the system's temporary folder, for one test.
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <vector>

// Makes a folder named prefix + six random letters and digits that did not exist before; an
// empty path when none could be made.
inline std::filesystem::path MakeTempFolder(const std::string& prefix) {
  static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937_64 draw{std::random_device{}()};
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) return {};
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = prefix;
    for (int i = 0; i < 6; ++i) name += kChars[draw() % (sizeof kChars - 1)];
    const std::filesystem::path candidate = base / name;
    if (std::filesystem::create_directory(candidate, ec)) return candidate;
  }
  return {};
}

// Removes a file or a folder with everything in it, each entry once; a symbolic link is
// removed, not followed. True when all of it is gone. Not std::filesystem::remove_all: on
// Windows that loops for ever over an entry it has deleted that is still listed, as a file is
// while any handle has it open, also one opened through another hard link of it (a data folder
// linked from the build's shares its files with the tests running beside). Such an entry, and
// the folders above it, stay behind here.
inline bool RemoveTree(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(path, ec);
  if (!fs::exists(status)) return status.type() == fs::file_type::not_found;
  bool whole = true;
  if (fs::is_directory(status)) {
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
      entries.push_back(it->path());
    }
    whole = !ec;
    for (const fs::path& entry : entries) whole = RemoveTree(entry) && whole;
  }
  fs::remove(path, ec);
  return whole && !ec && !fs::exists(fs::symlink_status(path, ec));
}
