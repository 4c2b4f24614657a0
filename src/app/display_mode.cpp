/*
 * Tries colour depths in turn for a mode of the picture's size, fastest refresh rate first.
 * SetDisplayMode saves the running mode before changing it, and RestoreDisplayMode goes back to
 * that.
 */
#include "app/display_mode.h"

#include <vector>

int CDisplayModeKeeper::SetDisplayMode(int width, int height, int bpp, int withoutRate) {
  // Every call saves again, so one made after a successful change would save the changed mode; the
  // search stops at its first success.
  if (!display_.CurrentMode(saved_)) return 0;
  haveSaved_ = true;
  std::vector<plat::DisplayMode> matching;
  for (const auto& m : display_.ListModes()) {
    if (m.width == width && m.height == height && m.bitsPerPixel == bpp) matching.push_back(m);
  }
  // The list rises in refresh rate, so the first accepted from the end is the fastest.
  for (auto it = matching.rbegin(); it != matching.rend(); ++it) {
    if (!display_.TestMode(*it, withoutRate == 0)) continue;
    // If setting a mode that passed the test fails, slower rates are not tried in this call.
    return display_.SetMode(*it, withoutRate == 0) ? 1 : 0;
  }
  return 0;
}

void CDisplayModeKeeper::RestoreDisplayMode() {
  if (!haveSaved_ || !display_.RestoreMode(saved_)) display_.RestoreStoredSettings();
}

void CDisplayModeKeeper::CentreWindow(int width, int height, int& x, int& y) const {
  int sw = 0, sh = 0;
  display_.ScreenSize(sw, sh);
  x = (sw - width) / 2;
  y = (sh - height) / 2;
}

int CDisplayModeKeeper::SearchStartupMode(int noRefreshRate) {
  struct Attempt {
    int bpp;
    bool firstSeries;
  };
  static constexpr Attempt kAttempts[] = {{16, true},  {24, true},  {32, true},
                                          {16, false}, {24, false}, {32, false}};
  for (const Attempt& a : kAttempts) {
    // The second series repeats the depths without the rate, whatever noRefreshRate says.
    const int withoutRate = a.firstSeries ? noRefreshRate : 1;
    if (SetDisplayMode(plat::kPictureWidth, plat::kPictureHeight, a.bpp, withoutRate)) return 1;
  }
  return 0;
}
