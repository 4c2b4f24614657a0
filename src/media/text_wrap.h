// Text broken into the lines it is shown in, for the panels and captions that draw it.
#pragma once

#include <functional>
#include <string>
#include <vector>

// The lines a text is shown in: its own line breaks kept (each begins a paragraph), longer
// lines broken between words (a word wider than a line, such as a folder path, after a '/'
// or between characters). `width` gives the width of a text in pixels.
struct TextLine {
  std::wstring text;
  bool opensParagraph = false;
  bool operator==(const TextLine&) const = default;
};
std::vector<TextLine> WrapText(const std::wstring& text, float maxWidth,
                               const std::function<float(const std::wstring&)>& width);
