// Where a tool tip stands: next to its control, on the picture, over no other control.
#include "media/tool_tip.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using tooltip::Area;
using tooltip::Side;

// Order in which sides are tried. A later side counts only when the earlier ones have no clear
// spot, so reordering these entries changes the expected boxes below.
constexpr Side kAboveFirst[] = {Side::Above, Side::Right, Side::Left, Side::Below};
constexpr Side kRightFirst[] = {Side::Right, Side::Left, Side::Above, Side::Below};

// Each row fixes an exact box, 4 off the control. In the first, left is 300 + 60/2 - 110/2 = 275
// and top is 500 - 4 - 23 = 473.
TEST(ToolTip, StandsBesideItsControlOnThePictureAndOverNoOtherControl) {
  struct Case {
    const char* what;
    Area control;
    std::vector<Area> others;
    bool rightFirst;
    Area expected;  // the box
  };
  // A text of 100 x 19: its box is 110 x 23.
  // clang-format off
  const Case cases[] = {
      {"room above: centred over it", {300, 500, 60, 30}, {}, false, {275, 473, 110, 23}},
      {"a button above: right of it", {300, 500, 60, 30}, {{280, 440, 100, 58}}, false,
       {364, 503.5f, 110, 23}},
      {"above, flush with its start where the centre would cover a neighbour",
       {90, 572, 76, 28}, {{10, 511, 74, 58}}, false, {90, 545, 110, 23}},
      {"at the right edge: kept on the picture", {760, 570, 30, 30}, {},
       false, {688, 543, 110, 23}},
      {"a column of buttons: beside them, not between", {514, 115, 55, 55},
       {{514, 46, 55, 55}, {514, 184, 55, 55}}, true, {573, 131, 110, 23}},
      {"no room right of the picture's edge: left", {740, 300, 55, 55}, {}, true,
       {626, 316, 110, 23}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CSprite tip;
    // The text size must be set before Place, since the box is the text plus 10 across and 4 down.
    tip.textWidth = 100;
    tip.textHeight = 19;
    if (c.rightFirst)
      tooltip::Place(tip, c.control, c.others, kRightFirst);
    else
      tooltip::Place(tip, c.control, c.others, kAboveFirst);
    const Area box = tooltip::BoxOf(tip);
    EXPECT_FLOAT_EQ(box.left, c.expected.left);
    EXPECT_FLOAT_EQ(box.top, c.expected.top);
    EXPECT_FLOAT_EQ(box.width, c.expected.width);
    EXPECT_FLOAT_EQ(box.height, c.expected.height);
    EXPECT_FALSE(tooltip::Overlap(box, c.control));
    // Guards the table too: an expected box that covered a neighbour would fail here.
    for (const Area& other : c.others) EXPECT_FALSE(tooltip::Overlap(box, other));
  }
}

TEST(ToolTip, AmongCloseControlsTheNearestRoomAFewPixelsOutElseTheLeastCovered) {
  const Area control{300, 300, 100, 40};
  CSprite tip;
  tip.textWidth = 100;
  tip.textHeight = 19;
  // Neighbours all round; the one below is the narrowest, so room is nearest there.
  const std::vector<Area> close = {
      {200, 250, 300, 46}, {200, 300, 96, 40}, {404, 300, 96, 40}, {200, 344, 300, 30}};
  // Directly above, clear room starts 50 from the control (300 - 250); below, only 34 (374 - 340).
  tooltip::Place(tip, control, close, kAboveFirst);
  Area box = tooltip::BoxOf(tip);
  // The box starts 6 past the lower neighbour's end at 374.
  EXPECT_FLOAT_EQ(box.top, 380);
  for (const Area& other : close) EXPECT_FALSE(tooltip::Overlap(box, other));

  // Nothing free anywhere: beside the control, never over it.
  const std::vector<Area> full = {
      {0, 0, 800, 299}, {0, 341, 800, 259}, {0, 300, 299, 40}, {401, 300, 399, 40}};
  // The same tip is placed again, so its earlier position must not carry over.
  tooltip::Place(tip, control, full, kAboveFirst);
  box = tooltip::BoxOf(tip);
  EXPECT_FALSE(tooltip::Overlap(box, control));
  // All four sides are wholly covered at this gap, so the tie goes to the first side in the order.
  EXPECT_FLOAT_EQ(box.top + box.height, control.top - tooltip::kGap) << "above it";
}

}  // namespace
