// What each drawing call draws, carried out on the SDL renderer by the rules of graphics.h;
// the calls are kept until the frame is shown (frames.cpp).
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/graphics.h"
#include "platform/sdl_state.h"

namespace plat {

using detail::Op;
using detail::Record;
using detail::S;
using detail::State;

// Rebinds the back buffer only when another target is set, so a run of calls switches once.
// Without a back buffer the current target stays as it is.
SDL_Renderer* detail::Target() {
  State& s = S();
  if (!s.renderer) return nullptr;
  if (s.backBuffer && SDL_GetRenderTarget(s.renderer) != s.backBuffer) {
    SDL_SetRenderTarget(s.renderer, s.backBuffer);
  }
  return s.renderer;
}

namespace {

// The colour is 0xAARRGGBB: 0x80FF0000 blends red at alpha 128. The renderer keeps colour and
// blend mode, so this must run before the fill or line that uses them.
void SetColour(SDL_Renderer* r, uint32_t argb) {
  const Uint8 a = static_cast<Uint8>(argb >> 24);
  SDL_SetRenderDrawColor(r, static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8),
                         static_cast<Uint8>(argb), a);
  SDL_SetRenderDrawBlendMode(r, a == 0xFF ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

// A pixel coordinate of a position far off the picture (or not a number) kept within a range
// where rectangle sums cannot overflow: drawing there shows nothing either way.
constexpr float kFarOff = 1 << 24;
// NaN is the one value unequal to itself and becomes 0. Clamping comes before the cast because
// converting a float outside int's range is undefined.
inline int Pixel(float v) { return v == v ? static_cast<int>(std::clamp(v, -kFarOff, kFarOff)) : 0; }
// Whole numbers up to 1 << 24 are exact in a float, so a clamped position survives being recorded
// as one.
inline int Pixel(int v) { return std::clamp(v, -(1 << 24), 1 << 24); }

// The pixels whose centres lie in [a, b).
inline int SpanStart(float a) { return Pixel(std::ceil(a)); }

// The end pixels x1 and y1 are excluded; an empty or reversed span draws nothing.
void FillPixels(SDL_Renderer* r, int x0, int y0, int x1, int y1) {
  if (x1 <= x0 || y1 <= y0) return;
  const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
  SDL_RenderFillRect(r, &rect);
}

}  // namespace

void detail::Execute(const Call& c) {
  SDL_Renderer* r = Target();
  if (!r) return;
  SDL_Texture* t = c.texture ? c.texture->texture : nullptr;
  switch (c.op) {
    case Op::Image: {
      // Scale mode and modulation stay on the texture between calls, so each image case sets them
      // all; otherwise an earlier tint would show here.
      SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
      SDL_SetTextureColorMod(t, 255, 255, 255);
      SDL_SetTextureAlphaMod(t, 255);
      const SDL_FRect dst{c.x, c.y, c.w, c.h};
      SDL_RenderCopyF(r, t, nullptr, &dst);
      break;
    }
    case Op::Natural:
    case Op::Tinted: {
      SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
      const uint32_t mod = c.op == Op::Tinted ? c.argb : 0xFFFFFFFF;
      SDL_SetTextureColorMod(t, static_cast<Uint8>(mod >> 16), static_cast<Uint8>(mod >> 8),
                             static_cast<Uint8>(mod));
      SDL_SetTextureAlphaMod(t, static_cast<Uint8>(mod >> 24));
      const SDL_Rect dst{static_cast<int>(c.x), static_cast<int>(c.y), c.texture->width,
                         c.texture->height};
      SDL_RenderCopy(r, t, nullptr, &dst);
      break;
    }
    case Op::Fill:
      SetColour(r, c.argb);
      // The far edge is rounded from the sum, not from a rounded width, so fills that share an
      // edge neither overlap nor leave a gap. With x 0.5 and width 2 the span is 1 to 3: pixels 1
      // and 2.
      FillPixels(r, SpanStart(c.x), SpanStart(c.y), SpanStart(c.x + c.w), SpanStart(c.y + c.h));
      break;
    case Op::Rect: {
      SetColour(r, c.argb);
      // The pen straddles the edge. For x 10, width 20 and pen 1 the outer span is 10 to 31 and
      // the inner 11 to 30, leaving columns 10 and 30 for the sides.
      const float half = std::max(c.pen, 1.0f) * 0.5f;
      const int ox0 = SpanStart(c.x - half), ox1 = SpanStart(c.x + c.w + half);
      const int oy0 = SpanStart(c.y - half), oy1 = SpanStart(c.y + c.h + half);
      const int ix0 = SpanStart(c.x + half), ix1 = SpanStart(c.x + c.w - half);
      const int iy0 = SpanStart(c.y + half), iy1 = SpanStart(c.y + c.h - half);
      if (ix1 <= ix0 || iy1 <= iy0) {  // the pen covers the whole inside
        FillPixels(r, ox0, oy0, ox1, oy1);
        break;
      }
      // Four bands that do not overlap, so translucent pens blend every pixel once.
      FillPixels(r, ox0, oy0, ox1, iy0);
      FillPixels(r, ox0, iy1, ox1, oy1);
      FillPixels(r, ox0, iy0, ix0, iy1);
      FillPixels(r, ix1, iy0, ox1, iy1);
      break;
    }
    case Op::Line: {
      SetColour(r, c.argb);
      // For a line, w and h hold the second end point, not a size.
      const float x1 = c.x, y1 = c.y, x2 = c.w, y2 = c.h;
      if (c.pen <= 1.0f) {
        SDL_RenderDrawLineF(r, x1, y1, x2, y2);
        break;
      }
      const float half = c.pen * 0.5f;
      // A line whose ends coincide also lands here: its span is empty, so it draws nothing and
      // never reaches the division by len.
      if (y1 == y2 || x1 == x2) {  // straight lines as exact pixel bands
        if (y1 == y2) {
          FillPixels(r, SpanStart(std::min(x1, x2)), SpanStart(y1 - half),
                     SpanStart(std::max(x1, x2)), SpanStart(y1 + half));
        } else {
          FillPixels(r, SpanStart(x1 - half), SpanStart(std::min(y1, y2)), SpanStart(x1 + half),
                     SpanStart(std::max(y1, y2)));
        }
        break;
      }
      const float dx = x2 - x1, dy = y2 - y1;
      const float len = std::sqrt(dx * dx + dy * dy);
      // The line's normal, scaled to half the pen: from (0, 0) to (3, 4) with pen 10 it is (-4,
      // 3), and the corners lie that far to either side of each end.
      const float nx = -dy / len * half, ny = dx / len * half;
      const SDL_Color col{static_cast<Uint8>(c.argb >> 16), static_cast<Uint8>(c.argb >> 8),
                          static_cast<Uint8>(c.argb), static_cast<Uint8>(c.argb >> 24)};
      const SDL_Vertex v[4] = {{{x1 + nx, y1 + ny}, col, {0, 0}},
                               {{x2 + nx, y2 + ny}, col, {0, 0}},
                               {{x2 - nx, y2 - ny}, col, {0, 0}},
                               {{x1 - nx, y1 - ny}, col, {0, 0}}};
      const int indices[6] = {0, 1, 2, 0, 2, 3};
      // Without a texture SDL blends by the renderer's draw mode, so SetColour above matters
      // although the vertices carry the colour.
      SDL_RenderGeometry(r, nullptr, v, 4, indices, 6);
      break;
    }
    case Op::Clear:
      // Filled rather than cleared: a clear would pass over the clipping rectangle of a frame
      // drawn again only where it changed (frames.cpp).
      SDL_SetRenderDrawColor(r, static_cast<Uint8>(c.argb >> 16), static_cast<Uint8>(c.argb >> 8),
                             static_cast<Uint8>(c.argb), static_cast<Uint8>(c.argb >> 24));
      // Blending is off so that a translucent colour replaces the old pixels instead of mixing
      // with them.
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
      SDL_RenderFillRect(r, nullptr);
      break;
  }
}

void DrawImage(const Image& image, float x, float y, float width, float height) {
  if (width <= 0 || height <= 0) return;
  Record(Op::Image, &image.impl()->shared, x, y, width, height, 0, 0);
}

void DrawImageNatural(const Image& image, int x, int y) {
  Record(Op::Natural, &image.impl()->shared, static_cast<float>(Pixel(x)),
         static_cast<float>(Pixel(y)), 0, 0, 0, 0);
}

// Rounds halves up, below zero too (2.5 to 3, -1.5 to -1). It must happen before recording, as the
// cast in Execute would cut towards zero.
void DrawImageTinted(const Image& image, float x, float y, uint32_t argb) {
  Record(Op::Tinted, &image.impl()->shared, static_cast<float>(Pixel(std::floor(x + 0.5f))),
         static_cast<float>(Pixel(std::floor(y + 0.5f))), 0, 0, 0, argb);
}

void FillRect(uint32_t argb, float x, float y, float width, float height) {
  if (width <= 0 || height <= 0) return;
  Record(Op::Fill, nullptr, x, y, width, height, 0, argb);
}

void DrawRect(uint32_t argb, float penWidth, float x, float y, float width, float height) {
  // Zero is allowed, unlike in FillRect: the pen still covers pixels, so width 0 with pen 1 gives
  // a column one pixel wide.
  if (width < 0 || height < 0) return;
  Record(Op::Rect, nullptr, x, y, width, height, penWidth, argb);
}

// The ends may come in either order; Execute sorts them where it fills bands.
void DrawLine(uint32_t argb, float penWidth, float x1, float y1, float x2, float y2) {
  Record(Op::Line, nullptr, x1, y1, x2, y2, penWidth, argb);
}

void Clear(uint32_t argb) { Record(Op::Clear, nullptr, 0, 0, 0, 0, 0, argb); }

}  // namespace plat
