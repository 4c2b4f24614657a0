// What SDL does not tell of the X display under the window (x11.cpp). Windows that are not on
// X (Wayland, headless) get the answers that keep SDL's own behaviour.
#pragma once

#include <SDL.h>

namespace plat::detail {

// Forgets the window asked about (it is being destroyed; a later one may have its address).
void ForgetXDisplay();

// A window manager runs (one that says so, as window managers do, on the root window). Without
// one, nothing answers a request for full screen, and SDL waits 100 ms for the answer.
bool HasWindowManager(SDL_Window* window);

// The window is on X.
bool OnX(SDL_Window* window);

// Input may be waiting: the X connection has unread data or Xlib holds queued events. When
// false, pumping SDL's events would only ask the X server for nothing.
bool XEventsMayWait(SDL_Window* window);

// The X server lets programs draw with a graphics card directly (it offers DRI3 or DRI2).
// Without it, OpenGL on this display is drawn by a rasteriser on the processor, whatever its
// name. True when the window is not on X (nothing is known).
bool XOffersDirectRendering(SDL_Window* window);

}  // namespace plat::detail
