/*
 * Loads the splash pictures and music, then lets Step count two waits against one shared deadline
 * before it asks for the login scene; Escape can ask for the end of the program instead.
 */
#include "screens/splash.h"

#include "game/frame_flags.h"
#include "game/scene_ids.h"
#include "media/asset_table.h"
#include "media/language.h"
#include "platform/platform.h"
#include "profile/profile.h"

namespace {

// Waited twice in a run: 2 x 3000 ms makes 6 seconds, 2 x 100 ms in debug 0.2.
constexpr uint32_t kWaitMs = 3000, kDebugWaitMs = 100;
constexpr float kTitleTop = 35;
constexpr int kNoticeSize = 10;
constexpr const wchar_t* kNotice = L"\u00A9 2026 The Quillmere developers";

}  // namespace

CSplash::CSplash() : CSceneBase(kSplashScene) {}

uint32_t CSplash::WaitMs() const { return gDebug ? kDebugWaitMs : kWaitMs; }

void CSplash::Load() {
  background.AddFrame(assets::splash::kBackground, backCanvas, 1, 0);
  // Without a profile the title falls back to the English picture.
  const std::wstring language = profile ? profile->language.GetLanguageName() : L"english";
  title_.AddFrame(assets::ExpandPath(assets::splash::kTitle, language), backCanvas, 1, 0);
  title_.SetPosition(400 - title_.width * 0.5f, kTitleTop);

  notice_.SetCanvas(backCanvas);
  notice_.SetFont(kNoticeSize, 0);
  notice_.SetTextColour(0xFF000000);
  notice_.SetText(kNotice);
  notice_.SetTextPosition(0, 600 - notice_.textHeight);
  notice_.CentreTextIn(800);

  music_.Open(assets::sounds::IntroMusic(FirstScene().folder));
  music_.Play(0);
  // Set last, so the time spent loading does not shorten the first wait.
  deadline_ = Now() + WaitMs();
}

void CSplash::Step() {
  const bool passed = plat::ClockPast(deadline_);
  if (stage_ == 0) {
    if (passed) stage_ = 1;
  } else if (stage_ == 1) {
    // The old deadline is still past here, so the step after stage 0 ends starts the second wait.
    if (passed) {
      deadline_ = Now() + WaitMs();
      stage_ = 2;
    }
  } else if (passed && NextScene() == SCENE_STAY) {
    // Asked for only while no other switch is pending, so an end chosen with Escape stands.
    SwitchTo(kLoginScene);
  }
}

void CSplash::KeyPressed(plat::Key key) {
  if (!TakeKeyDown()) return;
  // No profile is signed in yet: stopping here ends the program, it leads to no menu.
  if (key == plat::Key::Escape && AskStop()) SwitchTo(kEndProgram);
}

void CSplash::Draw() {
  background.Draw();
  title_.Draw();
  notice_.DrawText();
  Present();
}
