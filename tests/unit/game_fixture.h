// Test helpers for the games: a data folder with small pictures, sounds of known lengths,
// texts and position files (the lamps game's, with the chrome every game shows), and the real
// app loop on the headless backend and the virtual clock starting straight in any one game
// scene, opened up for inspection, with stubs elsewhere. Each game's test adds its own files.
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
#include "game/game_base.h"
#include "game/intro_speech.h"
#include "games/china.h"
#include "media_fixtures.h"
#include "tool_tip_check.h"
#include "platform/audio.h"
#include "profile/profile.h"

namespace game_test {

// Lengths of the fixture's sounds, in ms: all different, so a deadline tells which one played.
constexpr uint32_t kClickMs = 100, kLampMs = 200, kCorrectMs = 150, kWrongMs = 400,
                   kYourTurnMs = 600, kInstructionForwardsMs = 1500,
                   kInstructionBackwardsMs = 2500;
constexpr int kLampWidth = 100, kLampHeight = 140;
constexpr int kRoundLightWidth = 12;
// Colours of the round light frames (still to come, current, solved, failed).
constexpr uint32_t kLightColours[4] = {0xFF2040C0, 0xFFE0C020, 0xFF20A040, 0xFFC03030};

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
  for (int i = 0; i < 4; ++i)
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

// Is this clip of the data folder playing now?
inline bool Playing(const std::string& path) {
  const plat::SoundId id = plat::SoundFind(path);
  return id >= 0 && plat::SoundIsPlaying(id);
}

// A game with the state of its round cycle open to its test: the counters of the level
// rules, the phase's deadlines and what the debug line shows, which the program itself never
// asks a game for.
template <typename Game>
class Open : public Game {
 public:
  int RoundCount() const { return this->roundCount; }
  unsigned Visible() const { return this->visible; }
  int Successes() const { return this->successes; }
  int Failures() const { return this->failures; }
  int SuccessesNeeded() const { return this->successesNeeded; }
  int SpokenDirection() const { return this->spokenDirection; }
  using Game::PhaseDeadline;
  uint32_t AnswerDeadline() const { return this->answerDeadline; }
  bool InfoShown() const { return this->infoShown != 0; }
};

// The lamps game with its insides open to the tests.
class ChinaProbe : public Open<CChina> {
 public:
  using CGameBase::Day;
  using CGameBase::LoadPositionSets;
  using CGameBase::Sounds;
  using CGameBase::direction;
  using CGameBase::failures;
  using CGameBase::items;
  using CSceneBase::SwitchTo;
  using CGameBase::round;
  using CGameBase::successes;
  using CGameBase::successesNeeded;
};

// A scene that stays (the menu, and the first scene, which leads on to `next` once).
class StubScene : public CSceneBase {
 public:
  explicit StubScene(SceneId id, SceneId next = SCENE_STAY) : CSceneBase(id), next_(next) {}
  void Draw() override {}

 protected:
  void Load() override {}
  void Step() override { SwitchTo(std::exchange(next_, SCENE_STAY)); }

 private:
  SceneId next_;
};

// How a GameHarness starts its game.
struct HarnessSetup {
  SceneId scene = 1;  // the game's scene; every other scene is a stub
  // The game's own files, written over the lamps game's data (chrome, texts, common sounds).
  std::function<void(const DataFolder&)> data = {};
  // Sets up the profile (named "Tester") before the game starts.
  std::function<void(CProfile&)> prepare = {};
  bool debug = false;
  unsigned seed = 11;
  int untilLimit = 6000;            // the passes Until allows when the test names none
  bool clickAfterDebounce = false;  // every Click first lets the click debounce run out
  std::string folderTag = "game";
};

// The real app on the headless backend and the virtual clock, in a data folder of its own,
// starting straight in one game scene made as `Probe` (the game opened up for inspection).
template <typename Probe>
class GameHarness {
 public:
  explicit GameHarness(const HarnessSetup& setup)
      : data_(setup.folderTag), untilLimit_(setup.untilLimit),
        clickAfterDebounce_(setup.clickAfterDebounce) {
    WriteChinaData(data_);
    if (setup.data) setup.data(data_);
    std::filesystem::create_directories(data_.Root() / "profiles");
    App::Setup app;
    app.options.headless = true;
    app.options.fast = true;
    app.options.window = true;
    app.options.debug = setup.debug;
    app.options.seed = setup.seed;
    app.options.profiles = (data_.Root() / "profiles").string() + "/";
    const SceneId id = setup.scene;
    app.firstScene = [id] { return std::make_unique<StubScene>(0, id); };
    app.scenes = [id](SceneId s) -> std::unique_ptr<CSceneBase> {
      if (s == id) return std::make_unique<Probe>();
      return std::make_unique<StubScene>(s);
    };
    app_ = std::make_unique<App>(std::move(app));
    const bool started = app_->Startup();
    EXPECT_TRUE(started);
    if (!started) return;
    CProfile& p = *app_->Profile();
    p.name = L"Tester";
    if (setup.prepare) setup.prepare(p);
    app_->Pass();  // the first scene hands over to the game
  }
  ~GameHarness() {
    if (app_) app_->Shutdown();
  }
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  App& app() { return *app_; }
  CProfile& profile() { return *app_->Profile(); }
  const DataFolder& data() const { return data_; }
  // The game, or null when another scene is current.
  Probe* current() { return dynamic_cast<Probe*>(app_->Scene()); }
  Probe& game() {
    Probe* g = current();
    EXPECT_NE(g, nullptr);
    return *g;
  }
  bool InGame() { return current() != nullptr; }
  uint32_t Now() const { return plat::Milliseconds(); }

  void Pass(int n = 1) {
    for (int i = 0; i < n; ++i) app_->Pass();
  }
  // Passes until the condition holds (true) or the limit is reached (false); without a
  // limit, the setup's.
  bool Until(const std::function<bool()>& done, int limit = 0) {
    if (limit == 0) limit = untilLimit_;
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
    if (clickAfterDebounce_) WaitForNextClick();
    Inject(plat::EventKind::MouseMove, x, y);
    Inject(plat::EventKind::MouseDown, x, y);
    Drain();
    Inject(plat::EventKind::MouseUp, x, y);
  }
  void ClickOn(const CSprite& s) {
    Click(static_cast<int>(s.CentreX()), static_cast<int>(s.CentreY()));
  }
  void Move(int x, int y) {
    Inject(plat::EventKind::MouseMove, x, y);
    Drain();
  }
  // Press and release, and whatever pointer moves the key caused.
  void Key(plat::Key key) {
    KeyEvent(plat::EventKind::KeyDown, key);
    KeyEvent(plat::EventKind::KeyUp, key);
    Drain();
  }
  void KeyDown(plat::Key key) {
    KeyEvent(plat::EventKind::KeyDown, key);
    Drain();
  }
  void KeyUp(plat::Key key) {
    KeyEvent(plat::EventKind::KeyUp, key);
    Drain();
  }
  // Passes until every queued event has been taken.
  void Drain() {
    for (int i = 0; i < 50 && plat::PendingInjected() > 0; ++i) app_->Pass();
  }
  void ClickStart() { Click(10 + 65, 511 + 29); }
  void ClickHelp() { Click(760 + 15, 570 + 15); }
  // Lets the click debounce run out.
  void WaitForNextClick() { Pass(41); }
  // Start, then the whole presentation: the player's turn has begun.
  bool StartAndWatch() {
    ClickStart();
    return Until([&] { return game().Phase() == GamePhase::PHASE_ANSWER; });
  }
  void PlayToAnswer() { EXPECT_TRUE(StartAndWatch()); }
  // Passes until the next round is ready (after the feedback of the last one).
  bool NextRound() {
    return Until([&] { return game().Phase() == GamePhase::PHASE_READY; });
  }
  void UntilReady() { EXPECT_TRUE(NextRound()); }

 private:
  static void KeyEvent(plat::EventKind kind, plat::Key key) {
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

  DataFolder data_;
  std::unique_ptr<App> app_;
  int untilLimit_;
  bool clickAfterDebounce_;
};

// The app with the lamps game as scene 1. `prepare` sets up the profile before the game
// starts; `changeData` changes the data folder first.
class GameRun : public GameHarness<ChinaProbe> {
 public:
  explicit GameRun(const std::function<void(CProfile&)>& prepare = {}, bool debug = false,
                   const std::function<void(const DataFolder&)>& changeData = {})
      : GameHarness({.scene = 1, .data = changeData, .prepare = prepare, .debug = debug}) {}

  // The lamps game, or null when another scene is current.
  ChinaProbe* china() { return current(); }
  // The centre of lamp k's hit box, where a player clicks it.
  void ClickLamp(int k) {
    const CSprite& lamp = game().Lamp(k);
    Click(static_cast<int>(lamp.x) + 5 + 47, static_cast<int>(lamp.y) + 25 + 55);
  }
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
