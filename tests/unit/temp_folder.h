// A new folder of its own under the system's temporary folder, for one test.
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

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
