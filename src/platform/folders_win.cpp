// The program's folder and the user's documents folder on Windows.
#include <shlobj.h>
#include <windows.h>

#include <filesystem>
#include <vector>

#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/platform.h"

namespace plat {

std::optional<std::filesystem::path> ProgramFolder() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return std::nullopt;
    if (n < buffer.size()) {
      const std::filesystem::path self(std::wstring(buffer.data(), n));
      if (!self.has_parent_path()) return std::nullopt;
      return self.parent_path();
    }
    if (buffer.size() >= 32768) return std::nullopt;  // no path is longer
    buffer.resize(buffer.size() * 2);
  }
}

std::optional<std::wstring> DocumentsFolder() {
  if (IsHeadless()) {
    std::error_code ec;
    std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec) return std::nullopt;
    std::wstring text = FromPath(temp);
    while (text.size() > 3 && (text.back() == L'\\' || text.back() == L'/')) text.pop_back();
    return text;
  }
  // The documents folder as the user has placed it (also when moved to another drive or a
  // network share).
  PWSTR path = nullptr;
  const HRESULT hr = SHGetKnownFolderPath(FOLDERID_Documents, KF_FLAG_DEFAULT, nullptr, &path);
  std::optional<std::wstring> result;
  if (SUCCEEDED(hr) && path && path[0] != L'\0') {
    result = path;
    while (result->size() > 3 && (result->back() == L'\\' || result->back() == L'/')) {
      result->pop_back();
    }
  }
  if (path) CoTaskMemFree(path);
  return result;
}

}  // namespace plat
