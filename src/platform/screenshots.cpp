// Reading the back buffer: screenshots, a copy of the picture, single pixels, and PNG files.
#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/sdl_state.h"
#include "platform/testing.h"

namespace plat {

using detail::S;
using detail::State;

namespace {

// The back buffer with every drawing call so far, read into a new surface and made fully
// opaque (a copy shows what the screen shows); the renderer's target is put back as it was.
// Null when there is no back buffer or it cannot be read.
SDL_Surface* ReadOpaqueBackBuffer() {
  State& s = S();
  if (!s.renderer || !s.backBuffer) return nullptr;
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, kPictureWidth, kPictureHeight, 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
  if (!picture) return nullptr;
  SDL_Texture* previous = SDL_GetRenderTarget(s.renderer);
  SDL_SetRenderTarget(s.renderer, s.backBuffer);
  detail::FlushDrawing();
  const bool read = SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                         picture->pixels, picture->pitch) == 0;
  SDL_SetRenderTarget(s.renderer, previous);
  if (!read) {
    SDL_FreeSurface(picture);
    return nullptr;
  }
  for (int y = 0; y < kPictureHeight; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(picture->pixels) +
                                            static_cast<ptrdiff_t>(y) * picture->pitch);
    for (int x = 0; x < kPictureWidth; ++x) row[x] |= 0xFF000000u;
  }
  return picture;
}

}  // namespace

bool SaveBackBufferPng(const std::string& path) {
  SDL_Surface* shot = ReadOpaqueBackBuffer();
  if (!shot) return false;
  SDL_SetSurfaceBlendMode(shot, SDL_BLENDMODE_NONE);
  const bool ok = IMG_SavePNG(shot, path.c_str()) == 0;
  SDL_FreeSurface(shot);
  return ok;
}

std::unique_ptr<Image> CopyBackBuffer() {
  SDL_Surface* copy = ReadOpaqueBackBuffer();
  return copy ? detail::MakeImage(copy, false, false) : nullptr;
}

uint32_t ReadBackBufferPixel(int x, int y) {
  SDL_Renderer* r = detail::Target();
  if (!r) return 0;
  detail::FlushDrawing();
  uint32_t pixel = 0;
  const SDL_Rect rect{x, y, 1, 1};
  if (SDL_RenderReadPixels(r, &rect, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0) return 0;
  return pixel;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& argb) {
  if (width <= 0 || height <= 0 || argb.size() < static_cast<size_t>(width) * height) return false;
  std::vector<uint32_t> copy(argb.begin(), argb.begin() + static_cast<ptrdiff_t>(width) * height);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(copy.data(), width, height, 32, width * 4,
                                                      SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

bool WriteJpeg(const std::string& path, int width, int height, const std::vector<uint32_t>& argb) {
  if (width <= 0 || height <= 0 || argb.size() < static_cast<size_t>(width) * height) return false;
  std::vector<uint32_t> copy(argb.begin(), argb.begin() + static_cast<ptrdiff_t>(width) * height);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(copy.data(), width, height, 32, width * 4,
                                                      SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  const bool ok = IMG_SaveJPG(s, path.c_str(), 90) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace plat
