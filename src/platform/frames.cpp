// The frame: the drawing calls of a frame are kept in a list and carried out when the frame is
// shown (or when the picture is read before that). A frame whose calls are exactly those of
// the frame before, and whose first call covers the whole picture with something opaque, makes
// exactly the same picture as that frame: it is neither drawn nor shown again, since the back
// buffer and the window already hold it. An idle screen so costs almost nothing.
#include <SDL.h>

#include <functional>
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
std::function<void()> gOverlay;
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
  bool immediate = false;      // drawing now, not recorded (the overlay, during a present)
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
  if (!gDrawEveryFrame && !f.differs && !f.immediate && f.previousValid &&
      f.matched < f.previous.size()) {
    const Call& c = f.previous[f.matched];
    if (c.op == op && c.texture.get() == t && c.x == x && c.y == y && c.w == w && c.h == h &&
        c.pen == pen && c.argb == argb) {
      ++f.matched;
      return;
    }
  }
  Call call{op, texture ? *texture : nullptr, x, y, w, h, pen, argb};
  if (f.immediate) {
    Execute(call);
    return;
  }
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
                    f.done == 0 && !gOverlay && !f.showAgain && CoversPicture(f.previous);
  if (same) {
    f.matched = 0;
    return;
  }
  ++gChanged;
  const bool windowChanged = f.showAgain;
  // A frame that repeats only the first calls of the one before is those calls: they are
  // drawn before the count of them is forgotten.
  detail::FlushDrawing();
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
  SDL_SetRenderTarget(s.renderer, nullptr);
  // The software renderer draws into the window's own pixels, which keep the black around the
  // picture from one frame to the next; other renderers' frames start undefined.
  if (windowChanged || !s.softwareWindow) {
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
  }
  SDL_SetTextureBlendMode(s.backBuffer, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(s.renderer, s.backBuffer, nullptr, &s.pictureRect);
  if (gOverlay) {
    // The overlay draws into the back buffer at once; the picture there is no longer that of
    // the calls kept.
    f.immediate = true;
    gOverlay();
    f.immediate = false;
    f.previousValid = false;
  }
  SDL_RenderPresent(s.renderer);
  SDL_SetRenderTarget(s.renderer, s.backBuffer);
}

uint64_t PresentedFrames() { return gPresented; }
uint64_t ChangedFrames() { return gChanged; }

void SetPresentOverlay(std::function<void()> overlay) { gOverlay = std::move(overlay); }

std::function<void()> detail::PresentOverlay() { return gOverlay; }

void GraphicsShutdown() {
  detail::ForgetFrames();  // the textures the kept calls hold go while the renderer is there
  detail::CloseFonts();
  ++S().textureGeneration;
}

void DrawEveryFrame(bool on) { gDrawEveryFrame = on; }

}  // namespace plat
