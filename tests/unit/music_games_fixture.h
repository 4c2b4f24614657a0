// Test helpers for the two musical games (the orchestra and the piano): their data on top of
// the common game data, and the shared game harness set up for them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/frame_flags.h"
#include "game_fixture.h"
#include "platform/testing.h"

namespace music_test {

using game_test::Png;
using game_test::PositionFile;
using game_test::Wav;

// ---- the orchestra ----
constexpr int kPlayerW = 130, kPlayerH = 200;
constexpr uint32_t kOrchestraInstructionMs = 1200;
// Musician b's tune: every one a different length; musician 3's lasts 2.5 s.
constexpr uint32_t TuneMs(int b) { return 1000 + 500 * static_cast<uint32_t>(b); }
// Frame f (0 at rest) of musician b.
inline uint32_t PlayerColour(int b, int f) {
  return 0xFF000000u | (static_cast<uint32_t>(30 + 20 * b) << 16) |
         (static_cast<uint32_t>(40 + 50 * f) << 8) | 0x40u;
}

inline void WriteOrchestraData(const DataFolder& d) {
  Png(d, "gfx/orchestra/background.jpg", 800, 600, 0xFF702030);
  for (int b = 0; b < 9; ++b) {
    const std::string p = std::to_string(b + 1);
    for (int f = 0; f < 4; ++f)
      Png(d, "gfx/orchestra/" + p + static_cast<char>('a' + f) + ".png", kPlayerW, kPlayerH,
          PlayerColour(b, f));
    Wav(d, "sfx/orchestra/" + p + ".wav", TuneMs(b));
  }
  Wav(d, "speech/english/orchestra/instructionf.wav", kOrchestraInstructionMs);
  // One set per count, so the shuffle cannot change it: musicians 3 (2.5 s), 0, 1, ...
  std::vector<int> players = {3, 0, 1, 2, 4, 5, 6, 7, 8};
  for (int n = 3; n <= 9; ++n)
    PositionFile(d, "data/pos/orchestra/9pos/" + std::to_string(n) + "players.txt",
                 std::vector<int>(players.begin(), players.begin() + n));
}

// ---- the piano ----
constexpr uint32_t kNoteMs = 900, kPianoInstructionMs = 1300, kPianoBackwardsMs = 1700;
constexpr int kKeyH = 150;
constexpr uint32_t kLitColour = 0xFFFFC040;
// Borders of the keys in the fixture's key map: key k from x 105 + 46k to 105 + 46(k + 1),
// its area one pixel inside; rows 260 to 410. Everything else has blue 255.
constexpr int KeyLeft(int k) { return 105 + 46 * k; }
inline int MapKey(int x, int y) {
  if (y < 260 || y >= 410 || x < 105) return 255;
  const int k = (x - 105) / 46;
  if (k > 13) return 255;
  const int in = x - KeyLeft(k);
  return in >= 1 && in < 45 ? k : 255;
}
inline void WriteKeyMap(const DataFolder& d, int width, int height) {
  std::filesystem::create_directories(d.Root() / "gfx/piano");
  media_test::WritePng(
      (d.Root() / "gfx/piano/hitarea.png").string(), width, height,
      [](int x, int y) { return 0xFF000000u | 0x00806000u | static_cast<uint32_t>(MapKey(x, y)); });
}

inline void WritePianoData(const DataFolder& d) {
  Png(d, "gfx/piano/background.png", 800, 600, 0xFFF0E8D8);
  constexpr int kImageX[14] = {100, 145, 190, 240, 285, 330, 380,
                               425, 470, 510, 550, 580, 625, 665};
  constexpr int kLabelX[14] = {128, 173, 220, 267, 313, 360, 407,
                               453, 500, 546, 593, 640, 688, 732};
  for (int k = 0; k < 14; ++k) {
    const std::string two = (k < 10 ? "0" : "") + std::to_string(k);
    Png(d, "gfx/piano/key" + two + ".png", 2 * (kLabelX[k] - kImageX[k]), kKeyH, kLitColour);
    Wav(d, "sfx/piano/key" + two + ".wav", kNoteMs + static_cast<uint32_t>(k));
  }
  WriteKeyMap(d, 800, 600);
  Wav(d, "speech/english/piano/instructionf.wav", kPianoInstructionMs);
  Wav(d, "speech/english/piano/instructionr.wav", kPianoBackwardsMs);
  std::vector<int> keys = {5, 9, 4, 11, 6, 8, 7, 10};
  for (int n = 2; n <= 8; ++n)
    PositionFile(d, "data/pos/piano/12pos/" + std::to_string(n) + "keys.txt",
                 std::vector<int>(keys.begin(), keys.begin() + n));
}

// The app running one game (Probe, at scene `id`) on both musical games' data, 8 rounds a
// game; every other scene is a stub. `prepare` sets up the profile (named "Tester") before
// the game starts; `changeData` changes the data folder first.
template <typename Probe>
class Run : public game_test::GameHarness<Probe> {
 public:
  Run(SceneId id, const std::function<void(CProfile&)>& prepare, bool debug = false,
      const std::function<void(const DataFolder&)>& changeData = {})
      : game_test::GameHarness<Probe>({.scene = id,
                                       .data =
                                           [changeData](const DataFolder& d) {
                                             WriteOrchestraData(d);
                                             WritePianoData(d);
                                             if (changeData) changeData(d);
                                           },
                                       .prepare =
                                           [prepare](CProfile& p) {
                                             p.rounds = 8;
                                             if (prepare) prepare(p);
                                           },
                                       .debug = debug,
                                       .seed = 7,
                                       .untilLimit = 8000,
                                       .folderTag = "music"}) {}
};

}  // namespace music_test
