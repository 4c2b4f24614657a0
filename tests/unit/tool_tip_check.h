// The check every tool tip must pass where it is shown.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "media/tool_tip.h"
#include "platform/platform.h"

namespace tip_test {

// A tool tip that older eyes can read where it stands: text of 16 pixels and more, its box on
// the picture, next to its control (no farther from it than `farthest`) and over neither it
// nor any of the others.
inline void ExpectToolTipBeside(const CSprite& tip, const tooltip::Area& control,
                                const std::vector<tooltip::Area>& others,
                                float farthest = 2 * tooltip::kGap) {
  const std::string what = plat::ToUtf8(tip.Text());
  EXPECT_GE(tip.textHeight, 16.0f) << what;
  const tooltip::Area box = tooltip::BoxOf(tip);
  EXPECT_GE(box.left, 0) << what;
  EXPECT_GE(box.top, 0) << what;
  EXPECT_LE(box.left + box.width, 800) << what;
  EXPECT_LE(box.top + box.height, 600) << what;
  EXPECT_FALSE(tooltip::Overlap(box, control)) << what << ": over its own control";
  const float dx = std::max(
      {control.left - (box.left + box.width), box.left - (control.left + control.width), 0.0f});
  const float dy = std::max(
      {control.top - (box.top + box.height), box.top - (control.top + control.height), 0.0f});
  EXPECT_LE(dx + dy, farthest) << what << ": not next to its control";
  for (const tooltip::Area& other : others)
    EXPECT_FALSE(tooltip::Overlap(box, other))
        << what << ": over the control at " << other.left << "," << other.top;
}

// A tool tip that stands on its control's own words (they say the same): readable, on the
// picture, covering the words whole and nothing of the others.
inline void ExpectToolTipOnWords(const CSprite& tip, const tooltip::Area& words,
                                 const std::vector<tooltip::Area>& others) {
  const std::string what = plat::ToUtf8(tip.Text());
  EXPECT_GE(tip.textHeight, 16.0f) << what;
  const tooltip::Area box = tooltip::BoxOf(tip);
  EXPECT_GE(box.left, 0) << what;
  EXPECT_LE(box.left + box.width, 800) << what;
  EXPECT_LE(box.top, words.top) << what;
  EXPECT_GE(box.top + box.height, words.top + words.height) << what;
  EXPECT_TRUE(tooltip::Overlap(box, words)) << what << ": not on its words";
  for (const tooltip::Area& other : others)
    EXPECT_FALSE(tooltip::Overlap(box, other))
        << what << ": over the control at " << other.left << "," << other.top;
}

}  // namespace tip_test
