// Recording a session and playing it back: the seed, the clock sample of every pass, every
// event with its pass, and every dialog outcome. Playback feeds the same events at the same
// passes with the same clock, so it reproduces the same screens and the same files.
#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

class CRecorder {
 public:
  bool Open(const std::string& path, unsigned seed);
  void Pass(uint64_t pass, uint32_t ms, uint64_t counter);
  void EventTaken(uint64_t pass, const plat::Event& e);
  void Dialog(const std::string& kind, const std::string& value);
  void Close(uint64_t lastPass);

 private:
  std::ofstream out_;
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
  std::string error;                        // "line N: ..." when the file cannot be read
};

Recording ReadRecording(const std::string& text);
