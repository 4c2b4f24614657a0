// The checks every word under or beside a control must pass, on the picture as drawn: large,
// drawn in strong contrast to what is behind it, and over nothing else.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "media/label.h"
#include "media/tool_tip.h"
#include "platform/platform.h"
#include "platform/testing.h"

namespace label_test {

// Something on the screen, named for the messages.
struct Thing {
  std::string name;
  tooltip::Area box;
};

inline double Luminance(uint32_t argb) {
  const auto channel = [](uint32_t v) {
    const double c = static_cast<double>(v & 0xFF) / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(argb >> 16) + 0.7152 * channel(argb >> 8) + 0.0722 * channel(argb);
}

inline double Contrast(uint32_t a, uint32_t b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

inline int Distance(uint32_t a, uint32_t b) {
  int d = 0;
  for (int shift : {0, 8, 16})
    d += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
  return d;
}

// The words as the picture shows them now: 16 pixels and more, on the picture, with pixels of
// their own colour in their box (the words were drawn) standing out at least 7:1 from what
// fills the rest of it.
inline void ExpectWordsShown(const CLabel& words, const std::string& what,
                             uint32_t ink = CLabel::kInk) {
  EXPECT_FALSE(words.Empty()) << what;
  EXPECT_GE(words.Size(), CLabel::kMinSize) << what;
  const tooltip::Area box = words.Box();
  EXPECT_GE(box.left, 0) << what;
  EXPECT_GE(box.top, 0) << what;
  EXPECT_LE(box.left + box.width, 800) << what;
  EXPECT_LE(box.top + box.height, 600) << what;
  int inked = 0;
  std::map<uint32_t, int> others;
  for (int y = static_cast<int>(box.top); y < static_cast<int>(box.top + box.height); ++y) {
    for (int x = static_cast<int>(box.left); x < static_cast<int>(box.left + box.width); ++x) {
      const uint32_t c = plat::ReadBackBufferPixel(x, y) | 0xFF000000;
      if (Distance(c, ink) < 90)
        ++inked;
      else
        ++others[c];
    }
  }
  EXPECT_GE(inked, 20) << what << ": the words are not drawn";
  ASSERT_FALSE(others.empty()) << what;
  const uint32_t behind =
      std::max_element(others.begin(), others.end(), [](const auto& a, const auto& b) {
        return a.second < b.second;
      })->first;
  EXPECT_GE(Contrast(ink, behind), 7.0) << what << ": too little contrast";
}

// No two of these overlap.
inline void ExpectApart(const std::vector<Thing>& things) {
  for (size_t i = 0; i < things.size(); ++i)
    for (size_t j = i + 1; j < things.size(); ++j)
      EXPECT_FALSE(tooltip::Overlap(things[i].box, things[j].box))
          << things[i].name << " and " << things[j].name << " overlap";
}

}  // namespace label_test
