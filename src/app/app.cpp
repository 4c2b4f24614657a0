#include "app/app.h"

#include <algorithm>
#include <ctime>

#include "app/scene_table.h"
#include "game/frame_flags.h"
#include "media/asset_table.h"
#include "media/canvas.h"
#include "media/dialogs.h"
#include "media/edit_box.h"
#include "media/random.h"
#include "platform/audio.h"
#include "platform/graphics.h"
#include "platform/warn.h"
#include "profile/profile.h"

namespace {
constexpr uint32_t kPassMs = 10;  // a paced pass
}  // namespace

uint32_t PacingSleepMs(float passSeconds) {
  const float ms = passSeconds * 1000.0f;
  if (ms < 10.0f) return static_cast<uint32_t>(10.0f - ms);
  return 1;
}

uint32_t PaceAfterPass(CFrameTimer& timer, const std::function<void(uint32_t)>& sleep) {
  timer.Tick();
  const uint32_t ms = PacingSleepMs(timer.Delta());
  sleep(ms);
  timer.Resume();
  return ms;
}

App::App(Setup setup) : setup_(std::move(setup)) {
  if (!setup_.scenes) setup_.scenes = CreateScene;
  if (!setup_.firstScene) setup_.firstScene = CreateFirstScene;
}

App::~App() {
  if (platformUp_) Shutdown();
}

bool App::Startup() {
  const Options& o = setup_.options;
  plat::Config config;
  config.headless = o.headless;
  config.clock = setup_.playback ? plat::ClockMode::Played
                 : o.fast        ? plat::ClockMode::Virtual
                                 : plat::ClockMode::Real;
  config.iconPath = plat::ToUtf8(assets::kWindowIcon);
  config.softwareRenderer = !o.scaled;  // only the enlarged picture gains from a graphics card
  if (!plat::Init(config)) return false;
  platformUp_ = true;
  plat::SetCursor(plat::Cursor::Wait);

  gDebug = o.debug ? 1 : 0;
  gWindowed = o.window ? 1 : 0;
  gFramePacingOff = o.fullfps ? 1 : 0;
  gNoRefreshRate = o.notopfreq ? 1 : 0;

  if (!o.profiles.empty()) CProfile::SetFolderOverride(plat::FromUtf8(o.profiles));
  profile_ = std::make_unique<CProfile>();
  SetRunLocales(profile_->language.GetLanguageName());
  // What a program killed in the middle of a save left behind is finished or cleared away.
  profile_->CompleteInterruptedSaves();

  seed_ = setup_.playback ? setup_.playback->seed
          : o.seed        ? *o.seed
                          : static_cast<unsigned>(std::time(nullptr));
  SeedRandom(seed_);
  if (o.verbose) plat::Warn("random seed %u", seed_);

  if (setup_.playback) {
    for (const auto& a : setup_.playback->answers) dialogs::QueueYesNoAnswer(a.value_or(false));
    for (const auto& c : setup_.playback->choices) dialogs::QueueFolderChoice(c);
  }
  if (!setup_.script.empty()) runner_ = std::make_unique<CScriptRunner>(setup_.script);
  if (!o.record.empty()) {
    recording_ = recorder_.Open(o.record, seed_);
    if (!recording_) plat::Warn("cannot write %s", o.record.c_str());
    dialogs::SetDialogObserver([this](const std::string& kind, const std::string& value) {
      recorder_.Dialog(kind, value);
    });
  }

  windowCanvas_ = std::make_unique<CCanvas>(CCanvas::Target::Window);
  backBuffer_ = std::make_unique<CBackBuffer>();
  backCanvas_ = std::make_unique<CCanvas>(CCanvas::Target::BackBuffer);

  // The first scene is made directly; it gets no click sender.
  scene_ = setup_.firstScene();
  if (scene_) {
    InitScene();
    scene_->Draw();
  }

  plat::DisplayService& display = setup_.display ? *setup_.display : plat::Display();
  keeper_ = std::make_unique<CDisplayModeKeeper>(display);
  presentation_ = plat::Presentation::Windowed;
  if (o.scaled) {
    presentation_ = plat::Presentation::Scaled;
  } else if (!gWindowed && keeper_->SearchStartupMode(gNoRefreshRate)) {
    presentation_ = plat::Presentation::FullScreen;
  } else if (!gWindowed) {
    // No 800x600 mode (most flat screens): the picture is enlarged to fill the screen as far
    // as it fits, rather than shown small in its middle.
    presentation_ = plat::Presentation::Scaled;
  }
  plat::ShowWindow(presentation_);
  presentation_ = plat::CurrentPresentation();
  if (o.verbose) {
    static const char* kNames[] = {"windowed", "full-screen 800x600", "scaled"};
    plat::Warn("presentation %s", kNames[static_cast<int>(presentation_)]);
    plat::Warn("renderer %s", plat::RendererReport().c_str());
  }

  pacingTimer_.Reset();
  pacingTimer_.Start();
  return true;
}

void App::TakeScriptedInput() {
  if (setup_.playback) {
    const Recording& r = *setup_.playback;
    plat::ClearInjected();  // what scenes injected is in the recording already
    if (pass_ < r.passes.size()) {
      plat::ForceClock(r.passes[pass_].ms, r.passes[pass_].counter);
      const auto it = r.events.find(pass_);
      if (it != r.events.end()) plat::InjectEvent(it->second);
    } else {
      plat::PostQuit(0);
    }
    return;
  }
  if (runner_ && !runner_->BeforePass() && !quitPosted_) {
    // The end of a script closes the program as the system closing its window would.
    plat::PostQuit(0);
    quitPosted_ = true;
  }
}

bool App::Pass() {
  if (!running_) return false;
  if (!setup_.playback) plat::SampleClock();
  const uint64_t changedFrames = plat::ChangedFrames();
  TakeScriptedInput();
  if (recording_) recorder_.Pass(pass_, plat::Milliseconds(), plat::Counter());

  plat::Event event;
  const bool got = plat::PollEvent(event);
  inputTaken_ = got;
  if (got && recording_) recorder_.EventTaken(pass_, event);
  ++pass_;
  if (got && event.kind == plat::EventKind::Quit) {
    exitCode_ = event.code;
    running_ = false;
    return false;
  }
  if (got) Dispatch(event);

  bool switched = false, drawLater = false;
  if (scene_) {
    const SceneId next = scene_->Update();
    if (next == SCENE_STAY) {
      if (DrawDue()) {
        scene_->Draw();
      } else {
        drawLater = true;  // what this pass changed is drawn in a pass soon
      }
    } else {
      switched = true;
      plat::SetCursor(plat::Cursor::Wait);
      if (SwitchScene(next)) {
        InitScene();
      } else {
        running_ = false;
      }
      plat::SetCursor(plat::Cursor::Arrow);
    }
  }

  RestOrPace(got || switched || drawLater || plat::ChangedFrames() != changedFrames);
  return running_;
}

bool App::DrawDue() {
  if (!gDrawAtDisplayRate) {
    nextDrawUs_.reset();
    return true;
  }
  // The moments of the display's frames since the first drawn pass: a pass draws when one has
  // come since the last drawn pass (one that comes late starts the count again), and the pass
  // after a rest draws at once (it brings input or a moment that was waited for).
  const uint64_t now = plat::Counter();
  const uint64_t frameUs =
      plat::CounterFrequency() / static_cast<uint64_t>(std::max(plat::DisplayRefreshRate(), 1));
  const bool onTime = nextDrawUs_ && now >= *nextDrawUs_ && now < *nextDrawUs_ + frameUs;
  if (nextDrawUs_ && now < *nextDrawUs_ && !rest_.resting) return false;
  nextDrawUs_ = onTime ? *nextDrawUs_ + frameUs : now + frameUs;
  return true;
}

void App::RestOrPace(bool changedSomething) {
  // A pass in which a moment came, or a sound ended, may have set a new deadline without a
  // change on screen: it is not still, so that the next pass compares against that deadline.
  const uint32_t now = plat::Milliseconds();
  const bool momentCame = rest_.until && *rest_.until <= now;
  const bool playedBefore = soundPlaying_;
  soundPlaying_ = plat::AnySoundToEnd();
  rest_ = Rest{};
  rest_.until = plat::TakeDue();
  if (gFramePacingOff) return;
  rest_.still = !changedSomething && !momentCame && !playedBefore && !soundPlaying_ && running_ &&
                plat::PendingInjected() == 0;
  rest_.resting = rest_.still && (!rest_.until || *rest_.until > now + kPassMs);
  if (!rest_.resting) {
    PaceAfterPass(pacingTimer_, plat::Sleep);
    return;
  }
  plat::RestUntil(rest_.until);
  pacingTimer_.Resume();  // the next pass is measured from the end of the rest
}

void App::InitScene() {
  scene_->Init(backCanvas_.get(), windowCanvas_.get(), backBuffer_.get(), profile_.get());
}

bool App::SwitchScene(SceneId id) {
  scene_.reset();  // the old scene (and its sounds) is gone before the new one exists
  if (!NamesScene(id)) return false;
  scene_ = setup_.scenes(id);
  if (!scene_) return false;
  scene_->SetClickSender(this);
  return true;
}

void App::Dispatch(const plat::Event& e) {
  // Edit boxes come first: a click into one, and typing into the one with the focus.
  if (RouteToEditBoxes(e)) return;
  if (!scene_) return;
  using Action = PointerEvent::Action;
  switch (e.kind) {
    case plat::EventKind::KeyDown:
    case plat::EventKind::KeyUp:
      scene_->OnKey(e.key, e.kind == plat::EventKind::KeyDown);
      break;
    case plat::EventKind::MouseMove:
    case plat::EventKind::MouseDown:
    case plat::EventKind::MouseUp:
      // Either button presses; the backdrop around the picture reaches no scene.
      if (!e.onPicture) break;
      scene_->OnPointer({e.kind == plat::EventKind::MouseMove   ? Action::Move
                         : e.kind == plat::EventKind::MouseDown ? Action::Press
                                                                : Action::Release,
                         e.x, e.y});
      break;
    case plat::EventKind::Text:
    case plat::EventKind::Quit:
      break;
  }
}

void App::SendClick(int x, int y) {
  if (scene_) scene_->OnPointer({PointerEvent::Action::Press, x, y});
}

int App::Shutdown() {
  if (!platformUp_) return exitCode_;
  scene_.reset();
  backBuffer_.reset();
  backCanvas_.reset();
  windowCanvas_.reset();
  if (keeper_) keeper_->RestoreDisplayMode();
  profile_.reset();
  RestoreRunLocales();
  CProfile::SetFolderOverride(L"");
  if (recording_) recorder_.Close(pass_);
  recording_ = false;
  dialogs::SetDialogObserver(nullptr);
  plat::Shutdown();
  platformUp_ = false;
  return exitCode_;
}

int App::Run() {
  // A start that failed is no success for the launcher or the autostart entry that ran us.
  constexpr int kStartFailed = 1;
  if (!Startup()) return kStartFailed;
  while (Pass()) {
  }
  return Shutdown();
}
