// The pointer: its shape, its visibility (counted, as shows and hides nest) and its place.
#include <SDL.h>

#include "platform/platform.h"
#include "platform/sdl_state.h"

namespace plat {

using detail::S;
using detail::State;

namespace {

// The count starts at 0, which is visible: one hide makes it -1, and after two hides it takes two
// shows to bring the pointer back.
int gCursorCount = 0;
Cursor gCursorShape = Cursor::Arrow;
SDL_Cursor* gCursors[3] = {nullptr, nullptr, nullptr};

}  // namespace

namespace detail {

void ResetPointer() {
  gCursorCount = 0;
  gCursorShape = Cursor::Arrow;
  S().pointerX = S().pointerY = 0;
}

// The slots are indexed by the value of Cursor, so this order must match Arrow, Hand, Wait.
void CreateCursors() {
  gCursors[0] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  gCursors[1] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  gCursors[2] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
}

void FreeCursors() {
  for (SDL_Cursor*& c : gCursors) {
    if (c) SDL_FreeCursor(c);
    // Cleared so that a later ApplyCursor or second free skips the freed cursor.
    c = nullptr;
  }
}

void ApplyCursor() {
  // Without a window the shape and count are still kept, for a later call to apply.
  if (!S().window) return;
  SDL_Cursor* c = gCursors[static_cast<int>(gCursorShape)];
  if (c) SDL_SetCursor(c);
  SDL_ShowCursor(gCursorCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace detail

void SetCursor(Cursor shape) {
  gCursorShape = shape;
  detail::ApplyCursor();
}
Cursor CurrentCursor() { return gCursorShape; }

int ShowCursorStep(bool show) {
  gCursorCount += show ? 1 : -1;
  detail::ApplyCursor();
  return gCursorCount;
}
bool CursorVisible() { return gCursorCount >= 0; }

void WarpPointer(int x, int y) {
  State& s = S();
  s.pointerX = x;
  s.pointerY = y;
  if (s.window) {
    // Multiplying before dividing keeps the fraction: with the picture at 160 and 1600 wide, x =
    // 400 gives 160 + 400 * 1600 / 800 = 960.
    const int wx = s.pictureRect.x + x * s.pictureRect.w / kPictureWidth;
    const int wy = s.pictureRect.y + y * s.pictureRect.h / kPictureHeight;
    SDL_WarpMouseInWindow(s.window, wx, wy);
  }
  Event e;
  e.kind = EventKind::MouseMove;
  e.x = x;
  e.y = y;
  InjectEvent(e);
}

void PointerPosition(int& x, int& y) {
  x = S().pointerX;
  y = S().pointerY;
}

}  // namespace plat
