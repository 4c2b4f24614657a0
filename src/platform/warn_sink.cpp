/*
 * Sends each line to standard error alone, with no stream setup and no log file.
 */
#include "platform/warn_sink.h"

#include <cstdio>

#include "platform/warn.h"

namespace plat {

void detail::WriteWarnLine(const std::string& line) { std::fputs(line.c_str(), stderr); }

void PrepareStandardStreams() {}

std::optional<std::string> LogFilePath() { return std::nullopt; }

}  // namespace plat
