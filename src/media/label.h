// Words that stay on the screen under or beside a control, or as a line of a screen: large dark
// type (never under 16 pixels), broken between words into a few lines where one is too wide,
// optionally on a pale plate so that they read on any picture.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "media/sprite.h"
#include "media/tool_tip.h"

class CLabel {
 public:
  static constexpr int kMinSize = 16;
  static constexpr uint32_t kInk = 0xFF1F2A44, kPaper = 0xFFFFFAEF;
  static constexpr float kPlatePadX = 8, kPlatePadY = 3;

  struct Style {
    int size = 18;           // the largest size tried; smaller ones down to minSize
    int minSize = kMinSize;  // smaller than kMinSize only for a name that must be shown whole
    int bold = 1;
    uint32_t colour = kInk;
    uint32_t plate = 0;        // 0: no plate
    uint32_t plateBorder = 0;  // 0: none; else a line of 2 pixels around the plate
    int maxLines = 2;
    bool centred = true;  // the lines centred on each other, else flush left
    // A word wider than a line is broken (a name must stay inside its place); else it stands
    // whole on a line of its own, a little wider.
    bool breakWords = false;
  };

  // The text in the largest size from style.size down to style.minSize at which it takes at
  // most style.maxLines lines of at most maxWidth; where even minSize needs more, minSize with
  // as many lines as it takes. A text with line breaks keeps them; a word wider than a line is
  // broken (style.breakWords) after a hyphen, or between letters.
  void Set(CCanvas* canvas, const std::wstring& text, float maxWidth, const Style& style);
  void Set(CCanvas* canvas, const std::wstring& text, float maxWidth) {
    Set(canvas, text, maxWidth, Style{});
  }

  // Placement of the block of lines: its top-left corner; centred under `control`, `gap`
  // below it; or beside it on the right, flush left and centred on it vertically.
  void PlaceAt(float left, float top);
  void PlaceUnder(const tooltip::Area& control, float gap = 2);
  void PlaceRightOf(const tooltip::Area& control, float gap = 8);
  void CentreOn(float centreX, float top);

  // The block of lines, and the plate around it when there is one.
  tooltip::Area Box() const;
  float Width() const { return width_; }
  float Height() const { return height_; }
  int Size() const { return size_; }
  int LineCount() const { return static_cast<int>(lines_.size()); }
  const std::wstring& Line(int i) const { return lines_[static_cast<size_t>(i)]->Text(); }
  const std::wstring& Text() const { return text_; }
  bool Empty() const { return lines_.empty(); }

  // Another plate colour, the words as they are (0: no plate).
  void SetPlate(uint32_t fill) { style_.plate = fill; }

  void Draw();

 private:
  void Arrange();

  CCanvas* canvas_ = nullptr;
  std::wstring text_;
  Style style_;
  int size_ = 0;
  float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  std::vector<std::unique_ptr<CSprite>> lines_;
};

namespace label {

// The lines of `text` (its own line breaks kept) broken between words so that each is at
// most maxWidth wide by `width`; a single word wider than that is broken after a hyphen or
// between letters when `breakWords`, else it stands alone on its line.
std::vector<std::wstring> Wrap(const std::wstring& text, float maxWidth,
                               const std::function<float(const std::wstring&)>& width,
                               bool breakWords = true);

}  // namespace label
