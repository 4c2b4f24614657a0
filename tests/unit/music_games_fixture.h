// Test helpers for the two musical games (the orchestra and the piano): their data on top of
// the common game data, and the real app loop on the headless backend with one game as its
// scene, on the virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_flags.h"
#include "game_fixture.h"
#include "platform/audio.h"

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
  media_test::WritePng((d.Root() / "gfx/piano/hitarea.png").string(), width, height,
                       [](int x, int y) {
                         return 0xFF000000u | 0x00806000u | static_cast<uint32_t>(MapKey(x, y));
                       });
}

inline void WritePianoData(const DataFolder& d) {
  Png(d, "gfx/piano/background.png", 800, 600, 0xFFF0E8D8);
  constexpr int kImageX[14] = {100, 145, 190, 240, 285, 330, 380, 425, 470, 510, 550, 580, 625, 665};
  constexpr int kLabelX[14] = {128, 173, 220, 267, 313, 360, 407, 453, 500, 546, 593, 640, 688, 732};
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

// Is this clip of the data folder playing now?
inline bool Playing(const std::string& path) {
  const plat::SoundId id = plat::SoundFind(path);
  return id >= 0 && plat::SoundIsPlaying(id);
}

// The app running one game (Probe, at scene `id`) in a data folder of its own; every other
// scene is a stub. `prepare` sets up the profile (named "Tester") before the game starts.
template <typename Probe>
class Run {
 public:
  Run(SceneId id, const std::function<void(CProfile&)>& prepare, bool debug = false,
      const std::function<void(const DataFolder&)>& changeData = {}) {
    game_test::WriteChinaData(data_);
    WriteOrchestraData(data_);
    WritePianoData(data_);
    if (changeData) changeData(data_);
    std::filesystem::create_directories(data_.Root() / "profiles");
    App::Setup setup;
    setup.options.headless = true;
    setup.options.fast = true;
    setup.options.window = true;
    setup.options.debug = debug;
    setup.options.seed = 7;
    setup.options.profiles = (data_.Root() / "profiles").string() + "/";
    setup.firstScene = [id] { return std::make_unique<game_test::StubScene>(0, id); };
    setup.scenes = [id](SceneId s) -> std::unique_ptr<CGameBase> {
      if (s == id) return std::make_unique<Probe>();
      return std::make_unique<game_test::StubScene>(s);
    };
    app_ = std::make_unique<App>(std::move(setup));
    EXPECT_TRUE(app_->Startup());
    CProfile& p = *app_->Profile();
    p.name = L"Tester";
    p.rounds = 8;
    if (prepare) prepare(p);
    app_->Pass();  // the first scene hands over to the game
  }
  ~Run() {
    if (app_) app_->Shutdown();
  }
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  CProfile& profile() { return *app_->Profile(); }
  const DataFolder& data() const { return data_; }
  Probe& game() {
    Probe* g = dynamic_cast<Probe*>(app_->Scene());
    EXPECT_NE(g, nullptr);
    return *g;
  }
  bool InGame() { return dynamic_cast<Probe*>(app_->Scene()) != nullptr; }
  uint32_t Now() const { return plat::Milliseconds(); }
  void Pass(int n = 1) {
    for (int i = 0; i < n; ++i) app_->Pass();
  }
  bool Until(const std::function<bool()>& done, int limit = 8000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      app_->Pass();
    }
    return done();
  }
  // A left click, handled in the last pass when this returns; the release follows.
  void Click(int x, int y) {
    Inject(plat::EventKind::MouseMove, x, y, 0);
    Inject(plat::EventKind::MouseDown, x, y, 0);
    Drain();
    Inject(plat::EventKind::MouseUp, x, y, 0);
  }
  void Key(int key) {
    Inject(plat::EventKind::KeyDown, 0, 0, key);
    Inject(plat::EventKind::KeyUp, 0, 0, key);
    Drain();
  }
  void Drain() {
    for (int i = 0; i < 50 && plat::PendingInjected() > 0; ++i) app_->Pass();
  }
  void ClickStart() { Click(10 + 65, 511 + 29); }
  void ClickHelp() { Click(760 + 15, 570 + 15); }
  void WaitForNextClick() { Pass(41); }
  // Start, then passes until the player's turn.
  void PlayToAnswer() {
    ClickStart();
    EXPECT_TRUE(Until([&] { return game().Phase() == GamePhase::PHASE_ANSWER; }));
  }
  // Passes until the next round is ready (after the feedback of the last one).
  void UntilReady() {
    EXPECT_TRUE(Until([&] { return game().Phase() == GamePhase::PHASE_READY; }));
  }

 private:
  static void Inject(plat::EventKind kind, int x, int y, int key) {
    plat::Event e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.key = key;
    e.buttons = key == 0 ? 1 : 0;
    plat::InjectEvent(e);
  }

  DataFolder data_{"music"};
  std::unique_ptr<App> app_;
};

}  // namespace music_test
