// A fresh temporary folder made the current directory for one test, as the program makes its
// own folder current: the data files are then read from data/ inside it.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "temp_folder.h"

class DataFolder {
 public:
  explicit DataFolder(const std::string& tag) {
    root_ = MakeTempFolder("qm_" + tag + "_");
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(root_);
  }
  ~DataFolder() {
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
    RemoveTree(root_);
  }
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  const std::filesystem::path& Root() const { return root_; }

  // Writes raw bytes to a file below the folder (a UTF-8 path), making its folders.
  void WriteBytes(const std::string& relative, const std::string& bytes) const {
    const std::filesystem::path path = root_ / plat::PathFromUtf8(relative);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // Lines joined with CR LF after each, behind a UTF-8 byte-order mark (the program's form).
  void WriteLines(const std::string& relative, const std::vector<std::string>& lines) const {
    std::string bytes = "\xEF\xBB\xBF";
    for (const auto& l : lines) bytes += l + "\r\n";
    WriteBytes(relative, bytes);
  }
  std::string ReadBytes(const std::string& relative) const {
    std::ifstream in(root_ / plat::PathFromUtf8(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path root_, previous_;
};

// Makes `to` show the folder `from`: a link to it where the system makes links, else a copy of
// it (of hard links where the file system has them).
inline void LinkFolder(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  std::filesystem::create_directory_symlink(from, to, ec);
  if (!ec) return;
  using std::filesystem::copy_options;
  std::filesystem::copy(from, to, copy_options::recursive | copy_options::create_hard_links, ec);
  if (!ec) return;
  RemoveTree(to);
  std::filesystem::copy(from, to, copy_options::recursive);
}
