// The frame: start-up, the main loop with its pacing and routing, scene switching, shut-down.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "app/display_mode.h"
#include "app/options.h"
#include "app/recording.h"
#include "app/script.h"
#include "game/scene.h"
#include "game/click_sender.h"
#include "game/scene_ids.h"
#include "media/frame_timer.h"
#include "platform/platform.h"

class CCanvas;
class CBackBuffer;
class CProfile;

// Makes the scene of a SceneId (0 to 18); null for any other id.
using SceneFactory = std::function<std::unique_ptr<CScene>(SceneId)>;
// Makes the first scene, which the entry constructs directly.
using FirstSceneFactory = std::function<std::unique_ptr<CScene>()>;

// Sleep of frame pacing after a pass of the given length: the rest of 10 ms, or 1 ms when the
// pass took 10 ms or more.
uint32_t PacingSleepMs(float passSeconds);

// One step of frame pacing at the end of a pass: ticks the pacing timer, sleeps what
// PacingSleepMs gives for the time it measured, and resumes the timer, so that the next pass is
// measured from the end of this sleep. Measured with the sleep, a sleep that lasts what it asks
// for (as it does here) left the next pass 0 ms to sleep, and every other pass ran unpaced.
// Returns the sleep asked for.
uint32_t PaceAfterPass(CFrameTimer& timer, const std::function<void(uint32_t)>& sleep);

class App final : public CClickSender {
 public:
  struct Setup {
    Options options;
    std::vector<ScriptLine> script;          // a parsed --script
    std::optional<Recording> playback;       // a read --play file
    SceneFactory scenes;                     // default: the program's scene table
    FirstSceneFactory firstScene;            // default: the splash
    plat::DisplayService* display = nullptr; // default: the platform's
  };

  explicit App(Setup setup);
  ~App() override;

  // Start-up; false when the display or the window cannot be made (the program then ends with
  // code 1, the reason on standard error).
  bool Startup();
  // One pass of the main loop; false once the loop has ended.
  bool Pass();
  // Shut-down; returns the exit code.
  int Shutdown();
  // The whole run: Startup, the loop, Shutdown.
  int Run();

  // Hands one event to the edit boxes or the current scene: keys, and presses, releases and
  // moves of the pointer on the picture.
  void Dispatch(const plat::Event& event);
  // Destroys the current scene and constructs the one named; false when the id names none.
  bool SwitchScene(SceneId id);

  // A click a scene sends itself: a press at (x, y), handed at once to the current scene.
  void SendClick(int x, int y) override;

  // How the last pass ended. It was still when it took no input, switched no scene, changed
  // nothing on screen, no sound played in it or the pass before, and no moment that the pass
  // before waited for had come; `until` is the earliest moment something waits for.
  // A still pass with nothing due within a pass rested: the loop waited for input or for
  // `until` (with none, for input only), instead of pacing.
  struct Rest {
    bool still = false;
    bool resting = false;
    std::optional<uint32_t> until;
  };
  const Rest& LastRest() const { return rest_; }
  bool InputTaken() const { return inputTaken_; }  // the last pass took an event

  CScene* Scene() const { return scene_.get(); }
  CProfile* Profile() const { return profile_.get(); }
  bool Running() const { return running_; }
  plat::Presentation Presentation() const { return presentation_; }

 private:
  void InitScene();
  void TakeScriptedInput();
  // The end of a pass: a rest when it changed nothing and nothing is due soon, else pacing.
  void RestOrPace(bool changedSomething);
  // The scene draws in this pass: always, or with gDrawAtDisplayRate when a frame of the
  // display has come since its last drawn pass or the last pass rested.
  bool DrawDue();

  Setup setup_;
  std::unique_ptr<CProfile> profile_;
  std::unique_ptr<CCanvas> windowCanvas_;
  std::unique_ptr<CCanvas> backCanvas_;
  std::unique_ptr<CBackBuffer> backBuffer_;
  std::unique_ptr<CScene> scene_;
  CFrameTimer pacingTimer_{true};
  std::unique_ptr<CDisplayModeKeeper> keeper_;
  std::unique_ptr<CScriptRunner> runner_;
  CRecorder recorder_;
  bool recording_ = false;
  bool platformUp_ = false;
  bool running_ = true;
  bool quitPosted_ = false;
  bool inputTaken_ = false;
  bool soundPlaying_ = false;  // a sound that ends by itself played at the end of the last pass
  std::optional<uint64_t> nextDrawUs_;  // gDrawAtDisplayRate: the next frame's moment, counter
  Rest rest_;
  int exitCode_ = 0;
  uint64_t pass_ = 0;
  unsigned seed_ = 0;
  plat::Presentation presentation_ = plat::Presentation::Windowed;
};
