#include "media/diagnostics.h"

#include <cstdio>
#include <set>

#include "media/file_list.h"
#include "platform/platform.h"

void ReportUnreadableOnce(const std::wstring& path, const char* kind) {
  static std::set<std::wstring> reported;
  if (!CFileList::Exists(path) || !reported.insert(path).second) return;
  std::fprintf(stderr, "quillmere: %s cannot be read as a %s; it is left out\n",
               plat::ToUtf8(path).c_str(), kind);
}
