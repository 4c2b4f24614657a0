/*
 * Breaks a text into lines and picks the type size by trial: each size is wrapped and measured
 * with a scratch sprite until the lines fit, then one sprite is made per line. Setting the text
 * comes first, since placing relies on the block's measured width and height. The placement
 * methods all end in PlaceAt, which limits the left edge and has Arrange pass the positions to the
 * sprites; drawing only paints them.
 */
#include "media/label.h"

#include <algorithm>

#include "media/canvas.h"
#include "platform/platform.h"

namespace label {

std::vector<std::wstring> Wrap(const std::wstring& text, float maxWidth,
                               const std::function<float(const std::wstring&)>& width,
                               bool breakWords) {
  std::vector<std::wstring> lines;
  size_t start = 0;
  // Runs once more when start equals the size, so an empty text or a trailing line break yields an
  // empty line.
  while (start <= text.size()) {
    const size_t end = std::min(text.find(L'\n', start), text.size());
    const std::wstring paragraph = text.substr(start, end - start);
    std::wstring line;
    size_t at = 0;
    while (at < paragraph.size()) {
      const size_t space = std::min(paragraph.find(L' ', at), paragraph.size());
      std::wstring word = paragraph.substr(at, space - at);
      at = space + 1;
      // Runs of spaces collapse to one, and leading spaces vanish.
      if (word.empty()) continue;
      const std::wstring longer = line.empty() ? word : line + L" " + word;
      if (line.empty() || width(longer) <= maxWidth) {
        line = longer;
      } else {
        lines.push_back(line);
        line = word;
      }
      // A word wider than a line is broken: after its last hyphen that fits, else between
      // letters.
      while (breakWords && width(line) > maxWidth && line.size() > 1) {
        // At least one letter is cut off each time, so the loop ends even where no letter fits.
        size_t fit = 1;
        while (fit < line.size() && width(line.substr(0, fit + 1)) <= maxWidth) ++fit;
        const size_t hyphen = line.substr(0, fit).rfind(L'-');
        // With "well-known" and fit 7, the hyphen at 4 gives cut 5: "well-" and "known". A leading
        // hyphen is no break point.
        const size_t cut = hyphen != std::wstring::npos && hyphen > 0 ? hyphen + 1 : fit;
        lines.push_back(line.substr(0, cut));
        line = line.substr(cut);
      }
    }
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

}  // namespace label

void CLabel::Set(CCanvas* canvas, const std::wstring& text, float maxWidth, const Style& style) {
  canvas_ = canvas;
  text_ = text;
  style_ = style;
  lines_.clear();
  width_ = height_ = 0;
  if (text.empty()) return;
  CSprite measure;
  measure.SetCanvas(canvas);
  std::vector<std::wstring> lines;
  // Keeps the loop to at least one pass when minSize exceeds size.
  const int smallest = std::min(style.minSize, style.size);
  for (int size = style.size; size >= smallest; --size) {
    measure.SetFont(size, style.bold);
    lines = label::Wrap(
        text, maxWidth,
        [&measure](const std::wstring& s) {
          measure.SetText(s);
          return measure.textWidth;
        },
        style.breakWords);
    bool fits = static_cast<int>(lines.size()) <= std::max(style.maxLines, 1);
    for (const std::wstring& line : lines) {
      measure.SetText(line);
      // An unbroken word may still be too wide; that too calls for a smaller size.
      fits = fits && measure.textWidth <= maxWidth;
    }
    size_ = size;
    if (fits) break;
  }
  for (const std::wstring& line : lines) {
    auto sprite = std::make_unique<CSprite>();
    sprite->SetCanvas(canvas);
    sprite->SetFont(size_, style.bold);
    sprite->SetTextColour(style.colour);
    sprite->SetText(line);
    lines_.push_back(std::move(sprite));
  }
  width_ = 0;
  height_ = 0;
  for (const auto& line : lines_) {
    width_ = std::max(width_, line->textWidth);
    height_ += line->textHeight;
  }
  // Uses the previous corner without limiting it for the new width; only PlaceAt does that.
  Arrange();
}

void CLabel::Arrange() {
  float y = top_;
  for (const auto& line : lines_) {
    const float x = style_.centred ? left_ + (width_ - line->textWidth) * 0.5f : left_;
    line->SetTextPosition(x, y);
    y += line->textHeight;
  }
}

void CLabel::PlaceAt(float left, float top) {
  // Moved along, if need be, to stand whole on the picture, a little from its edges.
  const float pad = style_.plate ? kPlatePadX : 0, edge = 2;
  const float right = static_cast<float>(plat::kPictureWidth) - edge - pad - width_;
  // The left limit wins: a block too wide for the picture runs over on the right.
  left_ = std::max(std::min(left, right), edge + pad);
  top_ = top;
  Arrange();
}

void CLabel::CentreOn(float centreX, float top) { PlaceAt(centreX - width_ * 0.5f, top); }

void CLabel::PlaceUnder(const tooltip::Area& control, float gap) {
  const float plate = style_.plate ? kPlatePadY : 0;
  // The gap is measured to the plate: a control ending at 140 with gap 2 puts the plate at 142 and
  // the words at 145.
  CentreOn(control.left + control.width * 0.5f, control.top + control.height + gap + plate);
}

void CLabel::PlaceRightOf(const tooltip::Area& control, float gap) {
  const float plate = style_.plate ? kPlatePadX : 0;
  PlaceAt(control.left + control.width + gap + plate,
          control.top + (control.height - height_) * 0.5f);
}

tooltip::Area CLabel::Box() const {
  const float px = style_.plate ? kPlatePadX : 0, py = style_.plate ? kPlatePadY : 0;
  return {left_ - px, top_ - py, width_ + 2 * px, height_ + 2 * py};
}

void CLabel::Draw() {
  if (lines_.empty() || !canvas_) return;
  // The plate goes first, beneath the words; without one, no border is drawn either.
  if (style_.plate) {
    const tooltip::Area box = Box();
    canvas_->FillRectangle(CBrush{style_.plate}, box.left, box.top, box.width, box.height);
    if (style_.plateBorder)
      canvas_->DrawRectangle(CPen{style_.plateBorder, 2}, box.left, box.top, box.width, box.height);
  }
  for (const auto& line : lines_) line->DrawText();
}
