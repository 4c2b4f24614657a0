// The main window as scenes see it: the target of the clicks a scene sends to itself.
#pragma once

#include <cstdint>

class CMainWindow {
 public:
  virtual ~CMainWindow() = default;
  // A press of the left button at a packed picture position (PackPosition), handed at once to
  // the current scene's OnMouseDown, as a real click would be.
  virtual void SendMouseDown(int buttonState, uint32_t packedPosition) = 0;
};

using WindowHandle = CMainWindow*;

// A picture position in 32 bits, as the scenes' pointer calls take it: x in the low 16 bits, y
// in the high 16 bits, each read back as a signed number.
constexpr uint32_t PackPosition(int x, int y) {
  return (static_cast<uint32_t>(x) & 0xFFFFu) | ((static_cast<uint32_t>(y) & 0xFFFFu) << 16);
}
constexpr int PackedX(uint32_t packed) { return static_cast<int16_t>(packed & 0xFFFFu); }
constexpr int PackedY(uint32_t packed) { return static_cast<int16_t>(packed >> 16); }
