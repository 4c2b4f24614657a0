// Test helpers for the two games that speak their items (the windows and the letter blocks):
// their data on top of the common game data, and the shared game harness set up for them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "game_fixture.h"

namespace spoken_test {

using game_test::Png;
using game_test::Wav;

constexpr uint32_t kNumberMs = 300, kLetterMs = 350, kHouseInstructionMs = 1100,
                   kBlocksInstructionMs = 1300;
constexpr int kWindowFrames = 5;
// The window picture's frames: closed, opening, open; each its own colour.
inline uint32_t WindowFrameColour(int frame) {
  return 0xFF000000u | (static_cast<uint32_t>(40 + 40 * frame) << 8) | 0x200000u;
}

inline void WriteSpokenData(const DataFolder& d) {
  for (int digit = 0; digit <= 9; ++digit)
    Wav(d, "speech/english/numbers/" + std::to_string(digit) + ".wav", kNumberMs + digit);
  for (const char* letter : {"b", "g", "j", "k", "l", "m", "r", "t", "v"})
    Wav(d, std::string("speech/english/letters/") + letter + ".wav", kLetterMs);
  Wav(d, "speech/english/house/instructionf.wav", kHouseInstructionMs);
  Wav(d, "speech/english/house/instructionr.wav", kHouseInstructionMs + 200);
  Wav(d, "speech/english/blocks/instructionf.wav", kBlocksInstructionMs);
  Wav(d, "speech/english/blocks/instructionr.wav", kBlocksInstructionMs + 200);
  Png(d, "gfx/house/background.jpg", 800, 600, 0xFFE8D0B0);
  for (int f = 0; f < kWindowFrames; ++f)
    Png(d, "gfx/house/window" + std::to_string(f) + ".png", 74, 80, WindowFrameColour(f));
  Png(d, "gfx/blocks/background0.jpg", 800, 600, 0xFFF0E0C0);
  Png(d, "gfx/blocks/background1.jpg", 800, 600, 0xFFC0E0F0);
}

// The app running one game (Probe, at scene `id`) on the spoken games' data; every other
// scene is a stub. `prepare` sets up the profile (named "Tester") before the game starts.
template <typename Probe>
class Run : public game_test::GameHarness<Probe> {
 public:
  Run(SceneId id, const std::function<void(CProfile&)>& prepare,
      const std::function<void(const DataFolder&)>& changeData = {})
      : game_test::GameHarness<Probe>({.scene = id,
                                       .data =
                                           [changeData](const DataFolder& d) {
                                             WriteSpokenData(d);
                                             if (changeData) changeData(d);
                                           },
                                       .prepare = prepare,
                                       .seed = 5,
                                       .folderTag = "spoken"}) {}
};

}  // namespace spoken_test
