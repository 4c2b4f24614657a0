// Test helpers for the games: a data folder with small pictures, sounds of known lengths,
// texts and position files, and the real app loop on the headless backend and the virtual
// clock, with the lamps game as scene 1 (opened up for inspection) and stubs elsewhere.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "data_folder.h"
#include "game/intro_speech.h"
#include "games/china.h"
#include "media_fixtures.h"
#include "profile/profile.h"

namespace game_test {

// Lengths of the fixture's sounds, in ms: all different, so a deadline tells which one played.
constexpr uint32_t kClickMs = 100, kLampMs = 200, kCorrectMs = 150, kWrongMs = 400,
                   kYourTurnMs = 600, kInstructionForwardsMs = 1500,
                   kInstructionBackwardsMs = 2500;
constexpr int kLampWidth = 100, kLampHeight = 140;
constexpr int kRoundLightWidth = 12;
// Colours of the round light frames (still to come, current, done).
constexpr uint32_t kLightColours[3] = {0xFF2040C0, 0xFFE0C020, 0xFF20A040};

// Lamp k, dark and lit.
inline uint32_t LampColour(int k, bool lit) {
  const uint32_t base = 0xFF000000u | (static_cast<uint32_t>(20 + k * 25) << 16) | 0x3000u;
  return lit ? base | 0xC0u : base;
}

inline void Png(const DataFolder& d, const std::string& rel, int w, int h, uint32_t argb) {
  std::filesystem::create_directories((d.Root() / rel).parent_path());
  media_test::WriteSolidPng((d.Root() / rel).string(), w, h, argb);
}

inline void Wav(const DataFolder& d, const std::string& rel, uint32_t ms) {
  std::filesystem::create_directories((d.Root() / rel).parent_path());
  media_test::WriteWav((d.Root() / rel).string(), ms);
}

// One place per line; each file holds a single set, so the shuffle cannot change the places.
inline void PositionFile(const DataFolder& d, const std::string& rel, std::vector<int> places) {
  std::vector<std::string> lines;
  for (int p : places) lines.push_back(std::to_string(p));
  d.WriteLines(rel, lines);
}

// Everything the lamps game reads, and the texts the chrome shows.
inline void WriteChinaData(const DataFolder& d) {
  std::vector<std::string> texts(102);
  for (size_t i = 0; i < texts.size(); ++i) texts[i] = "Text " + std::to_string(i);
  texts[0] = "Quillmere";
  texts[46] = "Your points";
  texts[47] = "The rounds";
  texts[48] = "The direction";
  texts[49] = "Help";
  texts[52] = "Guide";
  texts[89] = "Stop the game?";
  d.WriteLines("data/lang/english.txt", texts);

  Png(d, "gfx/china/background.png", 800, 600, 0xFF303848);
  for (int k = 0; k < CChina::kLamps; ++k) {
    const std::string stem = "gfx/china/lamp0" + std::to_string(k);
    Png(d, stem + "a.png", kLampWidth, kLampHeight, LampColour(k, false));
    Png(d, stem + "b.png", kLampWidth, kLampHeight, LampColour(k, true));
  }
  for (int k = 0; k < CChina::kProps; ++k)
    Png(d, "gfx/china/prop0" + std::to_string(k) + ".png", 100 + 10 * k, 90, 0xFF806040);
  Png(d, "gfx/china/line.png", 4, 200, 0xFF101010);
  for (int i = 0; i < 3; ++i)
    Png(d, "gfx/interface/roundled" + std::to_string(i) + ".png", kRoundLightWidth, 12,
        kLightColours[i]);
  Png(d, "gfx/interface/fwdir.png", 38, 20, 0xFF2060C0);
  Png(d, "gfx/interface/bwdir.png", 38, 20, 0xFF8030A0);
  Png(d, "gfx/interface/scorestone.png", 76, 28, 0xFFE8E0D0);
  Png(d, "gfx/interface/showcorrect0.png", 110, 110, 0x80FFD000);
  Png(d, "gfx/interface/showcorrect1.png", 110, 110, 0x80FFE060);
  Png(d, "gfx/buttons/startbutton0.png", 130, 58, 0xFF208040);
  Png(d, "gfx/buttons/startbutton1.png", 130, 58, 0xFF40B060);
  Png(d, "gfx/buttons/stop.png", 60, 60, 0xFFC0C0C0);
  Png(d, "gfx/buttons/helpsmall.png", 30, 30, 0xFF2040A0);

  Wav(d, "sfx/click.wav", kClickMs);
  Wav(d, "sfx/china/lamp.wav", kLampMs);
  Wav(d, "sfx/correct.wav", kCorrectMs);
  Wav(d, "sfx/wrong.wav", kWrongMs);
  Wav(d, "speech/english/state/yourturn.wav", kYourTurnMs);
  Wav(d, "speech/english/china/instructionf.wav", kInstructionForwardsMs);
  Wav(d, "speech/english/china/instructionr.wav", kInstructionBackwardsMs);
  Wav(d, "speech/english/rewards/reward1.wav", 300);
  Wav(d, "speech/english/rewards/reward2.wav", 700);
  Wav(d, "speech/english/wrong/wrong1.wav", 350);
  Wav(d, "speech/english/wrong/wrong2.wav", 650);
  std::filesystem::create_directories(d.Root() / "sfx/end");
  std::filesystem::create_directories(d.Root() / "sfx/intro");
  media_test::WriteSilentMp3((d.Root() / "sfx/end/tune1.mp3").string(), 20);
  media_test::WriteSilentMp3((d.Root() / "sfx/intro/china.mp3").string(), 10);

  PositionFile(d, "data/pos/china/4pos/2lamps.txt", {1, 3});
  PositionFile(d, "data/pos/china/4pos/3lamps.txt", {0, 2, 3});
  PositionFile(d, "data/pos/china/4pos/4lamps.txt", {3, 2, 1, 0});
  PositionFile(d, "data/pos/china/8pos/5lamps.txt", {4, 0, 5, 1, 6});
  PositionFile(d, "data/pos/china/8pos/6lamps.txt", {0, 1, 2, 3, 4, 5});
  PositionFile(d, "data/pos/china/8pos/7lamps.txt", {0, 1, 2, 3, 4, 5, 6});
  PositionFile(d, "data/pos/china/8pos/8lamps.txt", {7, 6, 5, 4, 3, 2, 1, 0});
}

// The lamps game with its insides open to the tests.
class ChinaProbe : public CChina {
 public:
  using CGameBase::Day;
  using CGameBase::LoadPositionSets;
  using CGameBase::Sounds;
  using CGameBase::direction;
  using CGameBase::failures;
  using CGameBase::items;
  using CGameBase::nextSceneId;
  using CGameBase::round;
  using CGameBase::successes;
  using CGameBase::successesNeeded;
};

// A scene that stays (the menu, and the first scene, which leads on to `next` once).
class StubScene : public CGameBase {
 public:
  explicit StubScene(SceneId id, SceneId next = SCENE_STAY) : next_(next) { sceneId = id; }
  SceneId Update() override {
    const SceneId n = next_;
    next_ = SCENE_STAY;
    return n;
  }
  int Draw() override { return 1; }

 private:
  SceneId next_;
};

// The app with the lamps game, in a data folder of its own. `prepare` sets up the profile
// (named "Tester" by default) before the game starts.
class GameRun {
 public:
  explicit GameRun(const std::function<void(CProfile&)>& prepare = {}, bool debug = false,
                   const std::function<void(const DataFolder&)>& changeData = {}) {
    WriteChinaData(data_);
    if (changeData) changeData(data_);
    std::filesystem::create_directories(data_.Root() / "profiles");
    App::Setup setup;
    setup.options.headless = true;
    setup.options.fast = true;
    setup.options.window = true;
    setup.options.debug = debug;
    setup.options.seed = 11;
    setup.options.profiles = (data_.Root() / "profiles").string() + "/";
    setup.firstScene = [] { return std::make_unique<StubScene>(0, 1); };
    setup.scenes = [](SceneId id) -> std::unique_ptr<CGameBase> {
      if (id == 1) return std::make_unique<ChinaProbe>();
      return std::make_unique<StubScene>(id);
    };
    app_ = std::make_unique<App>(std::move(setup));
    started_ = app_->Startup();
    EXPECT_TRUE(started_);
    if (!started_) return;
    CProfile& p = *app_->Profile();
    p.name = L"Tester";
    if (prepare) prepare(p);
    app_->Pass();  // the first scene hands over to the lamps game
  }
  ~GameRun() {
    if (app_) app_->Shutdown();
  }
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  App& app() { return *app_; }
  CProfile& profile() { return *app_->Profile(); }
  const DataFolder& data() const { return data_; }
  // The lamps game, or null when another scene is current.
  ChinaProbe* china() { return dynamic_cast<ChinaProbe*>(app_->Scene()); }
  ChinaProbe& game() {
    ChinaProbe* c = china();
    EXPECT_NE(c, nullptr);
    return *c;
  }
  uint32_t Now() const { return plat::Milliseconds(); }

  void Pass(int n = 1) {
    for (int i = 0; i < n; ++i) app_->Pass();
  }
  // Passes until the condition holds (true) or the limit is reached (false).
  bool Until(const std::function<bool()>& done, int limit = 6000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      app_->Pass();
    }
    return done();
  }
  // A left click: the pointer moves there and the button goes down; the click has been
  // handled in the last pass when this returns (Now() is its time). The release follows
  // in the next pass.
  void Click(int x, int y) {
    Inject(plat::EventKind::MouseMove, x, y);
    Inject(plat::EventKind::MouseDown, x, y);
    Drain();
    Inject(plat::EventKind::MouseUp, x, y);
  }
  void Move(int x, int y) {
    Inject(plat::EventKind::MouseMove, x, y);
    Drain();
  }
  // Press and release, and whatever pointer moves the key caused.
  void Key(int key) {
    KeyEvent(plat::EventKind::KeyDown, key);
    KeyEvent(plat::EventKind::KeyUp, key);
    Drain();
  }
  void KeyDown(int key) {
    KeyEvent(plat::EventKind::KeyDown, key);
    Drain();
  }
  void KeyUp(int key) {
    KeyEvent(plat::EventKind::KeyUp, key);
    Drain();
  }
  // Passes until every queued event has been taken.
  void Drain() {
    for (int i = 0; i < 50 && plat::PendingInjected() > 0; ++i) app_->Pass();
  }
  // The centre of lamp k's hit box, where a player clicks it.
  void ClickLamp(int k) {
    const CSprite& lamp = game().Lamp(k);
    Click(static_cast<int>(lamp.x) + 5 + 47, static_cast<int>(lamp.y) + 25 + 55);
  }
  void ClickStart() { Click(10 + 65, 511 + 29); }
  // Lets the click debounce run out.
  void WaitForNextClick() { Pass(41); }

 private:
  static void KeyEvent(plat::EventKind kind, int key) {
    plat::Event e;
    e.kind = kind;
    e.key = key;
    plat::InjectEvent(e);
  }
  static void Inject(plat::EventKind kind, int x, int y) {
    plat::Event e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.buttons = 1;
    plat::InjectEvent(e);
  }

  DataFolder data_{"game"};
  std::unique_ptr<App> app_;
  bool started_ = false;
};

// A level "1".."3" profile whose lamps game starts with `items` lamps (stored one more).
inline std::function<void(CProfile&)> Level(const wchar_t* level, int items, int rounds = 8) {
  return [level, items, rounds](CProfile& p) {
    p.startLevel = level;
    p.itemCount[1] = items + 1;
    p.rounds = rounds;
  };
}

}  // namespace game_test
