// Where the lines of plat::Warn go (warn.cpp formats them): standard error on Linux; on
// Windows, where a program started from the desktop has no standard error, a log file as well.
#pragma once

#include <string>

namespace plat::detail {

// Writes one whole line (ending in '\n') with one call, so lines of two threads never mix.
void WriteWarnLine(const std::string& line);

}  // namespace plat::detail
