// Scripted runs: a line-based text of waits, pointer moves, clicks, keys, typing, dialog
// answers and screenshots, fed to the program pass by pass.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

struct ScriptLine {
  enum class Kind { Wait, Move, Click, Key, Type, Answer, Choose, Shot };
  Kind kind = Kind::Wait;
  int lineNumber = 0;
  uint32_t ms = 0;          // Wait
  int x = 0, y = 0;         // Move, Click
  plat::Key key = plat::Key::None;  // Key
  bool yes = false;         // Answer
  std::optional<std::string> path;  // Choose (nothing: cancel), Shot
  std::string text;         // Type
};

struct ParsedScript {
  std::vector<ScriptLine> lines;
  std::string error;  // "line N: ..." when a line cannot be read
};

// Relative paths of choose and shot are resolved against startDir.
ParsedScript ParseScript(const std::string& text, const std::string& startDir);
// The key a script names, Key::None when it names none.
plat::Key ScriptKey(const std::string& name);

// Feeds a parsed script to the platform: one step per pass, each event in its own pass.
class CScriptRunner {
 public:
  explicit CScriptRunner(std::vector<ScriptLine> lines) : lines_(std::move(lines)) {}
  // Called at the start of every pass, before the frame takes its event. Returns false once
  // the script has ended (all lines done, all its events taken).
  bool BeforePass();
  bool Finished() const { return next_ >= lines_.size() && !waiting_; }

 private:
  std::vector<ScriptLine> lines_;
  size_t next_ = 0;
  bool waiting_ = false;
  uint32_t waitUntil_ = 0;
};
