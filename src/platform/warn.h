// Lines on standard error, the program's one way of telling what went wrong or what it chose.
// Every line starts with "quillmere: " and ends with a newline; the rest is printf-formatted.
// On Windows they go to a log file as well (LogFilePath): a program started from the desktop
// there has no standard error.
#pragma once

#include <optional>
#include <string>

// printf's format checks as the C99 printf of the C library used (MinGW's own, not the
// system's older one, on Windows).
#ifdef __MINGW32__
#define QM_PRINTF_FORMAT(f, a) __attribute__((format(gnu_printf, f, a)))
#else
#define QM_PRINTF_FORMAT(f, a) __attribute__((format(printf, f, a)))
#endif

namespace plat {

// Puts the standard streams in the program's form before anything is printed: on Windows in
// binary mode, so that a line ends in LF alone as on Linux. Nothing to do elsewhere.
void PrepareStandardStreams();

// The log file the lines also go to (Windows: Quillmere\quillmere.log in the user's local
// application data folder); nothing where the lines go to standard error alone.
std::optional<std::string> LogFilePath();

// One line on standard error.
void Warn(const char* format, ...) QM_PRINTF_FORMAT(1, 2);

// The same line, but only the first time `key` is reported in this run: for a file, a setting
// or a picture that would otherwise be named on every frame or every load.
void WarnOncePerKey(const std::string& key, const char* format, ...) QM_PRINTF_FORMAT(2, 3);

// Whether `key` has not been reported before, marking it reported: for a once-per-run choice
// that is more than one line (or no line at all, only a different path).
bool FirstReportOf(const std::string& key);

}  // namespace plat
