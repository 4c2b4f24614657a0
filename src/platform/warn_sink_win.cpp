// The lines of plat::Warn on Windows: on standard error when the program has one (started from
// a console with it redirected, or under a test runner), and always appended to the log file
// %LOCALAPPDATA%\Quillmere\quillmere.log, which a program started from the desktop has in its
// place. A log grown past 1 MiB is kept as quillmere.old.log and begun anew.
#include <fcntl.h>
#include <io.h>
#include <shlobj.h>
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "platform/paths.h"
#include "platform/platform.h"
#include "platform/warn.h"
#include "platform/warn_sink.h"

namespace plat {

namespace {

constexpr LONGLONG kLogLimitBytes = 1 << 20;

std::optional<std::filesystem::path> LogFile() {
  PWSTR base = nullptr;
  if (FAILED(SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_CREATE, nullptr, &base)) ||
      !base) {
    if (base) CoTaskMemFree(base);
    return std::nullopt;
  }
  const std::filesystem::path folder = std::filesystem::path(base) / L"Quillmere";
  CoTaskMemFree(base);
  return folder / L"quillmere.log";
}

bool HasStandardError() {
  const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  return err != nullptr && err != INVALID_HANDLE_VALUE && GetFileType(err) != FILE_TYPE_UNKNOWN;
}

// The log, opened for appending on the first line of the run (and a line that says which run
// it is); INVALID_HANDLE_VALUE when it cannot be.
HANDLE OpenLog() {
  const auto file = LogFile();
  if (!file) return INVALID_HANDLE_VALUE;
  std::error_code ec;
  std::filesystem::create_directories(file->parent_path(), ec);
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (GetFileAttributesExW(file->c_str(), GetFileExInfoStandard, &data) &&
      (static_cast<LONGLONG>(data.nFileSizeHigh) << 32 | data.nFileSizeLow) > kLogLimitBytes) {
    const std::filesystem::path old = file->parent_path() / L"quillmere.old.log";
    MoveFileExW(file->c_str(), old.c_str(), MOVEFILE_REPLACE_EXISTING);
  }
  const HANDLE log = CreateFileW(file->c_str(), FILE_APPEND_DATA,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (log == INVALID_HANDLE_VALUE) return log;
  SYSTEMTIME now{};
  GetLocalTime(&now);
  char head[96];
  const int n = std::snprintf(head, sizeof head,
                              "quillmere: -- %04u-%02u-%02u %02u:%02u:%02u, process %lu --\n",
                              now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond,
                              static_cast<unsigned long>(GetCurrentProcessId()));
  DWORD written = 0;
  if (n > 0) WriteFile(log, head, static_cast<DWORD>(n), &written, nullptr);
  return log;
}

}  // namespace

void detail::WriteWarnLine(const std::string& line) {
  static std::mutex lock;
  static HANDLE log = nullptr;
  const std::lock_guard<std::mutex> guard(lock);
  if (HasStandardError()) {
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
  }
  if (log == nullptr) log = OpenLog();
  if (log != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    WriteFile(log, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  }
}

void PrepareStandardStreams() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

std::optional<std::string> LogFilePath() {
  const auto file = LogFile();
  if (!file) return std::nullopt;
  return Utf8FromPath(*file);
}

}  // namespace plat
