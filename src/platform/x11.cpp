#include "platform/x11.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

namespace plat::detail {

namespace {

// The X display of the window, asked of SDL once per window (ForgetXDisplay when it goes).
SDL_Window* gAsked = nullptr;
Display* gDisplay = nullptr;

Display* XDisplayOf(SDL_Window* window) {
  if (window != gAsked) {
    gAsked = window;
    gDisplay = nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
      gDisplay = info.info.x11.display;
    }
  }
  return gDisplay;
}

// The window that _NET_SUPPORTING_WM_CHECK names on `on`, or 0.
Window SupportingWindow(Display* display, Window on, Atom check) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Window found = 0;
  if (XGetWindowProperty(display, on, check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                         &after, &data) == Success &&
      type == XA_WINDOW && format == 32 && count == 1 && data) {
    found = *reinterpret_cast<Window*>(data);
  }
  if (data) XFree(data);
  return found;
}

int IgnoreXError(Display*, XErrorEvent*) { return 0; }

}  // namespace

void ForgetXDisplay() {
  gAsked = nullptr;
  gDisplay = nullptr;
}

bool HasWindowManager(SDL_Window* window) {
  Display* display = XDisplayOf(window);
  if (!display) return true;  // not X: the compositor answers
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;  // no window manager ever announced itself here
  // The root names a child window that names itself: the manager is alive (a manager that
  // ended leaves the root's property behind, naming a window that no longer exists).
  XSync(display, False);
  int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(IgnoreXError);
  const Window child = SupportingWindow(display, DefaultRootWindow(display), check);
  const bool alive = child != 0 && SupportingWindow(display, child, check) == child;
  XSync(display, False);
  XSetErrorHandler(previous);
  return alive;
}

bool OnX(SDL_Window* window) { return XDisplayOf(window) != nullptr; }

bool XOffersDirectRendering(SDL_Window* window) {
  Display* display = XDisplayOf(window);
  if (!display) return true;
  int opcode = 0, event = 0, error = 0;
  return XQueryExtension(display, "DRI3", &opcode, &event, &error) ||
         XQueryExtension(display, "DRI2", &opcode, &event, &error);
}

bool XEventsMayWait(SDL_Window* window) {
  Display* display = XDisplayOf(window);
  if (!display) return true;
  if (XEventsQueued(display, QueuedAlready) > 0) return true;
  pollfd fd{ConnectionNumber(display), POLLIN, 0};
  return poll(&fd, 1, 0) != 0;
}

}  // namespace plat::detail
