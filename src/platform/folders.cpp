/*
 * Finds the program's folder through /proc/self/exe and the documents folder through the
 * environment and the user's configuration. DocumentsFolder asks for the home folder first, since
 * both the default configuration path and a $HOME inside user-dirs.dirs are built on it. A missing
 * file or one without a valid entry leads to the Documents fallback, and whether the folder exists
 * is not checked. Nothing is cached, so a changed setting is seen at the next call.
 */
#include "platform/folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/platform.h"

namespace plat {

namespace {

// Takes HOME only when it is absolute, then asks the password database; empty when neither gives
// an absolute path.
std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
  // getpwuid_r stores the strings of the entry in here, so pw_dir must be copied out before the
  // buffer goes.
  std::vector<char> buffer(16384);
  passwd pw{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &pw, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir && found->pw_dir[0] == '/') {
    return found->pw_dir;
  }
  return {};
}

// The size check keeps the root: "/home/a//" becomes "/home/a", but "/" stays "/".
std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// The value of XDG_DOCUMENTS_DIR in a user-dirs.dirs file. The format is shell-like but only
// ever holds lines of the form XDG_xxx_DIR="$HOME/yyy" or XDG_xxx_DIR="/yyy".
std::optional<std::string> DocumentsFromUserDirs(const std::string& file, const std::string& home) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  std::optional<std::string> result;
  std::string line;
  const std::string key = "XDG_DOCUMENTS_DIR=";
  while (std::getline(in, line)) {
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    if (line.compare(start, key.size(), key) != 0) continue;
    std::string value = line.substr(start + key.size());
    // The closing quote must be the last character for the check below, also in a file with CRLF
    // line ends.
    while (!value.empty() && (value.back() == '\r' || value.back() == ' ' || value.back() == '\t'))
      value.pop_back();
    // A lone quote is both front and back, so the length is checked too.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
    value = value.substr(1, value.size() - 2);
    std::string path;
    for (size_t i = 0; i < value.size(); ++i) {  // only \" and \\ are escaped
      if (value[i] == '\\' && i + 1 < value.size()) ++i;
      path += value[i];
    }
    // "$HOME/Docs" with the home /home/a gives /home/a/Docs. "$HOMES/Docs" is not expanded, since
    // its sixth character is not a slash, and is then dropped as relative.
    if (path.rfind("$HOME", 0) == 0 && (path.size() == 5 || path[5] == '/')) {
      path = home + path.substr(5);
    } else if (path.empty() || path[0] != '/') {
      continue;  // a relative path is not valid here
    }
    result = WithoutTrailingSlash(path);  // the last assignment wins, as in a shell
  }
  return result;
}

}  // namespace

std::optional<std::filesystem::path> ProgramFolder() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || !self.has_parent_path()) return std::nullopt;
  return self.parent_path();
}

std::optional<std::wstring> DocumentsFolder() {
  if (IsHeadless()) {
    std::error_code ec;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec) return std::nullopt;
    return FromUtf8(WithoutTrailingSlash(temp.string()));
  }
  const std::string home = HomeFolder();
  if (home.empty()) return std::nullopt;
  std::string config;
  if (const char* c = std::getenv("XDG_CONFIG_HOME"); c != nullptr && c[0] == '/') {
    config = c;
  } else {
    config = home + "/.config";
  }
  if (auto documents = DocumentsFromUserDirs(config + "/user-dirs.dirs", home)) {
    return FromUtf8(*documents);
  }
  const std::string base = WithoutTrailingSlash(home);
  // With the root as home the base is emptied, giving "/Documents" and not "//Documents".
  return FromUtf8((base == "/" ? std::string() : base) + "/Documents");
}

}  // namespace plat
