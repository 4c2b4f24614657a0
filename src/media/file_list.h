// A wildcard pattern turned into an ordered list of paths.
//
// Wildcards (* and ?) apply to the last path element only and match case-insensitively; folders
// never enter the list. Names are ordered case-insensitively, character by character (so fish10
// comes before fish2), whatever order the file system reports: frame sequences animate and
// numbered sound sets play in this order. Paths use '/' between folders.
#pragma once

#include <string>
#include <vector>

class CFileList {
 public:
  // Empties the list and adds every file matching the pattern. 1 when the search ran to its
  // end and found something, 0 when nothing matched or the folder could not be read.
  int Fill(const std::wstring& pattern);
  // Appends the path unchanged when Exists(path); returns 1, else 0.
  int AddFile(const std::wstring& path);
  // 1 when at least one file or folder matches the path or pattern.
  static int Exists(const std::wstring& pathOrPattern);
  std::wstring Get(int index) const;
  std::wstring GetFileName(int index) const;  // the part after the last '/'
  int Count() const { return static_cast<int>(paths_.size()); }
  void Clear() { paths_.clear(); }
  void Shuffle();

  const std::vector<std::wstring>& Paths() const { return paths_; }

 private:
  std::vector<std::wstring> paths_;
};

// Case-insensitive, character-by-character wildcard match of one path element.
bool WildcardMatch(const std::wstring& pattern, const std::wstring& name);
// The order of file lists: towlower of each character in turn; a prefix comes first.
bool FileNameLess(const std::wstring& a, const std::wstring& b);
