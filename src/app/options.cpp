/*
 * Turns the command line into Options in two passes: the plain words are searched for in the
 * joined arguments, then the arguments starting with "--" are read in order. The first problem
 * ends the reading and is returned in the error text, which also carries requests for help or
 * version.
 */
#include "app/options.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "platform/paths.h"

std::string AbsolutePath(const std::string& path, const std::string& startDir) {
  const std::filesystem::path p = plat::PathFromUtf8(path);
  if (p.is_absolute() || startDir.empty()) return path;
  // Purely textual, without looking at the disk: "../c" against "/a/b" gives "/a/c".
  return plat::GenericUtf8FromPath((plat::PathFromUtf8(startDir) / p).lexically_normal());
}

std::string UsageText() {
  return "usage: quillmere [debug] [window] [fullfps] [notopfreq] [scaled]\n"
         "                 [--script FILE] [--record FILE] [--play FILE] [--headless] [--fast]\n"
         "                 [--seed N] [--profiles DIR] [--verbose]\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args, const std::string& startDir) {
  ParsedOptions result;
  Options& o = result.options;

  // Values of options are part of this text too, so "--script window.txt" also turns on window.
  std::string whole;
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) whole += ' ';
    whole += args[i];
  }
  auto has = [&](const char* word) { return whole.find(word) != std::string::npos; };
  o.debug = has("debug");
  o.window = has("window");
  o.fullfps = has("fullfps");
  o.notopfreq = has("notopfreq");
  o.scaled = has("scaled");

  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.rfind("--", 0) != 0) continue;  // a plain word: only its substrings count
    // Advancing i consumes the value, so the loop does not read it as an option, even when it
    // starts with "--".
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        result.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--script") {
      if (!value(v)) return result;
      o.script = AbsolutePath(v, startDir);
    } else if (a == "--record") {
      if (!value(v)) return result;
      o.record = AbsolutePath(v, startDir);
    } else if (a == "--play") {
      if (!value(v)) return result;
      o.play = AbsolutePath(v, startDir);
    } else if (a == "--profiles") {
      if (!value(v)) return result;
      o.profiles = AbsolutePath(v, startDir);
      // The folder ends in a slash whether or not one was typed: "/a/saves" becomes "/a/saves/".
      if (!o.profiles.empty() && o.profiles.back() != '/') o.profiles += '/';
    } else if (a == "--seed") {
      if (!value(v)) return result;
      char* end = nullptr;
      // strtoul sets errno on overflow but does not clear it on success, so an old error would
      // reject a good number.
      errno = 0;
      const unsigned long n = std::strtoul(v.c_str(), &end, 10);
      // An empty value leaves end on the terminator and needs its own test; "12x" stops at the x.
      // The upper limit matters where unsigned long has 64 bits: 4294967296 would otherwise become
      // seed 0.
      if (v.empty() || *end != '\0' || errno != 0 || n > 0xFFFFFFFFul) {
        result.error = "--seed needs a whole number, not \"" + v + "\"";
        return result;
      }
      o.seed = static_cast<unsigned>(n);
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--fast") {
      o.fast = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--help") {
      result.error = "help";
      return result;
    } else if (a == "--version") {
      result.error = "version";
      return result;
    } else {
      result.error = "unknown option " + a;
      return result;
    }
  }
  // Checked after the loop, so the order of the two options does not matter.
  if (!o.script.empty() && !o.play.empty()) result.error = "--script and --play exclude each other";
  return result;
}
