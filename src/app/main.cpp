// Entry point: reads the command line, makes the program's own folder current (its data lies
// beside it), reads a script or recording if one is given, and runs the frame.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "platform/entry.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/warn.h"

namespace {

bool ReadWhole(const std::string& path, std::string& out) {
  std::ifstream in(plat::PathFromUtf8(path), std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

// Where the program's data lies: beside it, or in the installed data folder.
std::filesystem::path DataFolder(const std::filesystem::path& programFolder) {
  std::error_code ec;
  if (std::filesystem::is_directory(programFolder / "data", ec)) return programFolder;
  const std::filesystem::path installed = programFolder.parent_path() / "share" / "quillmere";
  if (std::filesystem::is_directory(installed / "data", ec)) return installed;
  plat::Warn("no data folder beside the program or in %s", plat::Utf8FromPath(installed).c_str());
  return programFolder;
}

}  // namespace

int main(int argc, char** argv) {
  plat::PrepareStandardStreams();
  std::error_code ec;
  const std::string startDir = plat::Utf8FromPath(std::filesystem::current_path(ec));
  std::vector<std::string> args(argv, argv + argc);
  const ParsedOptions parsed = ParseOptions(args, startDir);
  if (parsed.error == "version") {
    std::printf("Quillmere %s\n", QM_VERSION);
    return 0;
  }
  if (!parsed.error.empty()) {
    if (parsed.error != "help") plat::Warn("%s", parsed.error.c_str());
    std::fputs(UsageText().c_str(), stderr);
    return parsed.error == "help" ? 0 : 2;
  }

  App::Setup setup;
  setup.options = parsed.options;
  if (!setup.options.script.empty()) {
    std::string text;
    if (!ReadWhole(setup.options.script, text)) {
      plat::Warn("cannot read script %s", setup.options.script.c_str());
      return 2;
    }
    ParsedScript script = ParseScript(text, startDir);
    if (!script.error.empty()) {
      plat::Warn("%s: %s", setup.options.script.c_str(), script.error.c_str());
      return 2;
    }
    setup.script = std::move(script.lines);
  }
  if (!setup.options.play.empty()) {
    std::string text;
    if (!ReadWhole(setup.options.play, text)) {
      plat::Warn("cannot read recording %s", setup.options.play.c_str());
      return 2;
    }
    Recording recording = ReadRecording(text);
    if (!recording.error.empty()) {
      plat::Warn("%s: %s", setup.options.play.c_str(), recording.error.c_str());
      return 2;
    }
    if (!recording.leftOut.empty()) {
      plat::Warn(
          "%s: a password typed at pass %llu is not in the recording (no recording holds "
          "one), so that sign-in fails in this play and the run goes its own way from "
          "there",
          setup.options.play.c_str(), static_cast<unsigned long long>(recording.leftOut.front()));
    }
    setup.playback = std::move(recording);
  }

  // The data folders lie beside the program in a build folder, or in share/quillmere of an
  // installation; that folder becomes the current one, so data paths are relative to it.
  if (const auto programFolder = plat::ProgramFolder()) {
    const std::filesystem::path dataFolder = DataFolder(*programFolder);
    std::filesystem::current_path(dataFolder, ec);
    if (setup.options.verbose) plat::Warn("data in %s", plat::Utf8FromPath(dataFolder).c_str());
  }

  App app(std::move(setup));
  return app.Run();
}
