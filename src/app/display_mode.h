// Choosing an 800x600 display mode at start, restoring the display at the end, and centring.
#pragma once

#include "platform/platform.h"

class CDisplayModeKeeper {
 public:
  explicit CDisplayModeKeeper(plat::DisplayService& display) : display_(display) {}

  // 1 when the display now runs a mode of this size and depth; 0 when nothing changed.
  int SetDisplayMode(int width, int height, int bitsPerPixel, int withoutRefreshRate);
  void RestoreDisplayMode();
  // Top-left corner that centres a width x height window on the screen.
  void CentreWindow(int width, int height, int& x, int& y) const;

  // The six attempts of the start-up search; 1 when one of them set a mode.
  int SearchStartupMode(int noRefreshRate);

 private:
  plat::DisplayService& display_;
  plat::DisplayMode saved_{};
  bool haveSaved_ = false;
};
