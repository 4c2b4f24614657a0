#include "media/diagnostics.h"

#include <cstdio>
#include <set>

#include "media/file_list.h"
#include "platform/platform.h"

namespace {

bool FirstTime(const std::wstring& path) {
  static std::set<std::wstring> reported;
  return reported.insert(path).second;
}

}  // namespace

void ReportNotLoadedOnce(const std::wstring& path, const char* kind) {
  if (!CFileList::Exists(path)) {
    if (FirstTime(path)) {
      std::fprintf(stderr, "quillmere: %s is missing; the %s is left out\n",
                   plat::ToUtf8(path).c_str(), kind);
    }
    return;
  }
  ReportUnreadableOnce(path, kind);
}

void ReportUnreadableOnce(const std::wstring& path, const char* kind) {
  if (!CFileList::Exists(path) || !FirstTime(path)) return;
  std::fprintf(stderr, "quillmere: %s cannot be read as a %s; it is left out\n",
               plat::ToUtf8(path).c_str(), kind);
}

void ReportNoMatchOnce(const std::wstring& pattern, const char* kind) {
  if (!FirstTime(pattern)) return;
  std::fprintf(stderr, "quillmere: no file matches %s; the %ss are left out\n",
               plat::ToUtf8(pattern).c_str(), kind);
}
