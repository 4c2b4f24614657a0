// The spoken introduction of a scene for the guided profile: a list of clips played once each,
// in list order, with one second between the end of one and the start of the next.
#pragma once

#include <cstdint>
#include <string>

#include "media/sound.h"

class CIntroSpeech {
 public:
  // The first clip may start one second after `now`.
  explicit CIntroSpeech(uint32_t now) : nextStart_(now + kPauseMs) {}

  // Opens the clips matching a wildcard pattern, in file-list order.
  void Open(const std::wstring& pattern) { clips_.OpenAll(pattern); }
  // Once per pass: starts the next clip when it is due and clips remain.
  void Step(uint32_t now);
  // Stops the clip that plays and closes the list; nothing plays afterwards.
  void Stop();

  const CSound& Clips() const { return clips_; }
  CSound& Clips() { return clips_; }
  uint32_t NextStart() const { return nextStart_; }

 private:
  static constexpr uint32_t kPauseMs = 1000;

  CSound clips_;
  uint32_t nextStart_;
};
