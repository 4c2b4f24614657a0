// The window, its renderer and the back buffer: starting and ending a backend, showing the
// window, and where the picture lands in it.
#include <SDL.h>
#include <SDL_opengl.h>

#include <cctype>
#include <string>

#include "platform/audio.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/sdl_state.h"
#include "platform/warn.h"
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

// The picture's place in the window: 1:1 centred (windowed), the whole 800x600 screen
// (full-screen), or enlarged to fit with black bars (scaled). Follows every size change.
void detail::UpdatePictureRect() {
  State& s = S();
  detail::ShowAgain();
  // Window size, which is also the output size: the window does not ask for high-DPI pixels.
  int ww = kPictureWidth, wh = kPictureHeight;
  SDL_GetWindowSize(s.window, &ww, &wh);
  const PicturePlace place = PlacePicture(s.presentation, ww, wh);
  s.pictureRect = {place.x, place.y, place.width, place.height};
}

namespace {

// The name of the OpenGL implementation of the display ("llvmpipe (LLVM 15.0.6, 256 bits)",
// "Mesa Intel(R) UHD Graphics 620"), asked of a context on a small hidden window of its own,
// which goes with the library it loaded; empty when there is none.
std::string OpenGlName() {
  SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
  if (!probe) return {};
  std::string out;
  if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
    if (name) out = reinterpret_cast<const char*>(name);
    SDL_GL_DeleteContext(context);
  }
  SDL_DestroyWindow(probe);
  return out;
}

// An implementation that draws with the processor: Mesa's llvmpipe, softpipe and swrast,
// OpenSWR, and Windows's own GDI Generic and Basic Render Driver.
bool IsSoftwareRasteriser(const std::string& name) {
  std::string lower;
  for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* word :
       {"llvmpipe", "softpipe", "swrast", "software", "swr", "gdi generic", "basic render"}) {
    if (lower.find(word) != std::string::npos) return true;
  }
  return false;
}

// SDL's own software renderer, drawing into the window's own pixels.
SDL_Renderer* SoftwareRenderer(SDL_Window* window) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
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
    Warn("cannot create the back buffer: %s", SDL_GetError());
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
  detail::ResetClock();
  ClearInjected();
  detail::ResetPointer();
  SampleClock();
  GraphicsWarmUp();
  // Ours, not SDL's: the headless backend reads no SDL events, and both end alike.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  detail::CatchEndSignals(true);

  if (config.headless) {
    if (SDL_Init(0) != 0) {
      Warn("SDL: %s", SDL_GetError());
      return false;
    }
    s.surface = SDL_CreateRGBSurfaceWithFormat(0, kPictureWidth, kPictureHeight, 32,
                                               SDL_PIXELFORMAT_ARGB8888);
    s.renderer = s.surface ? SDL_CreateSoftwareRenderer(s.surface) : nullptr;
    if (!s.renderer) {
      Warn("cannot create the offscreen renderer: %s", SDL_GetError());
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
    Warn("cannot start the display: %s", SDL_GetError());
    return false;
  }
  s.window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                              SDL_WINDOWPOS_CENTERED, kPictureWidth, kPictureHeight,
                              SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
  if (!s.window) {
    Warn("cannot create the window: %s", SDL_GetError());
    Shutdown();
    return false;
  }
  if (!config.iconPath.empty()) {
    if (SDL_Surface* icon = detail::DecodePicture(config.iconPath, nullptr)) {
      SDL_SetWindowIcon(s.window, icon);
      SDL_FreeSurface(icon);
    }
  }
  if (config.softwareRenderer) {
    s.renderer = SoftwareRenderer(s.window);
    s.rendererReport = "SDL's software renderer: the picture 1:1, or enlarged by the program";
  }
  if (!s.renderer) {
    // Without a graphics card the accelerated renderer is OpenGL on a rasteriser of the
    // processor, which enlarges the picture at many times the cost of SDL's own renderer with
    // the program's stretch of only what changed (and loads some 60 MB of driver).
    if (!detail::XOffersDirectRendering(s.window)) {
      s.renderer = SoftwareRenderer(s.window);
      s.rendererReport =
          "SDL's software renderer, the picture enlarged by the program: the X "
          "display offers no direct rendering (DRI), so OpenGL would be a "
          "software rasteriser, which costs far more";
    } else if (const std::string gl = OpenGlName(); IsSoftwareRasteriser(gl)) {
      s.renderer = SoftwareRenderer(s.window);
      s.rendererReport =
          "SDL's software renderer, the picture enlarged by the program: OpenGL "
          "here is " +
          gl + ", a software rasteriser, which costs far more";
    }
  }
  if (!s.renderer) {
    s.renderer = SDL_CreateRenderer(s.window, -1,
                                    SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    SDL_RendererInfo info;
    if (s.renderer && SDL_GetRendererInfo(s.renderer, &info) == 0) {
      s.rendererReport = std::string(info.name) + ", the accelerated renderer, for the word scaled";
    }
  }
  if (!s.renderer) {
    s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
    s.rendererReport = "SDL's software renderer (no other renderer could be made)";
  }
  if (!s.renderer) {
    Warn("cannot create a renderer: %s", SDL_GetError());
    Shutdown();
    return false;
  }
  SDL_RendererInfo info;
  s.softwareWindow =
      SDL_GetRendererInfo(s.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  detail::CreateCursors();
  SDL_StopTextInput();  // text events only while a text is edited (StartTextInput)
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
  detail::FreeCursors();
  detail::ForgetXDisplay();
  detail::ForgetShownPicture();
  if (s.window) SDL_DestroyWindow(s.window);
  s.backBuffer = nullptr;
  s.renderer = nullptr;
  s.surface = nullptr;
  s.window = nullptr;
  s.softwareWindow = false;
  s.rendererReport.clear();
  ClearInjected();
  detail::CatchEndSignals(false);
  s.config = Config{};  // after shut-down nothing is headless or virtual any more
  SDL_Quit();
}

bool IsHeadless() { return S().config.headless; }

bool HasWindow() { return S().window != nullptr; }

bool WindowOnScreen() {
  SDL_Window* w = S().window;
  return w && (SDL_GetWindowFlags(w) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

bool CanDraw() { return S().renderer != nullptr; }

std::string RendererReport() {
  const State& s = S();
  if (s.config.headless) return "headless: SDL's software renderer on a picture in memory";
  return s.rendererReport;
}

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
    Warn("full-screen mode failed (%s); showing the picture centred", SDL_GetError());
    s.presentation = presentation = Presentation::Windowed;
    if (!manager) CoverScreen(s.window);
  }
  if (presentation != Presentation::FullScreen && manager) {
    SDL_SetWindowFullscreen(s.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    CoverScreen(s.window);  // a manager that would not: the window covers the screen itself
  }
  SDL_PumpEvents();
  SDL_RaiseWindow(s.window);
  detail::UpdatePictureRect();
  detail::ApplyCursor();
}

Presentation CurrentPresentation() { return S().presentation; }

}  // namespace plat
