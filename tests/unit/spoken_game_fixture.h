// Test helpers for the two games that speak their items (the windows and the letter blocks):
// their data on top of the common game data, and the real app loop on the headless backend
// with one game as its scene.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game_fixture.h"
#include "platform/audio.h"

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
  Run(SceneId id, const std::function<void(CProfile&)>& prepare,
      const std::function<void(const DataFolder&)>& changeData = {}) {
    game_test::WriteChinaData(data_);
    WriteSpokenData(data_);
    if (changeData) changeData(data_);
    std::filesystem::create_directories(data_.Root() / "profiles");
    App::Setup setup;
    setup.options.headless = true;
    setup.options.fast = true;
    setup.options.window = true;
    setup.options.seed = 5;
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
    if (prepare) prepare(p);
    app_->Pass();  // the first scene hands over to the game
  }
  ~Run() {
    if (app_) app_->Shutdown();
  }
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  App& app() { return *app_; }
  CProfile& profile() { return *app_->Profile(); }
  Probe* current() { return dynamic_cast<Probe*>(app_->Scene()); }
  Probe& game() {
    Probe* g = current();
    EXPECT_NE(g, nullptr);
    return *g;
  }
  uint32_t Now() const { return plat::Milliseconds(); }
  void Pass(int n = 1) {
    for (int i = 0; i < n; ++i) app_->Pass();
  }
  bool Until(const std::function<bool()>& done, int limit = 6000) {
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
  void WaitForNextClick() { Pass(41); }
  // Start, then passes until the player's turn.
  void PlayToAnswer() {
    ClickStart();
    EXPECT_TRUE(Until([&] { return game().Phase() == GamePhase::PHASE_ANSWER; }));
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

  DataFolder data_{"spoken"};
  std::unique_ptr<App> app_;
};

}  // namespace spoken_test
