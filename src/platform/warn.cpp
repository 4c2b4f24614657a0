/*
 * Formats printf-style arguments into one prefixed line for the sink; a run-wide set of reported
 * keys lets the once-only form skip repeats before formatting.
 */
#include "platform/warn.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>

#include "platform/warn_sink.h"

namespace plat {

namespace {

void WarnLine(const char* format, va_list args) {
  // Formatted first, then written with one call, so lines of two threads never interleave.
  va_list sizing;
  // Measuring consumes a va_list, so it gets a copy and args stays unread for the second pass.
  va_copy(sizing, args);
  const int length = std::vsnprintf(nullptr, 0, format, sizing);
  va_end(sizing);
  if (length < 0) return;
  // The extra byte takes the terminator, then the newline: "abc" makes 4 bytes.
  std::string line(static_cast<size_t>(length) + 1, '\0');
  std::vsnprintf(line.data(), line.size(), format, args);
  line.back() = '\n';
  detail::WriteWarnLine("quillmere: " + line);
}

}  // namespace

void Warn(const char* format, ...) {
  va_list args;
  va_start(args, format);
  WarnLine(format, args);
  va_end(args);
}

bool FirstReportOf(const std::string& key) {
  static std::mutex lock;
  static std::set<std::string> reported;
  const std::lock_guard<std::mutex> guard(lock);
  // Test and mark are one step under the lock, so two threads never both get true.
  return reported.insert(key).second;
}

void WarnOncePerKey(const std::string& key, const char* format, ...) {
  if (!FirstReportOf(key)) return;
  va_list args;
  va_start(args, format);
  WarnLine(format, args);
  va_end(args);
}

}  // namespace plat
