// Lines on standard error, the program's one way of telling what went wrong or what it chose.
// Every line starts with "quillmere: " and ends with a newline; the rest is printf-formatted.
#pragma once

#include <string>

namespace plat {

// One line on standard error.
void Warn(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The same line, but only the first time `key` is reported in this run: for a file, a setting
// or a picture that would otherwise be named on every frame or every load.
void WarnOncePerKey(const std::string& key, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// Whether `key` has not been reported before, marking it reported: for a once-per-run choice
// that is more than one line (or no line at all, only a different path).
bool FirstReportOf(const std::string& key);

}  // namespace plat
