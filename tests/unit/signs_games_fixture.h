// Test helpers for the glyphs and the shop games: the real app loop on the headless backend and
// the virtual clock, starting straight in one game scene (opened up for inspection), with the
// lamps game's chrome, texts and common sounds plus the game's own small data; and the way from
// the splash through a new profile to the menu, on the program's own data.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "game_fixture.h"
#include "screens/login.h"
#include "screens/menu.h"
#include "screens/new_profile.h"
#include "screens_fixture.h"

namespace signs_test {

using Phase = GamePhase;

// The app with scene `id` made as `Probe`, in a data folder of its own. `writeData` adds the
// game's files; `prepare` sets up the profile (named "Tester") before the game starts.
template <typename Probe, SceneId id>
class SceneRun {
 public:
  SceneRun(const std::function<void(const DataFolder&)>& writeData,
           const std::function<void(CProfile&)>& prepare, bool debug = false) {
    game_test::WriteChinaData(data_);
    writeData(data_);
    std::filesystem::create_directories(data_.Root() / "profiles");
    App::Setup setup;
    setup.options.headless = true;
    setup.options.fast = true;
    setup.options.window = true;
    setup.options.debug = debug;
    setup.options.seed = 5;
    setup.options.profiles = (data_.Root() / "profiles").string() + "/";
    setup.firstScene = [] { return std::make_unique<game_test::StubScene>(0, id); };
    setup.scenes = [](SceneId s) -> std::unique_ptr<CGameBase> {
      if (s == id) return std::make_unique<Probe>();
      return std::make_unique<game_test::StubScene>(s);
    };
    app_ = std::make_unique<App>(std::move(setup));
    const bool started = app_->Startup();
    EXPECT_TRUE(started);
    if (!started) return;
    CProfile& p = *app_->Profile();
    p.name = L"Tester";
    if (prepare) prepare(p);
    app_->Pass();  // the first scene hands over to the game
  }
  ~SceneRun() {
    if (app_) app_->Shutdown();
  }
  SceneRun(const SceneRun&) = delete;
  SceneRun& operator=(const SceneRun&) = delete;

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
  bool Until(const std::function<bool()>& done, int limit = 6000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      app_->Pass();
    }
    return done();
  }
  // A left click handled within the pass that ends this call; the release follows. The click
  // debounce has run out first.
  void Click(int x, int y) {
    Pass(41);
    Inject(plat::EventKind::MouseMove, x, y);
    Inject(plat::EventKind::MouseDown, x, y);
    Drain();
    Inject(plat::EventKind::MouseUp, x, y);
  }
  void ClickOn(const CSprite& s) { Click(static_cast<int>(s.CentreX()), static_cast<int>(s.CentreY())); }
  void Key(int key) {
    KeyEvent(plat::EventKind::KeyDown, key);
    KeyEvent(plat::EventKind::KeyUp, key);
    Drain();
  }
  void Drain() {
    for (int i = 0; i < 50 && plat::PendingInjected() > 0; ++i) app_->Pass();
  }
  void ClickStart() { Click(10 + 65, 511 + 29); }
  // Start, then the whole presentation: the player's turn has begun.
  bool StartAndWatch() {
    ClickStart();
    return Until([&] { return game().Phase() == Phase::PHASE_ANSWER; });
  }
  // Waits for the next round to be ready.
  bool NextRound() {
    return Until([&] { return game().Phase() == Phase::PHASE_READY; });
  }

 private:
  static void Inject(plat::EventKind kind, int x, int y) {
    plat::Event e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.buttons = 1;
    plat::InjectEvent(e);
  }
  static void KeyEvent(plat::EventKind kind, int key) {
    plat::Event e;
    e.kind = kind;
    e.key = key;
    plat::InjectEvent(e);
  }

  DataFolder data_{"signs"};
  std::unique_ptr<App> app_;
};

// A profile at level `level` whose game `g` starts with `items` (stored one more), in the
// given direction.
inline std::function<void(CProfile&)> Entry(int g, const wchar_t* level, int items,
                                            int direction = 0) {
  return [=](CProfile& p) {
    p.startLevel = level;
    p.itemCount[static_cast<size_t>(g)] = items + 1;
    p.direction[static_cast<size_t>(g)] = direction;
    p.rounds = 8;
  };
}

}  // namespace signs_test

// ---- from the menu, on the program's own data ---------------------------------------------------

namespace signs_test {

// A new profile made and signed in, from the splash on: the menu of its first day, or null.
inline CMenu* SignInNewProfile(screens_test::Shell& sh, const std::string& name) {
  for (int i = 0; i < 1000 && !sh.As<CLogin>(); ++i) sh.Passes(1);
  CLogin* login = sh.As<CLogin>();
  if (!login) return nullptr;
  sh.ClickCentre(login->HotAreaSprite(CLogin::kNewProfile));
  CNewProfile* form = sh.As<CNewProfile>();
  if (!form) return nullptr;
  sh.Type(name);
  sh.ClickCentre(form->ButtonSprite(CNewProfile::kCreate));
  login = sh.As<CLogin>();
  if (!login) return nullptr;
  sh.ClickCentre(login->HotAreaSprite(CLogin::kSignIn));
  return sh.As<CMenu>();
}

// Plays game G as a player who always remembers: start each round, then click the item that
// `expected` names. Returns the rounds played; the game has ended when it returns.
template <typename G>
int PlayToTheEnd(screens_test::Shell& sh, const std::function<const CSprite&(const G&)>& expected) {
  int rounds = 0;
  for (int guard = 0; guard < 200000 && sh.As<G>(); ++guard) {
    G& game = *sh.As<G>();
    if (game.Phase() == Phase::PHASE_READY && game.Chrome()) {
      ++rounds;
      sh.ClickCentre(game.Chrome()->startButton);
    } else if (game.Phase() == Phase::PHASE_ANSWER) {
      sh.ClickCentre(expected(game));
    } else {
      sh.Passes(1);
    }
  }
  return rounds;
}

}  // namespace signs_test
