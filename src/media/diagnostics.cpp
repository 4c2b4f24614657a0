/*
 * Words the warnings about skipped media and hands them to the platform under a key made from the
 * path. The first report of a path wins, even if a later one gives another kind or reason.
 */
#include "media/diagnostics.h"

#include "media/file_list.h"
#include "platform/picture_header.h"
#include "platform/platform.h"
#include "platform/warn.h"

namespace {

// One key for the three reports: a file or pattern is named once, whichever of them comes first.
std::string Key(const std::wstring& path) { return OnceKey("media file", path); }

}  // namespace

std::string OnceKey(const char* what, const std::wstring& path) {
  std::string key = what;
  key += ' ';
  // Raw bytes may include zeros, so the length is given explicitly. With a 4-byte wchar_t, "media
  // file" and L"ab" make 10 + 1 + 8 = 19 bytes.
  key.append(reinterpret_cast<const char*>(path.data()), path.size() * sizeof(wchar_t));
  return key;
}

void ReportNotLoadedOnce(const std::wstring& path, const char* kind) {
  if (!CFileList::Exists(path)) {
    plat::WarnOncePerKey(Key(path), "%s is missing; the %s is left out",
                         plat::ToUtf8(path).c_str(), kind);
    return;
  }
  ReportUnreadableOnce(path, kind);
}

void ReportUnreadableOnce(const std::wstring& path, const char* kind) {
  // Returns before the key is used, so a missing file can still be named by ReportNotLoadedOnce
  // later.
  if (!CFileList::Exists(path)) return;
  plat::WarnOncePerKey(Key(path), "%s cannot be read as a %s; it is left out",
                       plat::ToUtf8(path).c_str(), kind);
}

void ReportTooLargeOnce(const std::wstring& path, int width, int height) {
  plat::WarnOncePerKey(Key(path),
                       "%s is a picture of %d x %d pixels, more than the %lld pixels (at most %d "
                       "on a side) a picture may have; it is not read",
                       plat::ToUtf8(path).c_str(), width, height, plat::kMaxPicturePixels,
                       plat::kMaxPictureSide);
}

void ReportNoMatchOnce(const std::wstring& pattern, const char* kind) {
  // The format adds the plural s, so "picture" prints as "pictures"; kind must be singular.
  plat::WarnOncePerKey(Key(pattern), "no file matches %s; the %ss are left out",
                       plat::ToUtf8(pattern).c_str(), kind);
}
