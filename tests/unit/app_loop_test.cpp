// The frame's main loop, switching, routing and pacing, on the headless backend with the
// virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "game/frame_flags.h"
#include "game/game_base.h"
#include "game/keyboard_group.h"
#include "media/canvas.h"
#include "media/dialogs.h"
#include "media/frame_timer.h"
#include "media/random.h"
#include "media/sound.h"
#include "media/sprite.h"
#include "media_fixtures.h"
#include "platform/audio.h"
#include "platform/testing.h"
#include "profile/profile.h"

namespace {

std::vector<std::string> gLog;

// A scene that logs what the frame does with it and returns a scripted result.
class ProbeScene : public CSceneBase {
 public:
  explicit ProbeScene(SceneId id, std::vector<SceneId> results = {})
      : CSceneBase(id), results_(std::move(results)) {
    gLog.push_back("new " + std::to_string(id));
  }
  ~ProbeScene() override { gLog.push_back("delete " + std::to_string(Id())); }
  void Draw() override { gLog.push_back("draw " + std::to_string(Id())); }

 protected:
  void Load() override { gLog.push_back("init " + std::to_string(Id())); }
  void Step() override {
    gLog.push_back("update " + std::to_string(Id()));
    SwitchTo(calls_ < results_.size() ? results_[calls_++] : SCENE_STAY);
  }
  void PointerPressed(int x, int y) override {
    gLog.push_back("down " + std::to_string(x) + "," + std::to_string(y));
  }
  void KeyPressed(plat::Key key) override {
    gLog.push_back("key " + std::to_string(plat::KeyNumber(key)));
  }

 private:
  std::vector<SceneId> results_;
  size_t calls_ = 0;
};

struct Harness {
  explicit Harness(std::vector<SceneId> firstResults, SceneFactory scenes = nullptr) {
    gLog.clear();
    App::Setup setup;
    setup.options.headless = true;
    setup.options.fast = true;
    setup.options.window = true;
    setup.options.seed = 1;
    setup.options.profiles = ::testing::TempDir() + "/qm_app_profiles/";
    setup.firstScene = [firstResults] {
      return std::make_unique<ProbeScene>(100, firstResults);
    };
    setup.scenes = scenes ? scenes : [](SceneId id) -> std::unique_ptr<CSceneBase> {
      return std::make_unique<ProbeScene>(id);
    };
    app = std::make_unique<App>(std::move(setup));
    EXPECT_TRUE(app->Startup());
    gLog.clear();
  }
  ~Harness() { app->Shutdown(); }
  std::unique_ptr<App> app;
};

TEST(MainLoop, StayDrawsEveryPass) {
  Harness h({});
  EXPECT_TRUE(h.app->Pass());
  EXPECT_TRUE(h.app->Pass());
  EXPECT_EQ(gLog, (std::vector<std::string>{"update 100", "draw 100", "update 100", "draw 100"}));
}

TEST(MainLoop, ASceneThatReturns20IsDestroyedAndTheLoopEndsWithoutDraw) {
  Harness h({20});
  EXPECT_FALSE(h.app->Pass());
  EXPECT_EQ(gLog, (std::vector<std::string>{"update 100", "delete 100"}));
  EXPECT_EQ(h.app->Scene(), nullptr);
  EXPECT_FALSE(h.app->Pass());  // nothing runs any more
  EXPECT_EQ(gLog.size(), 2u);
  EXPECT_EQ(h.app->Shutdown(), 0);
}

TEST(MainLoop, NegativeIdsEndTheProgramToo) {
  Harness h({-1});
  EXPECT_FALSE(h.app->Pass());
  EXPECT_EQ(gLog.back(), "delete 100");
}

TEST(MainLoop, SwitchingDestroysFirstThenConstructsAndInitsWithoutDraw) {
  Harness h({5});
  EXPECT_TRUE(h.app->Pass());
  EXPECT_EQ(gLog, (std::vector<std::string>{"update 100", "delete 100", "new 5", "init 5"}));
  gLog.clear();
  EXPECT_TRUE(h.app->Pass());
  EXPECT_EQ(gLog, (std::vector<std::string>{"update 5", "draw 5"}));
}

TEST(MainLoop, ReturningItsOwnIdRestartsTheScene) {
  std::vector<SceneId> results = {3, 3};
  int made = 0;
  Harness h({3}, [&](SceneId id) -> std::unique_ptr<CSceneBase> {
    ++made;
    return std::make_unique<ProbeScene>(id, made == 1 ? std::vector<SceneId>{3}
                                                      : std::vector<SceneId>{});
  });
  h.app->Pass();  // 100 -> 3
  h.app->Pass();  // 3 returns 3: a fresh 3
  EXPECT_EQ(made, 2);
  EXPECT_EQ(gLog[gLog.size() - 3], "delete 3");
  EXPECT_EQ(gLog.back(), "init 3");
}

TEST(MainLoop, AQuitEndsTheLoopWithoutAnotherUpdateAndShutdownDestroysTheScene) {
  Harness h({});
  h.app->Pass();
  gLog.clear();
  plat::PostQuit(0);
  EXPECT_FALSE(h.app->Pass());
  EXPECT_TRUE(gLog.empty());
  EXPECT_EQ(h.app->Shutdown(), 0);
  EXPECT_EQ(gLog, (std::vector<std::string>{"delete 100"}));
}

// SIGTERM and SIGINT end the loop as a closed window does, ahead of what a script has queued,
// with exit code 0 (tests/e2e/signals.sh sends them to the built program).
TEST(MainLoop, ASignalToEndIsTakenAsAQuit) {
  for (int signal : {SIGTERM, SIGINT}) {
    Harness h({});
    h.app->Pass();
    plat::Event key;
    key.kind = plat::EventKind::KeyDown;
    key.key = plat::Key::Space;
    plat::InjectEvent(key);
    gLog.clear();
    std::raise(signal);
    EXPECT_FALSE(h.app->Pass()) << signal;
    EXPECT_TRUE(gLog.empty()) << "the waiting key was not taken";
    EXPECT_EQ(h.app->Shutdown(), 0);
    EXPECT_EQ(gLog, (std::vector<std::string>{"delete 100"}));
  }
}

// The run's locales are set at the start and the ones before put back at the end; the profile
// folder named on the command line is forgotten, so a later start in the same process does not
// inherit it.
TEST(MainLoop, TheEndPutsBackTheLocalesAndForgetsTheProfileFolder) {
  const auto locale = [](int category) { return std::string(std::setlocale(category, nullptr)); };
  std::setlocale(LC_CTYPE, "C");
  std::setlocale(LC_TIME, "C");
  const std::wstring folder = plat::FromUtf8(::testing::TempDir() + "/qm_app_profiles/");
  {
    Harness h({});
    EXPECT_NE(locale(LC_CTYPE), "C") << "character classification follows the language";
    EXPECT_EQ(CProfile().profileFolder, folder);
    EXPECT_EQ(h.app->Shutdown(), 0);
    EXPECT_EQ(locale(LC_CTYPE), "C");
    EXPECT_EQ(locale(LC_TIME), "C");
    EXPECT_NE(CProfile().profileFolder, folder);
  }
  EXPECT_EQ(locale(LC_CTYPE), "C");
}

TEST(Routing, MouseOnTheBackdropReachesNoSceneButKeysDo) {
  Harness h({});
  plat::Event e;
  e.kind = plat::EventKind::MouseDown;
  e.buttons = 1;
  e.x = 5;
  e.y = 7;
  e.onPicture = false;
  h.app->Dispatch(e);
  EXPECT_TRUE(gLog.empty());
  e.onPicture = true;
  e.buttons = 2;  // the right button acts as the left one
  h.app->Dispatch(e);
  e.kind = plat::EventKind::KeyDown;
  e.key = plat::Key::Escape;
  e.onPicture = false;
  h.app->Dispatch(e);
  EXPECT_EQ(gLog, (std::vector<std::string>{"down 5,7", "key 27"}));
}

TEST(Routing, OneEventPerPassIsTakenBeforeUpdate) {
  Harness h({});
  plat::Event k;
  k.kind = plat::EventKind::KeyDown;
  k.key = plat::Key::Space;
  plat::InjectEvent(k);
  plat::InjectEvent(k);
  h.app->Pass();
  EXPECT_EQ(gLog, (std::vector<std::string>{"key 32", "update 100", "draw 100"}));
  EXPECT_EQ(plat::PendingInjected(), 1u);
}

// Pointer moves that wait one after another are taken as one, to the last place: a click
// after a thousand moves (two seconds of a 500 Hz mouse) is handled in the second pass, not
// the thousand-and-first. Keys and presses between moves keep their order.
TEST(Routing, WaitingPointerMovesAreTakenAsOneSoAClickIsNotDelayed) {
  Harness h({});
  plat::Event e;
  e.kind = plat::EventKind::MouseMove;
  for (int i = 0; i < 1000; ++i) {
    e.x = i % 800;
    e.y = i % 600;
    plat::InjectEvent(e);
  }
  e.kind = plat::EventKind::MouseDown;
  e.buttons = 1;
  e.x = 400;
  e.y = 300;
  plat::InjectEvent(e);
  e.kind = plat::EventKind::MouseMove;
  e.x = 10;
  plat::InjectEvent(e);
  e.kind = plat::EventKind::KeyDown;
  e.key = plat::Key::Space;
  plat::InjectEvent(e);
  e.kind = plat::EventKind::MouseMove;
  e.x = 20;
  plat::InjectEvent(e);

  h.app->Pass();  // the thousand moves, as one
  int x = 0, y = 0;
  plat::PointerPosition(x, y);
  EXPECT_EQ(x, 999 % 800);
  EXPECT_EQ(y, 999 % 600);
  EXPECT_EQ(plat::PendingInjected(), 4u);
  h.app->Pass();
  EXPECT_NE(std::find(gLog.begin(), gLog.end(), "down 400,300"), gLog.end());
  h.app->Pass();  // a lone move between a press and a key stays one move
  plat::PointerPosition(x, y);
  EXPECT_EQ(x, 10);
  h.app->Pass();
  EXPECT_EQ(gLog.back(), "draw 100");
  EXPECT_NE(std::find(gLog.begin(), gLog.end(), "key 32"), gLog.end());
  EXPECT_EQ(plat::PendingInjected(), 1u);
}

TEST(Pacing, SleepIsTheRestOfTenMillisecondsOrOne) {
  struct Case {
    float seconds;
    uint32_t sleep;
  } cases[] = {{0.012f, 1}, {0.003f, 7}, {0.0, 10}, {0.0099f, 0}, {0.010f, 1}, {0.0037f, 6}};
  for (const auto& c : cases) EXPECT_EQ(PacingSleepMs(c.seconds), c.sleep) << c.seconds;
}

// A loop whose passes work 0.3 ms and whose sleeps last what they ask for plus 0.05 ms (as
// sleeps do here), on a clock the test moves: pacing keeps it near 100 passes a second.
TEST(Pacing, ALoopOfShortPassesRunsAboutOneHundredPassesASecond) {
  plat::Config config;
  config.headless = true;
  config.clock = plat::ClockMode::Played;
  ASSERT_TRUE(plat::Init(config));
  uint64_t us = 0;
  const auto advance = [&](uint64_t by) {
    us += by;
    plat::ForceClock(static_cast<uint32_t>(us / 1000), us);
  };
  CFrameTimer timer(true);
  timer.Reset();
  timer.Start();
  int passes = 0;
  std::vector<uint32_t> sleeps;
  while (us < 2'000'000) {
    advance(300);
    sleeps.push_back(PaceAfterPass(timer, [&](uint32_t ms) { advance(ms * 1000 + 50); }));
    ++passes;
  }
  plat::Shutdown();
  EXPECT_GE(passes, 2 * 95);
  EXPECT_LE(passes, 2 * 112);
  // Every pass sleeps the rest of its 10 ms: none runs unpaced.
  EXPECT_EQ(*std::min_element(sleeps.begin() + 1, sleeps.end()), 9u);
}

// A still picture that turns from grey to white when its deadline has passed.
class DeadlineScene : public CSceneBase {
 public:
  explicit DeadlineScene(uint32_t waitMs)
      : CSceneBase(kSplashScene), deadline_(plat::Milliseconds() + waitMs) {}
  void Load() override {}
  void Step() override {
    if (plat::ClockPast(deadline_)) white_ = true;
  }
  void Draw() override {
    backCanvas->Clear(white_ ? 0xFFFFFFFF : 0xFF808080);
    Present();
  }
  uint32_t deadline_;
  bool white_ = false;
};

// The loop rests once a pass has changed nothing (on the virtual clock it runs on, and the
// rest is what a real clock would wait): until the deadline the scene compared against, and
// then, with nothing left to wait for, until input comes.
TEST(Rest, AStillPictureRestsUntilItsDeadlineAndThenUntilInput) {
  Harness h({5}, [](SceneId) { return std::make_unique<DeadlineScene>(300); });
  h.app->Pass();  // the switch
  const uint32_t deadline = static_cast<DeadlineScene*>(h.app->Scene())->deadline_;
  h.app->Pass();  // the first picture
  EXPECT_FALSE(h.app->LastRest().still);
  int rests = 0;
  while (plat::Milliseconds() + 20 <= deadline) {  // the pass runs 10 ms on, a pass before
    h.app->Pass();
    EXPECT_TRUE(h.app->LastRest().resting) << plat::Milliseconds();
    EXPECT_EQ(h.app->LastRest().until, deadline + 1);
    ++rests;
  }
  EXPECT_GE(rests, 25);
  h.app->Pass();  // still, but the deadline is less than a pass away: paced
  EXPECT_TRUE(h.app->LastRest().still);
  EXPECT_FALSE(h.app->LastRest().resting);
  h.app->Pass();  // the deadline passed: white
  EXPECT_TRUE(static_cast<DeadlineScene*>(h.app->Scene())->white_);
  EXPECT_FALSE(h.app->LastRest().still);
  h.app->Pass();
  EXPECT_TRUE(h.app->LastRest().resting);
  EXPECT_EQ(h.app->LastRest().until, std::nullopt);

  plat::Event k;
  k.kind = plat::EventKind::KeyDown;
  k.key = plat::Key::Space;
  plat::InjectEvent(k);
  h.app->Pass();
  EXPECT_TRUE(h.app->InputTaken());
  EXPECT_FALSE(h.app->LastRest().still);
  h.app->Pass();
  EXPECT_TRUE(h.app->LastRest().resting);
}

// What keeps the loop paced though the picture stands: a sound that plays (and the pass in
// which it ended), a deadline within a pass, and frame pacing switched off.
TEST(Rest, NoRestWhileASoundPlaysOrSomethingIsDueWithinAPassOrPacingIsOff) {
  media_test::TempDir dir;
  media_test::WriteWav(dir.Path("a.wav"), 200);
  Harness h({5}, [](SceneId) { return std::make_unique<DeadlineScene>(100000); });
  h.app->Pass();
  h.app->Pass();
  h.app->Pass();
  ASSERT_TRUE(h.app->LastRest().resting);

  CSound sound;
  sound.Open(plat::FromUtf8(dir.Path("a.wav")));
  sound.Play(0);
  const uint32_t played = plat::Milliseconds();
  do {
    h.app->Pass();
    if (sound.IsPlaying(0)) {
      EXPECT_FALSE(h.app->LastRest().still);
    }
  } while (!h.app->LastRest().resting && plat::Milliseconds() < played + 1000);
  EXPECT_TRUE(h.app->LastRest().resting);
  EXPECT_GT(plat::Milliseconds(), played + 200);  // not before the sound and its last pass
  sound.CloseAll();

  plat::NoteDue(plat::Milliseconds() + 15);  // due within the pass after this one
  h.app->Pass();
  EXPECT_TRUE(h.app->LastRest().still);
  EXPECT_FALSE(h.app->LastRest().resting);

  gFramePacingOff = 1;
  h.app->Pass();
  EXPECT_FALSE(h.app->LastRest().resting);
  gFramePacingOff = 0;
}

TEST(FrameTimer, MeasuresPassesOnTheVirtualClock) {
  Harness h({});
  CFrameTimer::ResetShared();
  CFrameTimer t;
  t.Reset();
  t.Start();
  plat::SampleClock();  // +10 ms
  t.Tick();
  EXPECT_NEAR(t.Delta(), 0.010f, 1e-6);
  // Float sums of 0.01 s stay just below 1 s after 100 ticks; the 101st completes the second.
  for (int i = 0; i < 100; ++i) {
    plat::SampleClock();
    t.Tick();
  }
  EXPECT_NEAR(t.Total(), 1.01f, 1e-4);
  EXPECT_EQ(t.WholeSeconds(), 1);
  EXPECT_NEAR(t.FramesPerSecond(), 100.0f, 0.1f);
  EXPECT_NEAR(t.AverageRate(), 100.0f, 0.1f);
  plat::SampleClock();
  plat::SampleClock();
  t.Resume();  // the time before Resume does not count
  plat::SampleClock();
  t.Tick();
  EXPECT_NEAR(t.Delta(), 0.010f, 1e-6);
}

TEST(FrameTimer, SharedAccumulatorsGiveTheRateToWhicheverTimerCompletesTheSecond) {
  Harness h({});
  CFrameTimer::ResetShared();
  CFrameTimer a, b;
  a.Reset();
  a.Start();
  b.Reset();
  b.Start();
  for (int i = 0; i < 50; ++i) {
    plat::SampleClock();
    a.Tick();
    b.Tick();
  }
  plat::SampleClock();
  b.Tick();  // the 101st tick of the two completes the shared second
  EXPECT_EQ(a.FramesPerSecond(), 0.0f);
  EXPECT_NEAR(b.FramesPerSecond(), 101.0f / 1.01f, 0.5f);
}

TEST(Pointer, ShowAfterThreeHidesIsVisibleAtOnce) {
  Harness h({});
  ProbeScene s(1);
  for (int i = 0; i < 3; ++i) plat::ShowCursorStep(false);
  EXPECT_FALSE(plat::CursorVisible());
  s.ShowPointer(1);
  EXPECT_TRUE(plat::CursorVisible());
  s.ShowPointer(0);
  EXPECT_FALSE(plat::CursorVisible());
}

TEST(KeyboardGroup, NextWrapsAndMovesThePointerToTheCentre) {
  Harness h({});
  CSprite a, b, c;
  a.SetPosition(0, 0);
  a.SetSize(10, 10);
  b.SetPosition(100, 50);
  b.SetSize(21, 11);
  c.SetPosition(300, 300);
  c.SetSize(2, 2);
  CKeyboardGroup g;
  g.Add(&a);
  g.Add(&b);
  g.Add(&c);
  EXPECT_EQ(g.Current(), -1);
  std::vector<int> visited;
  for (int i = 0; i < 4; ++i) {
    g.Next();
    visited.push_back(g.Current());
  }
  EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 0}));
  g.Next();
  int x = 0, y = 0;
  plat::PointerPosition(x, y);
  EXPECT_EQ(x, 110);  // 100 + 21 / 2, truncated
  EXPECT_EQ(y, 55);
}

TEST(KeyboardGroup, RemoveWithMoveMakesTheThirdTheSecondAndGoesToTheFirst) {
  Harness h({});
  CSprite a, b, c;
  a.SetPosition(10, 10);
  a.SetSize(20, 20);
  CKeyboardGroup g;
  g.Add(&a);
  g.Add(&b);
  g.Add(&c);
  g.Select(2, 0);
  g.Remove(1, 1);
  EXPECT_EQ(g.Count(), 2);
  EXPECT_EQ(g.Target(1), &c);
  EXPECT_EQ(g.Current(), 0);
  int x = 0, y = 0;
  plat::PointerPosition(x, y);
  EXPECT_EQ(x, 20);
  EXPECT_EQ(y, 20);
  g.Select(1, 0);
  g.RemoveCurrent(0);
  EXPECT_EQ(g.Current(), -1);
  g.Remove(5, 1);  // outside the list: ignored
  EXPECT_EQ(g.Count(), 1);
}

TEST(KeyboardGroup, ClickSendsASynchronousMouseDownOnlyWithATarget) {
  Harness h({});
  CSprite a;
  a.SetPosition(40, 60);
  a.SetSize(10, 20);
  CKeyboardGroup g;
  g.SetClickSender(h.app.get());
  g.Click();  // empty group
  g.Add(&a);
  g.Click();  // current -1
  EXPECT_TRUE(gLog.empty());
  g.Select(0, 0);
  g.Click();
  EXPECT_EQ(gLog, (std::vector<std::string>{"down 45,70"}));
}

}  // namespace

namespace {

// A scene that logs its input with the clock, random numbers and dialog answers, so that a
// played-back run can be compared with the recorded one.
class TraceScene : public CSceneBase {
 public:
  TraceScene() : CSceneBase(kSplashScene) {}
  void Load() override {}
  void Draw() override {}
  void PointerPressed(int x, int) override {
    gLog.push_back("down " + std::to_string(x) + " t" + std::to_string(plat::Milliseconds()) +
                   " r" + std::to_string(RandomValue()));
  }
  void KeyPressed(plat::Key key) override {
    const bool yes = dialogs::AskYesNo(L"Quillmere", L"Go on?");
    gLog.push_back("key " + std::to_string(plat::KeyNumber(key)) + " t" +
                   std::to_string(plat::Milliseconds()) + (yes ? " yes" : " no"));
  }
};

std::vector<std::string> RunTraced(App::Setup setup) {
  gLog.clear();
  setup.options.headless = true;
  setup.options.window = true;
  setup.options.profiles = ::testing::TempDir() + "/qm_trace_profiles/";
  setup.firstScene = [] { return std::make_unique<TraceScene>(); };
  App app(std::move(setup));
  EXPECT_TRUE(app.Startup());
  for (int i = 0; i < 10000 && app.Pass(); ++i) {
  }
  EXPECT_FALSE(app.Running());
  app.Shutdown();
  return gLog;
}

// A fast scripted run that records itself into a file.
App::Setup RecordingSetup(const std::string& path, unsigned seed, const std::string& script) {
  App::Setup setup;
  setup.options.fast = true;
  setup.options.seed = seed;
  setup.options.record = path;
  setup.script = ParseScript(script, "").lines;
  return setup;
}

// The trace of the run played back from a recording file.
std::vector<std::string> PlayedBack(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  App::Setup playSetup;
  playSetup.playback = ReadRecording(text.str());
  EXPECT_TRUE(playSetup.playback->error.empty()) << playSetup.playback->error;
  return RunTraced(std::move(playSetup));
}

TEST(Recording, PlayingARecordedRunGivesTheSameRun) {
  const std::string path = ::testing::TempDir() + "/qm_trace_recording.txt";
  const std::vector<std::string> recorded = RunTraced(RecordingSetup(
      path, 1234,
      "wait 100\nclick 10 20\nanswer yes\nkey A\nwait 250\nclick 30 40\nkey B\nwait 50\n"));
  ASSERT_EQ(recorded.size(), 4u);
  EXPECT_NE(recorded[1].find(" yes"), std::string::npos);
  EXPECT_NE(recorded[3].find(" no"), std::string::npos);
  EXPECT_EQ(PlayedBack(path), recorded);
}

TEST(Recording, AQuestionAnsweredOnThePanelIsPlayedBackWithTheSameAnswer) {
  const std::string path = ::testing::TempDir() + "/qm_panel_recording.txt";
  // The first question is answered on the panel with Tab and Enter (Yes), the second left to
  // its default (No).
  bool answered = false;
  dialogs::WatchQuestions([&](const std::vector<dialogs::PanelButton>&) {
    if (answered) return;
    answered = true;
    for (plat::EventKind kind : {plat::EventKind::KeyDown, plat::EventKind::KeyUp}) {
      for (plat::Key key : {plat::Key::Tab, plat::Key::Enter}) {
        plat::Event e;
        e.kind = kind;
        e.key = key;
        plat::InjectEvent(e);
      }
    }
  });
  const std::vector<std::string> recorded =
      RunTraced(RecordingSetup(path, 99, "wait 100\nkey A\nwait 250\nkey B\nwait 50\n"));
  dialogs::WatchQuestions(nullptr);
  ASSERT_EQ(recorded.size(), 2u);
  EXPECT_NE(recorded[0].find(" yes"), std::string::npos);
  EXPECT_NE(recorded[1].find(" no"), std::string::npos);
  EXPECT_EQ(PlayedBack(path), recorded);
}

}  // namespace
