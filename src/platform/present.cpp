// Showing the picture in the window.
//
// With SDL's software renderer the window's own pixels (its surface) are written here, and
// only what changed: the areas of the picture that changed since the window last showed it
// (frames.cpp finds them from the drawing calls) are copied 1:1, or enlarged by the program's
// own bilinear stretch, and only those areas are sent to the display. The stretch gives every
// window pixel a value that depends on the picture alone, never on the area being stretched,
// so a frame stretched in parts is exactly the frame stretched whole. Other renderers (a
// graphics card's) copy the whole picture and present the window.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define QM_STRETCH_SSE2 1
#endif

#include "platform/graphics.h"
#include "platform/sdl_state.h"
#include "platform/testing.h"

namespace plat {
namespace detail {
namespace {

// One axis of the stretch: for every window pixel, the picture pixel at or before its centre
// (never the last, so that the next one exists) and the weight, 0 to 256, of the next one; and
// for the rows, those weights as the four channels' factors of the two pixels.
struct Axis {
  std::vector<int> index;
  std::vector<uint32_t> weight;
  std::vector<uint16_t> factors;  // per window pixel: 256 - w four times, then w four times
};

Axis MakeAxis(int picture, int window) {
  Axis a;
  a.index.resize(static_cast<size_t>(window));
  a.weight.resize(static_cast<size_t>(window));
  // The centre of window pixel d lies at (d + 0.5) * picture / window - 0.5 in picture
  // pixels; times 2 * window that is a whole number, so the table is exact.
  const long long den = 2LL * window;
  for (int d = 0; d < window; ++d) {
    const long long num = (2LL * d + 1) * picture - window;
    int i = 0;
    uint32_t w = 0;
    if (num > 0) {
      i = static_cast<int>(num / den);
      w = static_cast<uint32_t>(((num % den) * 256 + den / 2) / den);
      if (w == 256) {
        ++i;
        w = 0;
      }
    }
    if (i >= picture - 1) {
      i = picture - 2;
      w = 256;
    }
    a.index[static_cast<size_t>(d)] = i;
    a.weight[static_cast<size_t>(d)] = w;
  }
  a.factors.resize(static_cast<size_t>(window) * 8);
  for (size_t d = 0; d < a.weight.size(); ++d) {
    for (size_t k = 0; k < 4; ++k) {
      a.factors[8 * d + k] = static_cast<uint16_t>(256 - a.weight[d]);
      a.factors[8 * d + 4 + k] = static_cast<uint16_t>(a.weight[d]);
    }
  }
  return a;
}

// a and b blended, b weighing w of 256, channel by channel (two channels at a time): each
// channel (a * (256 - w) + b * w + 128) / 256, rounded down. The SSE2 forms below compute the
// same, to the bit, so that a pixel comes out alike whichever of them makes it.
inline uint32_t Blend(uint32_t a, uint32_t b, uint32_t w) {
  const uint32_t v = 256 - w;
  const uint32_t rb =
      (((a & 0x00FF00FFu) * v + (b & 0x00FF00FFu) * w + 0x00800080u) >> 8) & 0x00FF00FFu;
  const uint32_t ag =
      (((a >> 8) & 0x00FF00FFu) * v + ((b >> 8) & 0x00FF00FFu) * w + 0x00800080u) & 0xFF00FF00u;
  return rb | ag;
}

struct Shown {
  SDL_Surface* surface = nullptr;  // the window surface the last present wrote into
  int width = 0, height = 0;
  Uint32 format = 0;
  SDL_Rect place{};  // where the picture was in it
  int stretchWidth = 0, stretchHeight = 0;
  Axis x, y;                      // the stretch to place.w x place.h
  std::vector<uint32_t> picture;  // the picture as the window shows it (when stretched)
  std::vector<uint32_t> rows[2];  // picture rows stretched across, by the rows' parity
};

Shown& Last() {
  static Shown shown;
  return shown;
}

bool Stretched(const SDL_Rect& place) {
  return place.w != kPictureWidth || place.h != kPictureHeight;
}

// Picture row `source` stretched across into `out`, window pixels [x0, x1).
void StretchRow(const Axis& ax, const uint32_t* source, uint32_t* out, int x0, int x1) {
  const int* index = ax.index.data();
  int x = x0;
#ifdef QM_STRETCH_SSE2
  const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
  const uint16_t* factors = ax.factors.data();
  for (; x + 2 <= x1; x += 2) {
    // Two window pixels, each from a pair of picture pixels, channels widened to 16 bits.
    const __m128i p0 = _mm_unpacklo_epi8(
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(source + index[x])), zero);
    const __m128i p1 = _mm_unpacklo_epi8(
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(source + index[x + 1])), zero);
    const __m128i m0 =
        _mm_mullo_epi16(p0, _mm_loadu_si128(reinterpret_cast<const __m128i*>(factors + 8 * x)));
    const __m128i m1 = _mm_mullo_epi16(
        p1, _mm_loadu_si128(reinterpret_cast<const __m128i*>(factors + 8 * (x + 1))));
    __m128i sum = _mm_add_epi16(_mm_unpacklo_epi64(m0, m1), _mm_unpackhi_epi64(m0, m1));
    sum = _mm_srli_epi16(_mm_add_epi16(sum, half), 8);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(sum, sum));
  }
#endif
  const uint32_t* weight = ax.weight.data();
  for (; x < x1; ++x) out[x] = Blend(source[index[x]], source[index[x] + 1], weight[x]);
}

// Rows a and b blended into `out`, b weighing w of 256, pixels [x0, x1).
void BlendRows(const uint32_t* a, const uint32_t* b, uint32_t w, uint32_t* out, int x0, int x1) {
  int x = x0;
#ifdef QM_STRETCH_SSE2
  const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
  const __m128i fa = _mm_set1_epi16(static_cast<short>(256 - w));
  const __m128i fb = _mm_set1_epi16(static_cast<short>(w));
  for (; x + 4 <= x1; x += 4) {
    const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + x));
    const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + x));
    const __m128i lo =
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(va, zero), fa),
                                    _mm_mullo_epi16(_mm_unpacklo_epi8(vb, zero), fb)),
                      half);
    const __m128i hi =
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(va, zero), fa),
                                    _mm_mullo_epi16(_mm_unpackhi_epi8(vb, zero), fb)),
                      half);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                     _mm_packus_epi16(_mm_srli_epi16(lo, 8), _mm_srli_epi16(hi, 8)));
  }
#endif
  for (; x < x1; ++x) out[x] = Blend(a[x], b[x], w);
}

// Window pixels [x0, x1) x [y0, y1), counted from the picture's corner, from the picture:
// across each picture row first, then down between two rows so made.
void StretchArea(Shown& s, SDL_Surface* surface, int x0, int y0, int x1, int y1) {
  for (std::vector<uint32_t>& row : s.rows) row.resize(static_cast<size_t>(s.place.w));
  int made[2] = {-1, -1};  // the picture row each of `rows` holds
  for (int y = y0; y < y1; ++y) {
    const int j = s.y.index[static_cast<size_t>(y)];
    for (int r = j; r <= j + 1; ++r) {
      if (made[r & 1] == r) continue;
      StretchRow(s.x, s.picture.data() + static_cast<ptrdiff_t>(r) * kPictureWidth,
                 s.rows[r & 1].data(), x0, x1);
      made[r & 1] = r;
    }
    auto* out =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                    static_cast<ptrdiff_t>(s.place.y + y) * surface->pitch) +
        s.place.x;
    BlendRows(s.rows[j & 1].data(), s.rows[(j + 1) & 1].data(), s.y.weight[static_cast<size_t>(y)],
              out, x0, x1);
  }
}

// The window pixels along one axis that a run [from, to) of picture pixels reaches: those
// with a picture pixel of the run among the two they are made of.
void Reach(const Axis& a, int from, int to, int& first, int& end) {
  // index + 1 >= from, and index <= to - 1.
  first = static_cast<int>(std::lower_bound(a.index.begin(), a.index.end(), from - 1) -
                           a.index.begin());
  end =
      static_cast<int>(std::upper_bound(a.index.begin(), a.index.end(), to - 1) - a.index.begin());
}

// Reads picture rectangle r of the back buffer into `pixels` (rows `pitch` bytes apart) at
// the place of its corner.
bool ReadPicture(SDL_Renderer* renderer, const SDL_Rect& r, Uint32 format, void* pixels,
                 int pitch) {
  return SDL_RenderReadPixels(renderer, &r, format, pixels, pitch) == 0;
}

// Black around the picture in a window surface.
void FillAround(SDL_Surface* surface, const SDL_Rect& place) {
  const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
  const int w = surface->w, h = surface->h;
  const SDL_Rect bands[] = {{0, 0, w, std::max(place.y, 0)},
                            {0, place.y + place.h, w, h - place.y - place.h},
                            {0, place.y, std::max(place.x, 0), place.h},
                            {place.x + place.w, place.y, w - place.x - place.w, place.h}};
  for (const SDL_Rect& b : bands) {
    if (b.w > 0 && b.h > 0) SDL_FillRect(surface, &b, black);
  }
}

// The software renderer's way: into the window's own pixels, only what changed. False when the
// window's pixels cannot be written (not 32 bits a pixel, no surface): the caller then copies
// the whole picture through the renderer.
bool ShowInSurface(const Changes& changes) {
  State& st = S();
  SDL_Surface* surface = SDL_GetWindowSurface(st.window);
  if (!surface || surface->format->BytesPerPixel != 4) return false;
  const SDL_Rect place = st.pictureRect;
  if (place.w <= 0 || place.h <= 0 || place.x < 0 || place.y < 0 ||
      place.x + place.w > surface->w || place.y + place.h > surface->h) {
    return false;
  }
  Shown& s = Last();
  const Uint32 format = surface->format->format;
  // What the window shows now is known only if it is the surface written last time, as it was.
  const bool whole = changes.all || s.surface != surface || s.width != surface->w ||
                     s.height != surface->h || s.format != format ||
                     !SDL_RectEquals(&s.place, &place);
  s.place = place;
  const bool stretched = Stretched(place);
  if (stretched && (s.stretchWidth != place.w || s.stretchHeight != place.h)) {
    s.x = MakeAxis(kPictureWidth, place.w);
    s.y = MakeAxis(kPictureHeight, place.h);
    s.stretchWidth = place.w;
    s.stretchHeight = place.h;
  }
  const bool locked = SDL_MUSTLOCK(surface) != 0;
  if (locked && SDL_LockSurface(surface) != 0) return false;

  std::vector<SDL_Rect> sent;  // window rectangles
  const std::vector<SDL_Rect> whole1{{0, 0, kPictureWidth, kPictureHeight}};
  const std::vector<SDL_Rect>& areas = whole ? whole1 : changes.rects;
  bool ok = true;
  if (stretched) {
    s.picture.resize(static_cast<size_t>(kPictureWidth) * kPictureHeight);
    for (const SDL_Rect& r : areas) {
      ok = ok && ReadPicture(st.renderer, r, format,
                             s.picture.data() + static_cast<ptrdiff_t>(r.y) * kPictureWidth + r.x,
                             kPictureWidth * 4);
    }
    for (const SDL_Rect& r : areas) {
      int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
      Reach(s.x, r.x, r.x + r.w, x0, x1);
      Reach(s.y, r.y, r.y + r.h, y0, y1);
      if (x1 <= x0 || y1 <= y0) continue;
      StretchArea(s, surface, x0, y0, x1, y1);
      sent.push_back({place.x + x0, place.y + y0, x1 - x0, y1 - y0});
    }
  } else {
    for (const SDL_Rect& r : areas) {
      auto* at = static_cast<uint8_t*>(surface->pixels) +
                 static_cast<ptrdiff_t>(place.y + r.y) * surface->pitch +
                 static_cast<ptrdiff_t>(place.x + r.x) * 4;
      ok = ok && ReadPicture(st.renderer, r, format, at, surface->pitch);
      sent.push_back({place.x + r.x, place.y + r.y, r.w, r.h});
    }
  }
  if (whole) FillAround(surface, place);
  if (locked) SDL_UnlockSurface(surface);
  if (!ok) return false;

  s.surface = surface;
  s.width = surface->w;
  s.height = surface->h;
  s.format = format;
  if (whole) {
    SDL_UpdateWindowSurface(st.window);
  } else if (!sent.empty()) {
    SDL_UpdateWindowSurfaceRects(st.window, sent.data(), static_cast<int>(sent.size()));
  }
  return true;
}

// Any other renderer: the whole picture into the window, and the window presented.
void ShowThroughRenderer(bool windowChanged) {
  State& s = S();
  SDL_SetRenderTarget(s.renderer, nullptr);
  // The software renderer draws into the window's own pixels, which keep the black around the
  // picture from one frame to the next; other renderers' frames start undefined.
  if (windowChanged || !s.softwareWindow) {
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
  }
  SDL_SetTextureBlendMode(s.backBuffer, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(s.renderer, s.backBuffer, nullptr, &s.pictureRect);
  SDL_RenderPresent(s.renderer);
  SDL_SetRenderTarget(s.renderer, s.backBuffer);
  Last().surface = nullptr;  // the window surface, if any, no longer holds a known picture
}

}  // namespace

void ShowPicture(const Changes& changes) {
  State& s = S();
  if (!s.window || !s.renderer || !s.backBuffer) return;
  if (s.softwareWindow && ShowInSurface(changes)) return;
  ShowThroughRenderer(changes.all);
}

void ForgetShownPicture() { Last() = Shown{}; }

}  // namespace detail

std::vector<uint32_t> WindowPixels(int& width, int& height) {
  width = height = 0;
  SDL_Window* window = detail::S().window;
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!surface) return {};
  SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!copy) return {};
  std::vector<uint32_t> out(static_cast<size_t>(copy->w) * copy->h);
  for (int y = 0; y < copy->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(copy->pixels) +
                                                        static_cast<ptrdiff_t>(y) * copy->pitch);
    std::copy(row, row + copy->w, out.begin() + static_cast<ptrdiff_t>(y) * copy->w);
  }
  width = copy->w;
  height = copy->h;
  SDL_FreeSurface(copy);
  return out;
}

std::vector<uint32_t> PictureStretchedBySdl(int width, int height) {
  std::vector<uint32_t> out;
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, kPictureWidth, kPictureHeight, 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* big = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = detail::Target();
  if (picture && big && r) {
    detail::FlushDrawing();
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, picture->pixels,
                             picture->pitch) == 0 &&
        SDL_SoftStretchLinear(picture, nullptr, big, nullptr) == 0) {
      out.resize(static_cast<size_t>(width) * height);
      for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(big->pixels) + static_cast<ptrdiff_t>(y) * big->pitch);
        std::copy(row, row + width, out.begin() + static_cast<ptrdiff_t>(y) * width);
      }
    }
  }
  if (picture) SDL_FreeSurface(picture);
  if (big) SDL_FreeSurface(big);
  return out;
}

}  // namespace plat
