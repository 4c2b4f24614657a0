// The command line: the four classic words (plus "scaled") anywhere in it, and our options.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct Options {
  // Words found as case-sensitive substrings of the whole command line, program path included.
  bool debug = false, window = false, fullfps = false, notopfreq = false, scaled = false;
  // Options (paths already made absolute against the folder the program was started from).
  std::string script, record, play, profiles;
  bool headless = false, fast = false, verbose = false;
  std::optional<unsigned> seed;
};

struct ParsedOptions {
  Options options;
  // Non-empty: the command line could not be used, or it asks only for "help" or "version".
  std::string error;
};

// args[0] is the program path. startDir resolves relative paths.
ParsedOptions ParseOptions(const std::vector<std::string>& args, const std::string& startDir);
std::string UsageText();
// `path` made absolute against startDir; as it is when already absolute or startDir is empty.
std::string AbsolutePath(const std::string& path, const std::string& startDir);
