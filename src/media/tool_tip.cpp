/*
 * Sizes, places and draws a tip as a text sprite with a padded box around it. SetUp comes first,
 * since Place works from the label's text size; Draw then derives the box again from the text
 * through BoxOf. Place scores candidate boxes by the area they cover and takes the first that
 * covers nothing.
 */
#include "media/tool_tip.h"

#include <algorithm>
#include <limits>

#include "media/canvas.h"
#include "platform/platform.h"

namespace tooltip {

namespace {

constexpr uint32_t kBlack = 0xFF000000, kPaleYellow = 0xFFFFFFE1;
constexpr float kEdge = 2;                   // a box keeps this far from the picture's edges
constexpr float kStep = 12, kFarthest = 96;  // how far out a tip may move to find room

float Covered(const Area& a, const Area& b) {
  const float w = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
  const float h = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
  // Both spans must be positive: two negative ones, from boxes apart in both directions, would
  // multiply to a positive area. Boxes that only touch give 0.
  return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

Area HitArea(const CSprite& sprite) {
  Area a;
  sprite.HitRect(a.left, a.top, a.width, a.height);
  return a;
}

bool Overlap(const Area& a, const Area& b) { return Covered(a, b) > 0; }

void SetUp(CSprite& tip, CCanvas* canvas, const std::wstring& text) {
  tip.SetCanvas(canvas);
  tip.SetupLabel(text, kTextSize);
}

Area BoxOf(const CSprite& tip) {
  return {tip.textX - kPadX, tip.textY - kPadY, tip.textWidth + 2 * kPadX,
          tip.textHeight + 2 * kPadY};
}

void Place(CSprite& tip, const Area& control, std::span<const Area> others,
           std::span<const Side> sides) {
  const float w = tip.textWidth + 2 * kPadX, h = tip.textHeight + 2 * kPadY;
  const float maxLeft = static_cast<float>(plat::kPictureWidth) - kEdge - w;
  const float maxTop = static_cast<float>(plat::kPictureHeight) - kEdge - h;
  Area best;
  float bestCovered = std::numeric_limits<float>::max();
  // Right beside the control first; where controls stand close all round, a little farther
  // out, as near as there is room.
  for (float away = 0; away <= kFarthest; away += kStep) {
    // Distance is the outer loop, so a later side close by wins over an earlier side farther out.
    for (Side side : sides) {
      const bool vertical = side == Side::Above || side == Side::Below;
      // Centred on the control along the side, then flush with its start, then with its end.
      const float along[3] = {
          vertical ? control.left + (control.width - w) / 2
                   : control.top + (control.height - h) / 2,
          vertical ? control.left : control.top,
          vertical ? control.left + control.width - w : control.top + control.height - h};
      const float gap = kGap + away;
      // For a control at left 100, 40 wide, and a box 60 wide above it, these are 90, 100 and 80.
      for (float at : along) {
        Area box{0, 0, w, h};
        // clang-format off
        switch (side) {
          case Side::Above: box.left = at, box.top = control.top - gap - h; break;
          case Side::Below: box.left = at, box.top = control.top + control.height + gap; break;
          case Side::Right: box.left = control.left + control.width + gap, box.top = at; break;
          case Side::Left: box.left = control.left - gap - w, box.top = at; break;
        }
        // clang-format on
        box.left = std::clamp(box.left, kEdge, std::max(kEdge, maxLeft));
        // The inner max keeps the upper bound from falling below kEdge, which std::clamp does not
        // allow; an oversized box then starts at the edge.
        box.top = std::clamp(box.top, kEdge, std::max(kEdge, maxTop));
        // Clamping can push the box back over its own control, so that area counts too.
        float covered = Covered(box, control);
        for (const Area& other : others) covered += Covered(box, other);
        if (covered == 0) {
          tip.SetTextPosition(box.left + kPadX, box.top + kPadY);
          return;
        }
        // Only boxes tried at the nearest distance can be the fallback, and on a tie the earlier
        // one stays.
        if (away == 0 && covered < bestCovered) {
          best = box;
          bestCovered = covered;
        }
      }
    }
  }
  tip.SetTextPosition(best.left + kPadX, best.top + kPadY);
}

void Draw(CSprite& tip) {
  CCanvas* canvas = tip.GetCanvas();
  if (!canvas) return;
  const Area box = BoxOf(tip);
  // The fill goes first, or it would paint over the outline and text.
  canvas->FillRectangle(CBrush{kPaleYellow}, box.left, box.top, box.width, box.height);
  canvas->DrawRectangle(CPen{kBlack, 1}, box.left, box.top, box.width, box.height);
  tip.DrawText();
}

}  // namespace tooltip
