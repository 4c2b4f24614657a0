// Recording a session and playing it back: the seed, the clock sample of every pass, every
// event with its pass, and every dialog outcome. Playback feeds the same events at the same
// passes with the same clock, so it reproduces the same screens and the same files.
//
// A recording never holds a password: while a password box is on the screen, what is typed
// (text, and every key but Enter, Escape and Tab) is left out whatever has the keyboard focus,
// unless a box that is no password box has it; one line notes the pass of the first key of the
// entry, and nothing tells its length or rhythm. Playback then types nothing there, so a
// sign-in with a password does not succeed and the run differs from the recorded one from
// that pass on; the player says so. The file is readable by its owner only.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

class CRecorder {
 public:
  CRecorder() = default;
  ~CRecorder();
  CRecorder(const CRecorder&) = delete;
  CRecorder& operator=(const CRecorder&) = delete;

  bool Open(const std::string& path, unsigned seed);
  void Pass(uint64_t pass, uint32_t ms, uint64_t counter);
  // Notes the event taken in a pass; typing into a password box is left out (see above).
  void EventTaken(uint64_t pass, const plat::Event& e);
  void Dialog(const std::string& kind, const std::string& value);
  void Close(uint64_t lastPass);

 private:
  void Put(const std::string& line);
  void Flush();

  int fd_ = -1;
  std::string path_;
  std::string buffer_;
  bool failed_ = false;
  bool passwordEntry_ = false;  // a password entry's line is written, and its screen is up
};

struct Recording {
  unsigned seed = 0;
  struct PassSample {
    uint32_t ms = 0;
    uint64_t counter = 0;
  };
  std::vector<PassSample> passes;           // index = pass number
  std::map<uint64_t, plat::Event> events;   // pass -> the event taken in it
  std::vector<std::optional<bool>> answers; // yes/no answers in order
  std::vector<std::optional<std::string>> choices;  // folder choices in order (none: cancel)
  std::vector<uint64_t> leftOut;            // passes where typing near a password was left out
  std::string error;                        // "line N: ..." when the file cannot be read
};

Recording ReadRecording(const std::string& text);
