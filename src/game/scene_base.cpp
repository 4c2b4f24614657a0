// What every scene has: the input turned into hooks, the keys held, the click pause, the
// spoken introduction and the captions.
#include "game/scene_base.h"

#include <algorithm>
#include <atomic>

#include "game/intro_speech.h"
#include "media/asset_table.h"
#include "media/canvas.h"
#include "media/dialogs.h"
#include "media/language.h"
#include "media/sound.h"
#include "platform/platform.h"
#include "profile/profile.h"

namespace {

constexpr uint32_t kClickPauseMs = 400;
constexpr int kIntroLetters = 13;  // "a" to "m"
// A band along the bottom of the picture, below the room the screens keep for a word under
// their lowest buttons.
constexpr CaptionPlace kScreenCaptions = {20, 543, 760, 54, 2};

}  // namespace

CSceneBase::CSceneBase(SceneId id) : id_(id), serial_(NextSerial()) {}

CSceneBase::~CSceneBase() = default;

unsigned CSceneBase::NextSerial() {
  // One counter serves all scenes, so two scene objects with the same id still get different
  // numbers, and ReportKey builds different keys for them.
  static std::atomic<unsigned> made{0};
  return made++;
}

void CSceneBase::Init(CCanvas* back, CCanvas* window, CBackBuffer* buffer, CProfile* prof) {
  backCanvas = back;
  windowCanvas = window;
  backBuffer = buffer;
  profile = prof;
  // Load comes last because the hook may already use the four pointers stored above.
  Load();
}

void CSceneBase::SetClickSender(CClickSender* sender) {
  clickSender_ = sender;
  // The group keeps its own copy of the pointer, so both must be set together or Enter and
  // SendClick would go different ways.
  itemGroup.SetClickSender(sender);
}

SceneId CSceneBase::Update() {
  // The introduction is stepped before the scene's own work. next_ is read after both, so a
  // SwitchTo made in Step takes effect in this same pass.
  if (introSpeech_) introSpeech_->Step(Now());
  Step();
  return next_;
}

void CSceneBase::OnPointer(const PointerEvent& event) {
  switch (event.action) {
    case PointerEvent::Action::Press:
      PointerPressed(event.x, event.y);
      break;
    case PointerEvent::Action::Move:
      PointerMoved(event.x, event.y);
      break;
    case PointerEvent::Action::Release:
      break;
  }
}

void CSceneBase::OnKey(plat::Key key, bool down) {
  if (down) {
    KeyPressed(key);
    return;
  }
  // Releasing one key clears keyHeld_ even if another is still down, while heldKeys_ loses just
  // the released key.
  keyHeld_ = false;
  std::erase(heldKeys_, key);
}

void CSceneBase::ShowPointer(int show) {
  if (show == 1) {
    // Repeats until the returned count is no longer negative, so one call makes up for several
    // earlier hides; the other branch does the reverse.
    while (plat::ShowCursorStep(true) < 0) {
    }
  } else {
    while (plat::ShowCursorStep(false) >= 0) {
    }
  }
}

bool CSceneBase::AskStop() {
  return dialogs::AskYesNo(Text(txt::kTitle), Text(txt::kStopQuestion));
}

// ---- input -------------------------------------------------------------------------------

bool CSceneBase::TakeKeyDown() {
  if (keyHeld_) return false;
  keyHeld_ = true;
  return true;
}

bool CSceneBase::FirstPress(plat::Key key) {
  if (std::find(heldKeys_.begin(), heldKeys_.end(), key) != heldKeys_.end()) return false;
  heldKeys_.push_back(key);
  return true;
}

bool CSceneBase::ScreenKey(plat::Key key, SceneId escapeTo) {
  switch (key) {
    case plat::Key::Space:
      itemGroup.Next();
      return true;
    case plat::Key::Enter:
      itemGroup.Click();
      return true;
    case plat::Key::Escape:
      SwitchTo(escapeTo);
      return true;
    default:
      return false;
  }
}

bool CSceneBase::ClickAllowed() {
  const uint32_t now = Now();
  // A click accepted at 1000 sets the limit to 1400: one at 1399 is refused, one at 1400 is
  // accepted. A refused click leaves the limit alone, so rapid clicking does not lengthen the
  // pause.
  if (now < nextClickTime_) return false;
  nextClickTime_ = now + kClickPauseMs;
  return true;
}

void CSceneBase::SendClick(int x, int y) {
  if (clickSender_) clickSender_->SendClick(x, y);
}

// ---- what a scene reads ------------------------------------------------------------------

uint32_t CSceneBase::Now() const { return plat::Milliseconds(); }

std::wstring CSceneBase::Text(unsigned number) const {
  return profile ? profile->language.GetText(number) : std::wstring();
}

bool CSceneBase::Option(int index) const {
  // The range is tested before the array is read; without a profile, or with an index outside the
  // options, the answer is false.
  return profile && index >= 0 && index < opt::count && profile->language.options[index] != 0;
}

std::string CSceneBase::ReportKey(const std::wstring& what) const {
  return "scene " + std::to_string(serial_) + ": " + plat::ToUtf8(what);
}

// ---- speech and drawing ------------------------------------------------------------------

bool CSceneBase::StartIntroSpeech(SceneId s) {
  if (!profile || !NamesScene(s)) return false;
  if (profile->name != profile->language.GetText(txt::kGuidedProfile)) return false;
  // Made once per scene object: a further call returns true but neither counts another visit nor
  // starts the clips again.
  if (!introSpeech_) {
    introSpeech_ = std::make_unique<CIntroSpeech>(Now());
    int& visits = profile->sceneVisits[static_cast<size_t>(s)];
    // The count before this visit picks the letter. The first visit finds 0 and opens "a"; the
    // thirteenth finds 12, opens "m" and leaves 13; the next finds 13 and opens nothing.
    const int letter = visits;
    if (visits < kIntroLetters) visits += 1;  // later visits stay silent; the count stops there
    if (letter >= 0 && letter < kIntroLetters) {
      const std::wstring folder = plat::FromUtf8(SceneFolderName(s));
      introSpeech_->Open(
          assets::ExpandPath(assets::speech::IntroClips(static_cast<wchar_t>(L'a' + letter)),
                             profile->language.GetLanguageName(), folder));
    }
    // captions_ is declared after introSpeech_ and so is destroyed before it; the watched clips
    // outlive the captions.
    WatchCaptions(introSpeech_->Clips());
  }
  return true;
}

void CSceneBase::StopIntroSpeech() {
  // The object is kept after stopping, so StartIntroSpeech will not begin a second introduction in
  // this scene.
  if (introSpeech_) introSpeech_->Stop();
}

CCaptions& CSceneBase::OwnCaptions() {
  if (!captions_) captions_ = std::make_unique<CCaptions>();
  return *captions_;
}

void CSceneBase::WatchCaptions(CSound& set, bool always) { OwnCaptions().Watch(set, always); }

void CSceneBase::ForgetCaptions(const CSound& set) {
  if (captions_) captions_->Forget(set);
}

CaptionPlace CSceneBase::CaptionArea() const { return kScreenCaptions; }

void CSceneBase::Present() {
  // The captions must be drawn before the buffer is presented below, or this picture would appear
  // without them.
  if (captions_ && backCanvas) {
    captions_->Draw(*backCanvas, CaptionArea(), ShownRule(), Option(opt::showWords));
  }
  if (windowCanvas && backBuffer) windowCanvas->Present(*backBuffer);
  presented_ = true;
}
