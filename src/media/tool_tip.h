// Tool tips: black text on a pale yellow box, large enough to read (18 pixels; never under 16),
// standing next to the control they explain and over no other control.
#pragma once

#include <span>
#include <string>

#include "media/sprite.h"

namespace tooltip {

inline constexpr int kTextSize = 18;
// The box stands this far around the text, and this far from the control it explains.
inline constexpr float kPadX = 5, kPadY = 2, kGap = 4;

// A rectangle of the picture.
struct Area {
  float left = 0, top = 0, width = 0, height = 0;
};
// Where a tip may stand, next to its control.
enum class Side { Above, Below, Right, Left };

// The rectangle a sprite answers clicks in (its hit box when it has one).
Area HitArea(const CSprite& sprite);
bool Overlap(const Area& a, const Area& b);

// Makes `tip` a tool tip with this text.
void SetUp(CSprite& tip, CCanvas* canvas, const std::wstring& text);
// The box drawn around the tip's text.
Area BoxOf(const CSprite& tip);
// Places the tip next to `control`, on the first of `sides` where its box lies on the picture
// and covers neither the control nor any of `others`: centred on the control, or flush with
// either end of it. Where controls stand close all round, the nearest such place a little
// farther out (up to about 100 pixels); without one, the place beside it that covers least.
void Place(CSprite& tip, const Area& control, std::span<const Area> others,
           std::span<const Side> sides);
// The box and the text.
void Draw(CSprite& tip);

}  // namespace tooltip
