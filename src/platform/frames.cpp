// The frame: the drawing calls of a frame are kept in a list and carried out when the frame is
// shown (or when the picture is read before that). A frame whose calls are exactly those of
// the frame before, and whose first call covers the whole picture with something opaque, makes
// exactly the same picture as that frame: it is neither drawn nor shown again, since the back
// buffer and the window already hold it. An idle screen so costs almost nothing.
//
// A frame that differs differs only where its calls differ from those of the frame before: a
// pixel that no call of either frame touches, other than the calls both frames make alike in
// the same order, comes out the same. Those calls' rectangles are the frame's changes: only
// they are drawn again, each with the calls that reach it drawn within it, and only they are
// given to the window (present.cpp).
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "platform/graphics.h"
#include "platform/sdl_state.h"
#include "platform/testing.h"

namespace plat {

using detail::Call;
using detail::Op;
using detail::S;
using detail::State;
using detail::Texture;

namespace {

uint64_t gPresented = 0;
uint64_t gChanged = 0;
bool gDrawEveryFrame = false;

// The calls since the last frame was shown are the first `matched` calls of the previous frame
// as long as they agree with them (an idle screen copies nothing), and `frame` from the first
// call that differs on.
struct Frames {
  std::vector<Call> frame;     // the calls since the last frame was shown, once they differ
  bool differs = false;        // they differ from the previous frame's: `frame` holds them
  size_t matched = 0;          // while not: how many of the previous frame's calls came again
  size_t done = 0;             // how many of them are drawn already
  std::vector<Call> previous;  // the calls of the frame the back buffer shows
  bool previousValid = false;  // the back buffer holds exactly what `previous` draws
  bool showAgain = true;       // the window needs the picture again (it was exposed)
};

Frames& F() {
  static Frames frames;
  return frames;
}

// The frame's calls from here on are in `frame`.
void Differ(Frames& f) {
  if (f.differs) return;
  f.frame.assign(f.previous.begin(), f.previous.begin() + static_cast<long>(f.matched));
  f.differs = true;
}

// The calls are the same: they draw the same.
bool SameCall(const Call& a, const Call& b) {
  return a.op == b.op && a.texture == b.texture && a.x == b.x && a.y == b.y && a.w == b.w &&
         a.h == b.h && a.pen == b.pen && a.argb == b.argb;
}

constexpr SDL_Rect kWholePicture{0, 0, kPictureWidth, kPictureHeight};

// The pixels a call may change: its rectangle, with a pixel more on every side (the edges of a
// scaled or a thick drawing round either way), within the picture.
SDL_Rect CallArea(const Call& c) {
  float x0 = c.x, y0 = c.y, x1 = c.x + c.w, y1 = c.y + c.h;
  switch (c.op) {
    case Op::Clear:
      return kWholePicture;
    case Op::Natural:
    case Op::Tinted:
      x1 = c.x + static_cast<float>(c.texture ? c.texture->width : 0);
      y1 = c.y + static_cast<float>(c.texture ? c.texture->height : 0);
      break;
    case Op::Rect: {
      const float half = std::max(c.pen, 1.0f) * 0.5f;
      x0 -= half;
      y0 -= half;
      x1 += half;
      y1 += half;
      break;
    }
    case Op::Line: {
      const float half = std::max(c.pen, 1.0f) * 0.5f;
      x0 = std::min(c.x, c.w) - half;
      x1 = std::max(c.x, c.w) + half;
      y0 = std::min(c.y, c.h) - half;
      y1 = std::max(c.y, c.h) + half;
      break;
    }
    case Op::Image:
    case Op::Fill:
      break;
  }
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) {
    return kWholePicture;
  }
  const auto clampTo = [](float v, int most) {
    return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(most)));
  };
  const int left = clampTo(std::floor(x0) - 1, kPictureWidth);
  const int top = clampTo(std::floor(y0) - 1, kPictureHeight);
  const int right = clampTo(std::ceil(x1) + 1, kPictureWidth);
  const int bottom = clampTo(std::ceil(y1) + 1, kPictureHeight);
  return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

long long Area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect u;
  SDL_UnionRect(&a, &b, &u);
  return u;
}

// Rectangles that overlap or touch become one; then, while there are more than a handful, the
// two whose union adds the least area. Beyond two thirds of the picture, the whole of it.
void Simplify(detail::Changes& c) {
  constexpr size_t kMostRects = 8;
  std::vector<SDL_Rect>& r = c.rects;
  r.erase(
      std::remove_if(r.begin(), r.end(), [](const SDL_Rect& a) { return a.w <= 0 || a.h <= 0; }),
      r.end());
  const auto touch = [](const SDL_Rect& a, const SDL_Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
  };
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t i = 0; i < r.size() && !joined; ++i) {
      for (size_t j = i + 1; j < r.size(); ++j) {
        if (!touch(r[i], r[j])) continue;
        r[i] = Union(r[i], r[j]);
        r.erase(r.begin() + static_cast<long>(j));
        joined = true;
        break;
      }
    }
  }
  while (r.size() > kMostRects) {
    size_t bi = 0, bj = 1;
    long long best = -1;
    for (size_t i = 0; i < r.size(); ++i) {
      for (size_t j = i + 1; j < r.size(); ++j) {
        const long long added = Area(Union(r[i], r[j])) - Area(r[i]) - Area(r[j]);
        if (best < 0 || added < best) {
          best = added;
          bi = i;
          bj = j;
        }
      }
    }
    r[bi] = Union(r[bi], r[bj]);
    r.erase(r.begin() + static_cast<long>(bj));
  }
  long long total = 0;
  for (const SDL_Rect& a : r) total += Area(a);
  if (3 * total > 2 * Area(kWholePicture)) {
    c.all = true;
    r.clear();
  }
}

// Where the calls `now` draw differently from `before`: the rectangles of the calls that are
// not matched by the same call of the other frame, in the same order. Calls are matched from
// both ends, and in between with a short look ahead, so a call added or left out does not
// count every call after it as changed.
detail::Changes ChangedAreas(const std::vector<Call>& before, const std::vector<Call>& now) {
  constexpr size_t kLookAhead = 8;
  detail::Changes c;
  c.all = false;
  size_t i = 0, j = 0, iEnd = before.size(), jEnd = now.size();
  while (i < iEnd && j < jEnd && SameCall(before[i], now[j])) ++i, ++j;
  while (iEnd > i && jEnd > j && SameCall(before[iEnd - 1], now[jEnd - 1])) --iEnd, --jEnd;
  const auto changed = [&c](const Call& call) {
    const SDL_Rect r = CallArea(call);
    if (SDL_RectEquals(&r, &kWholePicture)) c.all = true;
    c.rects.push_back(r);
  };
  while (i < iEnd && j < jEnd) {
    if (SameCall(before[i], now[j])) {
      ++i, ++j;
      continue;
    }
    size_t added = 0, dropped = 0;  // calls of `now` new here, or of `before` gone here
    for (size_t k = 1; k <= kLookAhead && !added && !dropped; ++k) {
      if (j + k < jEnd && SameCall(before[i], now[j + k]))
        added = k;
      else if (i + k < iEnd && SameCall(before[i + k], now[j]))
        dropped = k;
    }
    if (added) {
      for (; added > 0; --added) changed(now[j++]);
    } else if (dropped) {
      for (; dropped > 0; --dropped) changed(before[i++]);
    } else {
      changed(before[i++]);
      changed(now[j++]);
    }
    if (c.all) return c;
  }
  for (; i < iEnd; ++i) changed(before[i]);
  for (; j < jEnd; ++j) changed(now[j]);
  if (c.all) {
    c.rects.clear();
    return c;
  }
  Simplify(c);
  return c;
}

// A call that draws within a clipping rectangle exactly what it draws there unclipped. A
// picture drawn at another size does not (the scaler starts from the clipped corner), nor does
// a thin line (it is drawn from where it enters the rectangle).
bool ClipsExactly(const Call& c) {
  switch (c.op) {
    case Op::Image:
      return c.texture && static_cast<int>(c.w) == c.texture->width &&
             static_cast<int>(c.h) == c.texture->height;
    case Op::Line:
      return c.pen > 1.0f;
    default:
      return true;
  }
}

// The frame drawn again only within the changed rectangles, which must hold every pixel in
// which it differs from the picture in the back buffer; false (nothing drawn) when a call that
// reaches them does not clip exactly.
bool DrawWithin(const std::vector<Call>& frame, const std::vector<SDL_Rect>& rects) {
  SDL_Renderer* r = detail::Target();
  if (!r) return false;
  std::vector<SDL_Rect> areas;
  areas.reserve(frame.size());
  for (const Call& c : frame) {
    areas.push_back(CallArea(c));
    for (const SDL_Rect& changed : rects) {
      if (!ClipsExactly(c) && SDL_HasIntersection(&areas.back(), &changed)) return false;
    }
  }
  for (const SDL_Rect& changed : rects) {
    SDL_RenderSetClipRect(r, &changed);
    for (size_t i = 0; i < frame.size(); ++i) {
      if (SDL_HasIntersection(&areas[i], &changed)) Execute(frame[i]);
    }
  }
  SDL_RenderSetClipRect(r, nullptr);
  return true;
}

// The first call covers the whole picture with opaque pixels: what was there before does not
// show through.
bool CoversPicture(const std::vector<Call>& calls) {
  if (calls.empty()) return false;
  const Call& c = calls.front();
  const auto covers = [](float x, float y, float w, float h) {
    return x <= 0 && y <= 0 && x + w >= kPictureWidth && y + h >= kPictureHeight;
  };
  switch (c.op) {
    case Op::Clear:
      return true;
    case Op::Fill:
      return (c.argb >> 24) == 0xFF && covers(c.x, c.y, c.w, c.h);
    case Op::Natural:
      return c.texture->opaque &&
             covers(c.x, c.y, static_cast<float>(c.texture->width),
                    static_cast<float>(c.texture->height));
    case Op::Image:
      return c.texture->opaque && covers(c.x, c.y, c.w, c.h);
    default:
      return false;
  }
}

}  // namespace

void detail::Record(Op op, const std::shared_ptr<Texture>* texture, float x, float y, float w,
                    float h, float pen, uint32_t argb) {
  if (!S().renderer) return;
  Frames& f = F();
  const Texture* t = texture ? texture->get() : nullptr;
  if (!gDrawEveryFrame && !f.differs && f.previousValid && f.matched < f.previous.size()) {
    const Call& c = f.previous[f.matched];
    if (c.op == op && c.texture.get() == t && c.x == x && c.y == y && c.w == w && c.h == h &&
        c.pen == pen && c.argb == argb) {
      ++f.matched;
      return;
    }
  }
  Call call{op, texture ? *texture : nullptr, x, y, w, h, pen, argb};
  Differ(f);
  f.frame.push_back(std::move(call));
}

namespace detail {

void FlushDrawing() {
  Frames& f = F();
  Differ(f);
  for (; f.done < f.frame.size(); ++f.done) Execute(f.frame[f.done]);
}

void ShowAgain() { F().showAgain = true; }

void ForgetFrames() {
  Frames& f = F();
  f.frame.clear();
  f.previous.clear();
  f.differs = false;
  f.matched = 0;
  f.done = 0;
  f.previousValid = false;
  f.showAgain = true;
}

}  // namespace detail

void PresentBackBuffer() {
  ++gPresented;
  State& s = S();
  if (!s.renderer || !s.backBuffer) return;
  Frames& f = F();
  const bool same = f.previousValid && !f.differs && f.matched == f.previous.size() &&
                    f.done == 0 && !f.showAgain && CoversPicture(f.previous);
  if (same) {
    f.matched = 0;
    return;
  }
  ++gChanged;
  // A frame that repeats only the first calls of the one before is those calls.
  Differ(f);
  detail::Changes changes;
  if (!gDrawEveryFrame && f.previousValid && !f.showAgain && CoversPicture(f.previous) &&
      CoversPicture(f.frame)) {
    changes = ChangedAreas(f.previous, f.frame);
  }
  // The back buffer holds the frame before unless some of this frame's calls were carried out
  // already (its picture was read): then they are all carried out, in full.
  if (changes.all || f.done > 0 || !DrawWithin(f.frame, changes.rects)) detail::FlushDrawing();
  f.matched = 0;
  f.previous = std::move(f.frame);
  f.frame.clear();
  f.differs = false;
  f.done = 0;
  f.previousValid = true;
  f.showAgain = false;
  if (!s.window) {  // headless: the picture is complete, nothing to show it in
    SDL_RenderFlush(s.renderer);
    return;
  }
  detail::ShowPicture(changes);
}

uint64_t PresentedFrames() { return gPresented; }
uint64_t ChangedFrames() { return gChanged; }

void GraphicsShutdown() {
  detail::ForgetFrames();  // the textures the kept calls hold go while the renderer is there
  detail::CloseFonts();
  ++S().textureGeneration;
}

void DrawEveryFrame(bool on) { gDrawEveryFrame = on; }

void ShowWholePictureNext() { detail::ShowAgain(); }

}  // namespace plat
