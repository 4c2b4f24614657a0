// Display modes: the SDL service, and the fixed service of the headless backend.
#include <SDL.h>

#include <algorithm>

#include "platform/platform.h"
#include "platform/sdl_state.h"

namespace plat {
namespace {

int Bits(Uint32 format) {
  // A mode with four bytes per pixel is the familiar 32-bit mode even when SDL counts 24 bits.
  const int bytes = SDL_BYTESPERPIXEL(format);
  return bytes >= 4 ? 32 : bytes * 8;
}

DisplayMode FromSdl(const SDL_DisplayMode& m) {
  return DisplayMode{m.w, m.h, Bits(m.format), m.refresh_rate};
}

class SdlDisplay final : public DisplayService {
 public:
  bool CurrentMode(DisplayMode& out) override {
    SDL_DisplayMode m;
    if (SDL_GetCurrentDisplayMode(0, &m) != 0) return false;
    out = FromSdl(m);
    return true;
  }

  // Modes of equal size and depth are listed with rising refresh rate, as the search expects.
  std::vector<DisplayMode> ListModes() override {
    std::vector<DisplayMode> modes;
    const int n = SDL_GetNumDisplayModes(0);
    for (int i = n - 1; i >= 0; --i) {
      SDL_DisplayMode m;
      if (SDL_GetDisplayMode(0, i, &m) == 0) modes.push_back(FromSdl(m));
    }
    return modes;
  }

  bool TestMode(const DisplayMode& mode, bool withRate) override {
    return Find(mode, withRate, nullptr);
  }

  bool SetMode(const DisplayMode& mode, bool withRate) override {
    SDL_DisplayMode m;
    if (!Find(mode, withRate, &m) || !detail::S().window) return false;
    // The change itself happens when the window is shown full-screen.
    return SDL_SetWindowDisplayMode(detail::S().window, &m) == 0;
  }

  bool RestoreMode(const DisplayMode&) override {
    SDL_Window* w = detail::S().window;
    if (!w) return false;
    if (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN) {
      return SDL_SetWindowFullscreen(w, 0) == 0;
    }
    return true;
  }

  void RestoreStoredSettings() override {
    // SDL puts the desktop's own mode back whenever a full-screen window leaves full screen.
  }

  void ScreenSize(int& width, int& height) override {
    SDL_DisplayMode m;
    if (SDL_GetDesktopDisplayMode(0, &m) == 0) {
      width = m.w;
      height = m.h;
    } else {
      width = kPictureWidth;
      height = kPictureHeight;
    }
  }

 private:
  // The system mode matching size and depth (and refresh rate when asked for).
  static bool Find(const DisplayMode& mode, bool withRate, SDL_DisplayMode* out) {
    const int n = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < n; ++i) {
      SDL_DisplayMode m;
      if (SDL_GetDisplayMode(0, i, &m) != 0) continue;
      if (m.w != mode.width || m.h != mode.height || Bits(m.format) != mode.bitsPerPixel) continue;
      if (withRate && m.refresh_rate != mode.refreshRate) continue;
      if (out) *out = m;
      return true;
    }
    return false;
  }
};

// Headless: a desktop-sized screen that offers no mode to switch to.
class HeadlessDisplay final : public DisplayService {
 public:
  bool CurrentMode(DisplayMode& out) override {
    out = DisplayMode{1280, 1024, 32, 60};
    return true;
  }
  std::vector<DisplayMode> ListModes() override { return {}; }
  bool TestMode(const DisplayMode&, bool) override { return false; }
  bool SetMode(const DisplayMode&, bool) override { return false; }
  bool RestoreMode(const DisplayMode&) override { return true; }
  void RestoreStoredSettings() override {}
  void ScreenSize(int& width, int& height) override {
    width = 1280;
    height = 1024;
  }
};

}  // namespace

int DisplayRefreshRate() {
  constexpr int kUnknown = 60;
  SDL_Window* w = detail::S().window;
  if (!w) return kUnknown;
  const int index = SDL_GetWindowDisplayIndex(w);
  SDL_DisplayMode m;
  if (index < 0 || SDL_GetCurrentDisplayMode(index, &m) != 0 || m.refresh_rate <= 0) {
    return kUnknown;
  }
  return m.refresh_rate;
}

DisplayService& Display() {
  static SdlDisplay sdl;
  static HeadlessDisplay headless;
  if (detail::S().window) return sdl;
  return headless;
}

}  // namespace plat
