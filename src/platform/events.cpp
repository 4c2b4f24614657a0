// Events: the system's, translated to the program's, and the injected ones of scripted runs
// and tests, which come first; the keyboard's state, and the system's text input.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <deque>
#include <optional>
#include <thread>
#include <utility>

#include "platform/platform.h"
#include "platform/sdl_state.h"
#include "platform/x11.h"

namespace plat {

using detail::S;

namespace {

std::deque<Event> gInjected;

// A request to end from outside (SIGTERM, as a session that ends sends; SIGINT, Ctrl+C in a
// terminal), noted by the handler and turned into a Quit event by the next PollEvent, so that
// the program ends as when its window is closed: the scene shut down, its progress saved. The
// handler gives the signal back to the system, so that a second one ends the program at once.
volatile std::sig_atomic_t gEndAsked = 0;
bool gEndTaken = false;

extern "C" void AskToEnd(int signal) {
  gEndAsked = 1;
  std::signal(signal, SIG_DFL);
}

Key KeyOf(const SDL_Keysym& ks) {
  const SDL_Keycode k = ks.sym;
  if (k >= SDLK_a && k <= SDLK_z) return LetterKey(static_cast<char>('A' + (k - SDLK_a)));
  if (k >= SDLK_0 && k <= SDLK_9) return DigitKey(k - SDLK_0);
  if (k >= SDLK_F1 && k <= SDLK_F12) return FunctionKey(1 + (k - SDLK_F1));
  switch (k) {
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_RETURN: return Key::Enter;
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_SPACE: return Key::Space;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_END: return Key::End;
    case SDLK_HOME: return Key::Home;
    case SDLK_LEFT: return Key::Left;
    case SDLK_UP: return Key::Up;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_DOWN: return Key::Down;
    case SDLK_INSERT: return Key::Insert;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return Key::Shift;
    case SDLK_LCTRL: case SDLK_RCTRL: return Key::Control;
    case SDLK_LALT: case SDLK_RALT: return Key::Alt;
    case SDLK_KP_PLUS: return Key::KeypadPlus;
    case SDLK_KP_MINUS: return Key::KeypadMinus;
    case SDLK_KP_MULTIPLY: return Key::KeypadMultiply;
    case SDLK_KP_DIVIDE: return Key::KeypadDivide;
    case SDLK_KP_PERIOD: return Key::KeypadPoint;
    default: break;
  }
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return KeypadKey(1 + (k - SDLK_KP_1));
  if (k == SDLK_KP_0) return Key::Keypad0;
  return Key::None;
}

bool Translate(const SDL_Event& e, Event& out) {
  switch (e.type) {
    case SDL_QUIT:
      out = Event{};
      out.kind = EventKind::Quit;
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const Key key = KeyOf(e.key.keysym);
      if (key == Key::None) return false;
      out = Event{};
      out.kind = e.type == SDL_KEYDOWN ? EventKind::KeyDown : EventKind::KeyUp;
      out.key = key;
      return true;
    }
    case SDL_TEXTINPUT:
      out = Event{};
      out.kind = EventKind::Text;
      out.text = e.text.text;
      return true;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int wx = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
      const int wy = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
      out = Event{};
      out.onPicture = detail::WindowToPicture(wx, wy, out.x, out.y);
      if (e.type == SDL_MOUSEMOTION) {
        out.kind = EventKind::MouseMove;
      } else {
        if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT) return false;
        out.kind = e.type == SDL_MOUSEBUTTONDOWN ? EventKind::MouseDown : EventKind::MouseUp;
        out.buttons = e.button.button == SDL_BUTTON_LEFT ? 1 : 2;
      }
      if (out.onPicture) {
        S().pointerX = out.x;
        S().pointerY = out.y;
      }
      return true;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) detail::UpdatePictureRect();
      detail::ShowAgain();  // exposed, restored, moved: the window may have lost its picture
      return false;
    default:
      return false;
  }
}


// Pointer moves that wait one after another are taken as one, to where the pointer went last:
// each pass takes one event, and a fast mouse (500 moves a second) must not keep a click
// waiting behind its moves. Other events keep their place, so no press or key is lost.
// Injected moves merge with the injected moves after them, the system's with the system's.
void MergeWaitingMoves(Event& move, bool fromSystem) {
  if (move.kind != EventKind::MouseMove) return;
  if (!fromSystem) {
    while (!gInjected.empty() && gInjected.front().kind == EventKind::MouseMove) {
      move = gInjected.front();
      gInjected.pop_front();
    }
    return;
  }
  SDL_Event next;
  while (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0 &&
         next.type == SDL_MOUSEMOTION &&
         SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION) > 0) {
    Translate(next, move);
  }
}

}  // namespace

void detail::CatchEndSignals(bool on) {
  gEndAsked = 0;
  gEndTaken = false;
  for (int signal : {SIGTERM, SIGINT}) std::signal(signal, on ? AskToEnd : SIG_DFL);
}

bool PollEvent(Event& out) {
  if (gEndAsked && !gEndTaken) {  // before anything a script or a recording has queued
    gEndTaken = true;
    out = Event{};
    out.kind = EventKind::Quit;
    return true;
  }
  if (!gInjected.empty()) {
    out = gInjected.front();
    gInjected.pop_front();
    MergeWaitingMoves(out, false);
    if (out.kind == EventKind::MouseMove || out.kind == EventKind::MouseDown ||
        out.kind == EventKind::MouseUp) {
      if (out.onPicture) {
        S().pointerX = out.x;
        S().pointerY = out.y;
      }
    }
    return true;
  }
  if (!S().window) return false;
  // On X, SDL's events are pumped only when the server has sent something, which is looked at
  // every other pass (a look is a system call, and an idle pass costs little else), and at
  // least every 10th pass for SDL's own periodic work (signals, the screen saver, input
  // methods). Elsewhere they are pumped every pass.
  static int passesSincePump = 0;
  ++passesSincePump;
  const bool pump = !detail::OnX(S().window) || passesSincePump >= 10 ||
                    (passesSincePump % 2 == 0 && detail::XEventsMayWait(S().window));
  if (pump) {
    SDL_PumpEvents();
    passesSincePump = 0;
  }
  SDL_Event e;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    if (Translate(e, out)) {
      MergeWaitingMoves(out, true);
      return true;
    }
  }
  return false;
}

void RestUntil(std::optional<uint32_t> moment) {
  if (S().config.clock != ClockMode::Real) return;
  const uint32_t now = static_cast<uint32_t>(CounterNow() / 1000);
  uint32_t ms = kLongestRestMs;
  if (moment) ms = *moment > now ? std::min(*moment - now, kLongestRestMs) : 0;
  if (ms == 0) return;
  if (!S().window) {
    // In slices, so that a request to end is taken within a tenth of a second.
    constexpr uint32_t kSliceMs = 100;
    for (uint32_t slept = 0; slept < ms && !gEndAsked; slept += kSliceMs) {
      std::this_thread::sleep_for(std::chrono::milliseconds(std::min(kSliceMs, ms - slept)));
    }
    return;
  }
  // Waits on the display's connection; an event stays in SDL's queue for PollEvent.
  SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
}

bool KeyIsDown(Key key) {
  if (!S().window) return false;
  const Uint8* state = SDL_GetKeyboardState(nullptr);
  if (!state) return false;
  const std::pair<SDL_Scancode, Key> keys[] = {
      {SDL_SCANCODE_RETURN, Key::Enter}, {SDL_SCANCODE_KP_ENTER, Key::Enter},
      {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_SPACE, Key::Space},
      {SDL_SCANCODE_TAB, Key::Tab},       {SDL_SCANCODE_LEFT, Key::Left},
      {SDL_SCANCODE_RIGHT, Key::Right},   {SDL_SCANCODE_UP, Key::Up},
      {SDL_SCANCODE_DOWN, Key::Down}};
  for (const auto& [code, k] : keys) {
    if (k == key && state[code]) return true;
  }
  return false;
}

void StartTextInput(int x, int y, int width, int height) {
  if (!S().window) return;
  const SDL_Rect& r = S().pictureRect;
  SDL_Rect at{r.x + x * r.w / kPictureWidth, r.y + y * r.h / kPictureHeight,
              width * r.w / kPictureWidth, height * r.h / kPictureHeight};
  SDL_SetTextInputRect(&at);
  SDL_StartTextInput();
}

void StopTextInput() {
  if (S().window) SDL_StopTextInput();
}

void InjectEvent(const Event& event) { gInjected.push_back(event); }
size_t PendingInjected() { return gInjected.size(); }
void ClearInjected() { gInjected.clear(); }

void PostQuit(int code) {
  Event e;
  e.kind = EventKind::Quit;
  e.code = code;
  gInjected.push_back(e);
}

}  // namespace plat
