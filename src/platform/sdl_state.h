// State shared by the platform's own source files (never included outside src/platform/).
#pragma once

#include <SDL.h>

#include "platform/platform.h"

namespace plat::detail {

struct State {
  Config config;
  SDL_Window* window = nullptr;      // null when headless
  SDL_Renderer* renderer = nullptr;  // window renderer, or a software renderer on `surface`
  SDL_Surface* surface = nullptr;    // headless render surface (800x600)
  SDL_Texture* backBuffer = nullptr; // 800x600 render target that scenes draw into
  SDL_Rect pictureRect{0, 0, kPictureWidth, kPictureHeight};  // where the picture lands
  Presentation presentation = Presentation::Windowed;
  bool audioOpen = false;            // a real audio device is open
};

State& S();

// Window pixel -> picture pixel; false when the point lies outside the picture.
bool WindowToPicture(int wx, int wy, int& px, int& py);

}  // namespace plat::detail
