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

std::unique_ptr<Image> detail::CopyBackBuffer() {
  SDL_Renderer* r = Target();
  if (!r || !S().backBuffer) return nullptr;
  FlushDrawing();
  SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, kPictureWidth, kPictureHeight, 32,
                                                     SDL_PIXELFORMAT_ARGB8888);
  if (!copy) return nullptr;
  if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, copy->pixels, copy->pitch) != 0) {
    SDL_FreeSurface(copy);
    return nullptr;
  }
  for (int y = 0; y < kPictureHeight; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(copy->pixels) +
                                            static_cast<ptrdiff_t>(y) * copy->pitch);
    for (int x = 0; x < kPictureWidth; ++x) row[x] |= 0xFF000000u;
  }
  return MakeImage(copy, false, false);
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

}  // namespace plat
