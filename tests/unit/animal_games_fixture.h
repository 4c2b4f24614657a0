// Test helpers for the fish and the animal games: the real app loop on the headless backend
// and the virtual clock, starting straight in one game scene (opened up for inspection), with
// the lamps game's chrome, texts and common sounds plus the game's own data.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "game_fixture.h"

namespace animal_test {


// The app with scene `id` made as `Probe`, in a data folder of its own. `prepare` sets up the
// profile (named "Tester") before the game starts.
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
    setup.options.seed = 7;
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
  // A left click handled within the pass that ends this call; the release follows.
  void Click(int x, int y) {
    Inject(plat::EventKind::MouseMove, x, y);
    Inject(plat::EventKind::MouseDown, x, y);
    Drain();
    Inject(plat::EventKind::MouseUp, x, y);
  }
  void Drain() {
    for (int i = 0; i < 50 && plat::PendingInjected() > 0; ++i) app_->Pass();
  }
  void ClickStart() { Click(10 + 65, 511 + 29); }
  void WaitForNextClick() { Pass(41); }
  // Start, then the whole presentation: the player's turn has begun.
  bool StartAndWatch() {
    ClickStart();
    return Until([&] { return game().Phase() == GamePhase::PHASE_ANSWER; });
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

  DataFolder data_{"animals"};
  std::unique_ptr<App> app_;
};

}  // namespace animal_test
