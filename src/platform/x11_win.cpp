// Windows has no X display: the answers that keep SDL's own behaviour (x11.h).
#include "platform/x11.h"

namespace plat::detail {

void ForgetXDisplay() {}
bool HasWindowManager(SDL_Window*) { return true; }
bool OnX(SDL_Window*) { return false; }
bool XEventsMayWait(SDL_Window*) { return true; }
bool XOffersDirectRendering(SDL_Window*) { return true; }

}  // namespace plat::detail
