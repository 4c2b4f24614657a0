// State shared by the platform's own source files (never included outside src/platform/).
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics.h"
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
  bool softwareWindow = false;       // the window's renderer draws into the window's own pixels
};

State& S();

// Window pixel -> picture pixel; false when the point lies outside the picture.
bool WindowToPicture(int wx, int wy, int& px, int& py);

// Drawing calls wait until the frame is shown (graphics.cpp): FlushDrawing carries out those
// still waiting, before the back buffer is read; ShowAgain makes the next frame reach the
// window even if it is the same as the last (the window was exposed or changed);
// ForgetFrames drops every kept call (before the renderer goes, or after the back buffer was
// drawn behind the drawing calls' back).
// A picture's or sound's file opened for a decoder: only a regular file, opened without
// waiting (a pipe or a device named like one is refused). Null when it cannot be opened.
SDL_RWops* OpenDataFile(const std::string& path);

void FlushDrawing();
void ShowAgain();
void ForgetFrames();

// The picture the back buffer holds now (the drawing calls still waiting carried out first),
// as an opaque picture; null when it cannot be read.
std::unique_ptr<Image> CopyBackBuffer();
// A picture of width x height ARGB pixels (row by row, not premultiplied); null when the
// size is empty or the pixels are too few.
std::unique_ptr<Image> ImageFromPixels(int width, int height, const std::vector<uint32_t>& argb);
// The overlay drawn at every present (SetPresentOverlay), to be put back later.
std::function<void()> PresentOverlay();

}  // namespace plat::detail
