// Window, renderer and back buffer; events; pointer; clock; screenshots.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <thread>

#include "platform/audio.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/sdl_state.h"
#include "platform/x11.h"

namespace plat {
namespace detail {

State& S() {
  static State state;
  return state;
}

bool WindowToPicture(int wx, int wy, int& px, int& py) {
  const SDL_Rect& r = S().pictureRect;
  return ScreenToPicture(PicturePlace{r.x, r.y, r.w, r.h}, wx, wy, px, py);
}

}  // namespace detail

PicturePlace PlacePicture(Presentation presentation, int screenWidth, int screenHeight) {
  if (presentation != Presentation::Scaled || screenWidth <= 0 || screenHeight <= 0) {
    return {(screenWidth - kPictureWidth) / 2, (screenHeight - kPictureHeight) / 2,
            kPictureWidth, kPictureHeight};
  }
  // The largest size that fits, in whole pixels, with the picture's own proportions.
  const long long byWidth = static_cast<long long>(screenWidth) * kPictureHeight;
  const long long byHeight = static_cast<long long>(screenHeight) * kPictureWidth;
  const int width = byWidth <= byHeight ? screenWidth
                                        : static_cast<int>(byHeight / kPictureHeight);
  const int height = byWidth <= byHeight ? static_cast<int>(byWidth / kPictureWidth)
                                         : screenHeight;
  return {(screenWidth - width) / 2, (screenHeight - height) / 2, width, height};
}

bool ScreenToPicture(const PicturePlace& r, int sx, int sy, int& px, int& py) {
  if (r.width <= 0 || r.height <= 0) return false;
  // The screen pixel's place in the picture, rounded down, also left of or above it.
  const long long dx = static_cast<long long>(sx - r.x) * kPictureWidth;
  const long long dy = static_cast<long long>(sy - r.y) * kPictureHeight;
  px = static_cast<int>(dx >= 0 ? dx / r.width : -((-dx + r.width - 1) / r.width));
  py = static_cast<int>(dy >= 0 ? dy / r.height : -((-dy + r.height - 1) / r.height));
  return px >= 0 && py >= 0 && px < kPictureWidth && py < kPictureHeight;
}

using detail::S;
using detail::State;

namespace {

// ---- clock state -----------------------------------------------------------------------
constexpr uint32_t kVirtualStartMs = 10000;  // a virtual clock starts here, well away from 0
struct ClockState {
  uint32_t ms = kVirtualStartMs;
  uint64_t counter = uint64_t{kVirtualStartMs} * 1000;
  std::chrono::steady_clock::time_point origin = std::chrono::steady_clock::now();
} gClock;
std::optional<uint32_t> gDue;  // the earliest moment noted since the last TakeDue

uint64_t RealMicros() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                   std::chrono::steady_clock::now() - gClock.origin)
                                   .count()) +
         uint64_t{kVirtualStartMs} * 1000;
}

// ---- events and pointer ---------------------------------------------------------------
void UpdatePictureRect();

std::deque<Event> gInjected;
int gCursorCount = 0;
Cursor gCursorShape = Cursor::Arrow;
SDL_Cursor* gCursors[3] = {nullptr, nullptr, nullptr};
int gPointerX = 0, gPointerY = 0;

int VirtualKey(const SDL_Keysym& ks) {
  const SDL_Keycode k = ks.sym;
  if (k >= SDLK_a && k <= SDLK_z) return vk::KeyA + (k - SDLK_a);
  if (k >= SDLK_0 && k <= SDLK_9) return vk::Digit0 + (k - SDLK_0);
  if (k >= SDLK_F1 && k <= SDLK_F12) return vk::F1 + (k - SDLK_F1);
  switch (k) {
    case SDLK_BACKSPACE: return vk::Back;
    case SDLK_TAB: return vk::Tab;
    case SDLK_RETURN: return vk::Return;
    case SDLK_KP_ENTER: return vk::Return;
    case SDLK_ESCAPE: return vk::Escape;
    case SDLK_SPACE: return vk::Space;
    case SDLK_PAGEUP: return vk::PageUp;
    case SDLK_PAGEDOWN: return vk::PageDown;
    case SDLK_END: return vk::End;
    case SDLK_HOME: return vk::Home;
    case SDLK_LEFT: return vk::Left;
    case SDLK_UP: return vk::Up;
    case SDLK_RIGHT: return vk::Right;
    case SDLK_DOWN: return vk::Down;
    case SDLK_INSERT: return vk::Insert;
    case SDLK_DELETE: return vk::Delete;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return vk::Shift;
    case SDLK_LCTRL: case SDLK_RCTRL: return vk::Control;
    case SDLK_LALT: case SDLK_RALT: return vk::Menu;
    case SDLK_KP_PLUS: return vk::Add;
    case SDLK_KP_MINUS: return vk::Subtract;
    case SDLK_KP_MULTIPLY: return vk::Multiply;
    case SDLK_KP_DIVIDE: return vk::Divide;
    case SDLK_KP_PERIOD: return vk::Decimal;
    default: break;
  }
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return vk::Numpad0 + 1 + (k - SDLK_KP_1);
  if (k == SDLK_KP_0) return vk::Numpad0;
  return 0;
}

bool Translate(const SDL_Event& e, Event& out) {
  switch (e.type) {
    case SDL_QUIT:
      out = Event{};
      out.kind = EventKind::Quit;
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const int key = VirtualKey(e.key.keysym);
      if (key == 0) return false;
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
        gPointerX = out.x;
        gPointerY = out.y;
      }
      return true;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdatePictureRect();
      detail::ShowAgain();  // exposed, restored, moved: the window may have lost its picture
      return false;
    default:
      return false;
  }
}

void ApplyCursor() {
  if (!S().window) return;
  SDL_Cursor* c = gCursors[static_cast<int>(gCursorShape)];
  if (c) SDL_SetCursor(c);
  SDL_ShowCursor(gCursorCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
}

// The picture's place in the window: 1:1 centred (windowed), the whole 800x600 screen
// (full-screen), or enlarged to fit with black bars (scaled). Follows every size change.
void UpdatePictureRect() {
  State& s = S();
  detail::ShowAgain();
  // Window size, which is also the output size: the window does not ask for high-DPI pixels.
  int ww = kPictureWidth, wh = kPictureHeight;
  SDL_GetWindowSize(s.window, &ww, &wh);
  const PicturePlace place = PlacePicture(s.presentation, ww, wh);
  s.pictureRect = {place.x, place.y, place.width, place.height};
}

bool CreateBackBuffer() {
  State& s = S();
  // With the software renderer every present copies the back buffer into the window's own
  // pixels: in the window's format (opaque, no alpha) that is a plain copy, not a conversion of
  // every pixel. The back buffer is opaque all the same.
  Uint32 format = SDL_PIXELFORMAT_ARGB8888;
  if (s.softwareWindow && SDL_GetWindowPixelFormat(s.window) == SDL_PIXELFORMAT_RGB888) {
    format = SDL_PIXELFORMAT_RGB888;
  }
  s.backBuffer = SDL_CreateTexture(s.renderer, format, SDL_TEXTUREACCESS_TARGET, kPictureWidth,
                                   kPictureHeight);
  if (!s.backBuffer) {
    std::fprintf(stderr, "quillmere: cannot create the back buffer: %s\n", SDL_GetError());
    return false;
  }
  SDL_SetRenderTarget(s.renderer, s.backBuffer);
  SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
  SDL_RenderClear(s.renderer);
  detail::ForgetFrames();
  return true;
}

}  // namespace

// ---- lifecycle -------------------------------------------------------------------------
bool Init(const Config& config) {
  State& s = S();
  s.config = config;
  gClock = ClockState{};
  gInjected.clear();
  gCursorCount = 0;
  gCursorShape = Cursor::Arrow;
  gPointerX = gPointerY = 0;
  gDue.reset();
  SampleClock();
  GraphicsWarmUp();

  if (config.headless) {
    if (SDL_Init(0) != 0) {
      std::fprintf(stderr, "quillmere: SDL: %s\n", SDL_GetError());
      return false;
    }
    s.surface = SDL_CreateRGBSurfaceWithFormat(0, kPictureWidth, kPictureHeight, 32,
                                               SDL_PIXELFORMAT_ARGB8888);
    s.renderer = s.surface ? SDL_CreateSoftwareRenderer(s.surface) : nullptr;
    if (!s.renderer) {
      std::fprintf(stderr, "quillmere: cannot create the offscreen renderer: %s\n",
                   SDL_GetError());
      Shutdown();
      return false;
    }
    s.pictureRect = {0, 0, kPictureWidth, kPictureHeight};
    return CreateBackBuffer();
  }

  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // A tap on a touch screen moves the pointer there and clicks: SDL makes mouse events of it.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "quillmere: cannot start the display: %s\n", SDL_GetError());
    return false;
  }
  s.window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                              SDL_WINDOWPOS_CENTERED, kPictureWidth, kPictureHeight,
                              SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
  if (!s.window) {
    std::fprintf(stderr, "quillmere: cannot create the window: %s\n", SDL_GetError());
    Shutdown();
    return false;
  }
  if (!config.iconPath.empty()) {
    SDL_RWops* file = detail::OpenDataFile(config.iconPath);
    if (SDL_Surface* icon = file ? IMG_Load_RW(file, 1) : nullptr) {
      SDL_SetWindowIcon(s.window, icon);
      SDL_FreeSurface(icon);
    }
  }
  if (config.softwareRenderer) {
    // The window's own surface, with no renderer of the driver's behind it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  if (!s.renderer) {
    s.renderer = SDL_CreateRenderer(s.window, -1,
                                    SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  }
  if (!s.renderer) s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
  if (!s.renderer) {
    std::fprintf(stderr, "quillmere: cannot create a renderer: %s\n", SDL_GetError());
    Shutdown();
    return false;
  }
  SDL_RendererInfo info;
  s.softwareWindow =
      SDL_GetRendererInfo(s.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  gCursors[0] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  gCursors[1] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  gCursors[2] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
  SDL_StopTextInput();  // text events only while an edit box has the focus
  return CreateBackBuffer();
}

void Shutdown() {
  // Sounds and fonts go first, while the renderer and SDL still exist.
  AudioShutdown();
  GraphicsShutdown();
  State& s = S();
  if (s.backBuffer) SDL_DestroyTexture(s.backBuffer);
  if (s.renderer) SDL_DestroyRenderer(s.renderer);
  if (s.surface) SDL_FreeSurface(s.surface);
  for (SDL_Cursor*& c : gCursors) {
    if (c) SDL_FreeCursor(c);
    c = nullptr;
  }
  detail::ForgetXDisplay();
  if (s.window) SDL_DestroyWindow(s.window);
  s.backBuffer = nullptr;
  s.renderer = nullptr;
  s.surface = nullptr;
  s.window = nullptr;
  s.softwareWindow = false;
  gInjected.clear();
  s.config = Config{};  // after shut-down nothing is headless or virtual any more
  SDL_Quit();
}

bool IsHeadless() { return S().config.headless; }

namespace {

// The window at (0,0) as large as the screen, where it is not yet.
void CoverScreen(SDL_Window* window) {
  SDL_DisplayMode desktop;
  if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) return;
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(window, &x, &y);
  SDL_GetWindowSize(window, &w, &h);
  if (x != 0 || y != 0) SDL_SetWindowPosition(window, 0, 0);
  if (w != desktop.w || h != desktop.h) SDL_SetWindowSize(window, desktop.w, desktop.h);
}

}  // namespace

void ShowWindow(Presentation presentation) {
  State& s = S();
  s.presentation = presentation;
  if (!s.window) {
    s.pictureRect = {0, 0, kPictureWidth, kPictureHeight};
    return;
  }
  // Windowed and scaled, the window covers the whole screen, black around the picture. A
  // window manager is asked for that (it puts the window above panels and docks), and the
  // window is then still 800x600: SDL waits for the manager to change it, up to 100 ms, and a
  // change ends the wait. Without a manager there is nobody to ask (SDL would wait all 100 ms):
  // the window is put there itself, before it is shown.
  const bool manager = detail::HasWindowManager(s.window);
  if (presentation != Presentation::FullScreen && !manager) CoverScreen(s.window);
  SDL_ShowWindow(s.window);
  if (presentation == Presentation::FullScreen &&
      SDL_SetWindowFullscreen(s.window, SDL_WINDOW_FULLSCREEN) != 0) {
    std::fprintf(stderr, "quillmere: full-screen mode failed (%s); showing the picture centred\n",
                 SDL_GetError());
    s.presentation = presentation = Presentation::Windowed;
    if (!manager) CoverScreen(s.window);
  }
  if (presentation != Presentation::FullScreen && manager) {
    SDL_SetWindowFullscreen(s.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    CoverScreen(s.window);  // a manager that would not: the window covers the screen itself
  }
  SDL_PumpEvents();
  SDL_RaiseWindow(s.window);
  UpdatePictureRect();
  ApplyCursor();
}

Presentation CurrentPresentation() { return S().presentation; }

// ---- clock -----------------------------------------------------------------------------
void SampleClock() {
  switch (S().config.clock) {
    case ClockMode::Real: {
      gClock.counter = RealMicros();
      gClock.ms = static_cast<uint32_t>(gClock.counter / 1000);
      break;
    }
    case ClockMode::Virtual:
      gClock.ms += S().config.virtualStepMs;
      gClock.counter = uint64_t{gClock.ms} * 1000;
      break;
    case ClockMode::Played:
      break;
  }
  if (S().audioOpen) AudioPass();  // a new pass: music decoded meanwhile starts playing
}

void ForceClock(uint32_t ms, uint64_t counter) {
  gClock.ms = ms;
  gClock.counter = counter;
}

uint32_t Milliseconds() { return gClock.ms; }
uint64_t Counter() { return gClock.counter; }
uint64_t CounterFrequency() { return 1000000; }
uint64_t CounterNow() {
  return S().config.clock == ClockMode::Real ? RealMicros() : gClock.counter;
}
void Sleep(uint32_t ms) {
  if (S().config.clock == ClockMode::Real && ms > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
}
ClockMode CurrentClockMode() { return S().config.clock; }

void NoteDue(uint32_t moment) {
  if (!gDue || moment < *gDue) gDue = moment;
}

bool ClockPast(uint32_t deadline) {
  if (gClock.ms > deadline) return true;
  NoteDue(deadline + 1);
  return false;
}

bool ClockReached(uint32_t moment) {
  if (gClock.ms >= moment) return true;
  NoteDue(moment);
  return false;
}

std::optional<uint32_t> TakeDue() {
  const std::optional<uint32_t> due = gDue;
  gDue.reset();
  return due;
}

// ---- events ----------------------------------------------------------------------------
namespace {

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

bool PollEvent(Event& out) {
  if (!gInjected.empty()) {
    out = gInjected.front();
    gInjected.pop_front();
    MergeWaitingMoves(out, false);
    if (out.kind == EventKind::MouseMove || out.kind == EventKind::MouseDown ||
        out.kind == EventKind::MouseUp) {
      if (out.onPicture) {
        gPointerX = out.x;
        gPointerY = out.y;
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
  const uint32_t now = static_cast<uint32_t>(RealMicros() / 1000);
  uint32_t ms = kLongestRestMs;
  if (moment) ms = *moment > now ? std::min(*moment - now, kLongestRestMs) : 0;
  if (ms == 0) return;
  if (!S().window) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return;
  }
  // Waits on the display's connection; an event stays in SDL's queue for PollEvent.
  SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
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

// ---- pointer ---------------------------------------------------------------------------
void SetCursor(Cursor shape) {
  gCursorShape = shape;
  ApplyCursor();
}
Cursor CurrentCursor() { return gCursorShape; }

int ShowCursorStep(bool show) {
  gCursorCount += show ? 1 : -1;
  ApplyCursor();
  return gCursorCount;
}
bool CursorVisible() { return gCursorCount >= 0; }

void WarpPointer(int x, int y) {
  gPointerX = x;
  gPointerY = y;
  State& s = S();
  if (s.window) {
    const int wx = s.pictureRect.x + x * s.pictureRect.w / kPictureWidth;
    const int wy = s.pictureRect.y + y * s.pictureRect.h / kPictureHeight;
    SDL_WarpMouseInWindow(s.window, wx, wy);
  }
  Event e;
  e.kind = EventKind::MouseMove;
  e.x = x;
  e.y = y;
  gInjected.push_back(e);
}

void PointerPosition(int& x, int& y) {
  x = gPointerX;
  y = gPointerY;
}

// ---- screenshots -----------------------------------------------------------------------
bool SaveBackBufferPng(const std::string& path) {
  State& s = S();
  if (!s.renderer || !s.backBuffer) return false;
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, kPictureWidth, kPictureHeight, 32,
                                                     SDL_PIXELFORMAT_ARGB8888);
  if (!shot) return false;
  SDL_Texture* previous = SDL_GetRenderTarget(s.renderer);
  SDL_SetRenderTarget(s.renderer, s.backBuffer);
  detail::FlushDrawing();
  bool ok = SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                 shot->pitch) == 0;
  SDL_SetRenderTarget(s.renderer, previous);
  if (ok) {
    // A screenshot shows what the screen shows: fully opaque.
    SDL_SetSurfaceBlendMode(shot, SDL_BLENDMODE_NONE);
    auto* px = static_cast<uint32_t*>(shot->pixels);
    for (int i = 0; i < kPictureWidth * kPictureHeight; ++i) px[i] |= 0xFF000000u;
    ok = IMG_SavePNG(shot, path.c_str()) == 0;
  }
  SDL_FreeSurface(shot);
  return ok;
}

}  // namespace plat
