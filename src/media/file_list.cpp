#include "media/file_list.h"

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <system_error>

#include "media/random.h"
#include "platform/paths.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

bool HasWildcard(const std::wstring& s) { return s.find_first_of(L"*?") != std::wstring::npos; }

// Splits "a/b/c*.png" into "a/b/" and "c*.png".
void SplitPattern(const std::wstring& pattern, std::wstring& folder, std::wstring& last) {
  const size_t slash = pattern.rfind(L'/');
  if (slash == std::wstring::npos) {
    folder.clear();
    last = pattern;
  } else {
    folder = pattern.substr(0, slash + 1);
    last = pattern.substr(slash + 1);
  }
}

fs::path ToPath(const std::wstring& folder) {
  return folder.empty() ? fs::path(".") : plat::ToPath(folder);
}

// Calls visit(name, isFolder) for every entry of the folder matching the last element.
// Returns false when the folder could not be read.
template <typename Visit>
bool Search(const std::wstring& pattern, Visit visit) {
  std::wstring folder, last;
  SplitPattern(pattern, folder, last);
  // No file name holds a NUL; the system would read the path only up to it.
  if (last.empty() || pattern.find(L'\0') != std::wstring::npos) return false;
  std::error_code ec;
  if (!HasWildcard(last)) {
    // A plain name: look it up directly, then fall back to a case-insensitive scan so that the
    // same data behaves as on a case-insensitive file system.
    const fs::path direct = ToPath(folder) / plat::ToPath(last);
    const auto st = fs::status(direct, ec);
    if (!ec && fs::exists(st)) {
      visit(last, fs::is_directory(st));
      return true;
    }
  }
  fs::directory_iterator it(ToPath(folder), ec);
  if (ec) return false;
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) return false;
    const std::wstring name = plat::FromPath(it->path().filename());
    if (!WildcardMatch(last, name)) continue;
    std::error_code dec;
    visit(name, it->is_directory(dec));
  }
  return !ec;
}

}  // namespace

bool WildcardMatch(const std::wstring& pattern, const std::wstring& name) {
  // Iterative glob with backtracking over the last '*'.
  size_t p = 0, n = 0, starP = std::wstring::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() &&
        (pattern[p] == L'?' || std::towlower(pattern[p]) == std::towlower(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == L'*') {
      starP = p++;
      starN = n;
    } else if (starP != std::wstring::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == L'*') ++p;
  return p == pattern.size();
}

bool FileNameLess(const std::wstring& a, const std::wstring& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const wint_t ca = std::towlower(a[i]);
    const wint_t cb = std::towlower(b[i]);
    if (ca != cb) return ca < cb;
  }
  return a.size() < b.size();
}

int CFileList::Fill(const std::wstring& pattern) {
  paths_.clear();
  std::wstring folder, last;
  SplitPattern(pattern, folder, last);
  std::vector<std::wstring> names;
  bool any = false;
  const bool ok = Search(pattern, [&](const std::wstring& name, bool isFolder) {
    any = true;
    if (!isFolder) names.push_back(name);
  });
  std::stable_sort(names.begin(), names.end(), FileNameLess);
  for (const auto& name : names) paths_.push_back(folder + name);
  return ok && any ? 1 : 0;
}

int CFileList::Exists(const std::wstring& pathOrPattern) {
  bool any = false;
  Search(pathOrPattern, [&](const std::wstring&, bool) { any = true; });
  return any ? 1 : 0;
}

int CFileList::AddFile(const std::wstring& path) {
  if (!Exists(path)) return 0;
  paths_.push_back(path);
  return 1;
}

std::wstring CFileList::Get(int index) const {
  if (index < 0 || index >= Count()) return {};
  return paths_[static_cast<size_t>(index)];
}

std::wstring CFileList::GetFileName(int index) const {
  const std::wstring path = Get(index);
  const size_t slash = path.rfind(L'/');
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

void CFileList::Shuffle() { ShuffleEntries(paths_); }
