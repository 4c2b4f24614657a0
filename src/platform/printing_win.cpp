// Printing a picture file on Windows: the system's own printing, on the default printer,
// through its printer device context (the picture enlarged to fill the printable area,
// keeping its proportions, centred). A stand-in program set by SetPrintProgram is started in
// its place with lp's arguments, as a program of its own (never through a shell).
#include <SDL.h>
#include <SDL_image.h>
#include <windows.h>
#include <winspool.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "platform/printing.h"
#include "platform/testing.h"
#include "platform/warn.h"

namespace plat {
namespace {

std::string gPrintProgram;  // a stand-in for the system's printing (tests); empty: the system

// One argument as the C run-time of the program started splits its command line: quoted when
// it has blanks or quotes, with backslashes before a quote doubled.
std::wstring Quoted(const std::wstring& arg) {
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) return arg;
  std::wstring out = L"\"";
  size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    if (c == L'"')
      out.append(backslashes * 2 + 1, L'\\');
    else
      out.append(backslashes, L'\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, L'\\');
  return out + L"\"";
}

// Runs the program with the arguments and waits for it: its exit status, with its standard
// output and error in `output`. False when it could not be started.
bool Run(const std::string& program, const std::vector<std::string>& args, int& status,
         std::string& output) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return false;
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  std::wstring line = Quoted(FromUtf8(program));
  for (const auto& a : args) line += L" " + Quoted(FromUtf8(a));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nullptr;
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  PROCESS_INFORMATION process{};
  const std::wstring application = FromUtf8(program);
  const BOOL started = CreateProcessW(application.c_str(), line.data(), nullptr, nullptr, TRUE,
                                      CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process);
  CloseHandle(writeEnd);
  if (!started) {
    CloseHandle(readEnd);
    return false;
  }
  char buf[512];
  DWORD n = 0;
  while (ReadFile(readEnd, buf, sizeof buf, &n, nullptr) && n > 0) {
    if (output.size() < 65536) output.append(buf, n);
  }
  CloseHandle(readEnd);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  status = GetExitCodeProcess(process.hProcess, &code) ? static_cast<int>(code) : -1;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

// Prints the picture on the default printer.
PrintOutcome PrintPicture(const std::string& path, const std::string& title) {
  DWORD length = 0;
  GetDefaultPrinterW(nullptr, &length);
  if (length == 0) return PrintOutcome::NoPrinter;
  std::wstring printer(length, L'\0');
  if (!GetDefaultPrinterW(printer.data(), &length)) return PrintOutcome::NoPrinter;
  printer.resize(wcslen(printer.c_str()));

  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    Warn("printing failed: cannot read %s", path.c_str());
    return PrintOutcome::Failed;
  }
  SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!picture) return PrintOutcome::Failed;

  PrintOutcome outcome = PrintOutcome::Failed;
  HDC dc = CreateDCW(L"WINSPOOL", printer.c_str(), nullptr, nullptr);
  if (!dc) {
    Warn("printing failed: the printer \"%s\" cannot be opened", ToUtf8(printer).c_str());
  } else {
    const std::wstring wideTitle = FromUtf8(title);
    DOCINFOW doc{};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = wideTitle.c_str();
    if (StartDocW(dc, &doc) > 0) {
      if (StartPage(dc) > 0) {
        const int pageW = GetDeviceCaps(dc, HORZRES), pageH = GetDeviceCaps(dc, VERTRES);
        const double scale = std::min(static_cast<double>(pageW) / picture->w,
                                      static_cast<double>(pageH) / picture->h);
        const int w = static_cast<int>(picture->w * scale),
                  h = static_cast<int>(picture->h * scale);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = picture->w;
        info.bmiHeader.biHeight = -picture->h;  // rows top to bottom
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        SetStretchBltMode(dc, HALFTONE);
        SetBrushOrgEx(dc, 0, 0, nullptr);
        SDL_LockSurface(picture);
        const int drawn =
            StretchDIBits(dc, (pageW - w) / 2, (pageH - h) / 2, w, h, 0, 0, picture->w, picture->h,
                          picture->pixels, &info, DIB_RGB_COLORS, SRCCOPY);
        SDL_UnlockSurface(picture);
        if (drawn != 0 && drawn != static_cast<int>(GDI_ERROR) && EndPage(dc) > 0 &&
            EndDoc(dc) > 0) {
          outcome = PrintOutcome::Sent;
        } else {
          AbortDoc(dc);
        }
      } else {
        AbortDoc(dc);
      }
    }
    if (outcome != PrintOutcome::Sent) Warn("printing failed (%lu)", GetLastError());
    DeleteDC(dc);
  }
  SDL_FreeSurface(picture);
  return outcome;
}

}  // namespace

void SetPrintProgram(const std::string& path) { gPrintProgram = path; }

PrintOutcome PrintFile(const std::string& path, const std::string& title) {
  if (gPrintProgram.empty()) {
    if (IsHeadless()) return PrintOutcome::NoPrinter;
    return PrintPicture(path, title);
  }
  int status = 0;
  std::string output;
  if (!Run(gPrintProgram, {"-t", title, path}, status, output)) return PrintOutcome::NoPrinter;
  if (status == 0) return PrintOutcome::Sent;
  while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
  Warn("printing failed (%d): %s", status, output.c_str());
  return PrintOutcome::Failed;
}

PrintOutcome PrintBackBuffer(const std::string& title) {
  std::error_code ec;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  if (ec) return PrintOutcome::Failed;
  // A name of this process's own, made anew (never an existing file).
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path page =
        temp / (L"quillmere-page-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::to_wstring(GetTickCount64() + attempt) + L".png");
    const HANDLE h = CreateFileW(page.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_TEMPORARY, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
      if (GetLastError() == ERROR_FILE_EXISTS) continue;
      return PrintOutcome::Failed;
    }
    CloseHandle(h);
    const std::string utf8 = Utf8FromPath(page);
    PrintOutcome outcome = PrintOutcome::Failed;
    if (SaveBackBufferPng(utf8)) outcome = PrintFile(utf8, title);
    DeleteFileW(page.c_str());
    return outcome;
  }
  return PrintOutcome::Failed;
}

}  // namespace plat
