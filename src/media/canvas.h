// The drawing target of all screens: the 800x600 back buffer, or the window that shows it.
//
// Scenes draw the whole frame onto the back-buffer canvas and then present it on the window
// canvas: windowCanvas->DrawImage(*backBuffer, 0, 0, 800, 600) (or Present(*backBuffer)).
// Drawing on the window canvas does nothing else; presenting on the back-buffer canvas does
// nothing.
#pragma once

#include <cstdint>
#include <string>

#include "platform/graphics.h"
#include "platform/platform.h"

using CImage = plat::Image;
using CFont = plat::Font;

// A solid brush of one ARGB colour.
struct CBrush {
  uint32_t colour = 0xFF000000;
};

// A pen: an ARGB colour and a width in pixels, drawn centred on the outline.
struct CPen {
  uint32_t colour = 0xFF000000;
  float width = 1;
};

enum class TextRenderingHint { SystemDefault, ClearTypeGridFit };

// The 800x600 picture that every scene draws on. The frame owns the one instance.
class CBackBuffer {
 public:
  int Width() const { return plat::kPictureWidth; }
  int Height() const { return plat::kPictureHeight; }
};

class CCanvas {
 public:
  enum class Target { BackBuffer, Window };

  explicit CCanvas(Target target) : target_(target) {}
  CCanvas(const CCanvas&) = delete;
  CCanvas& operator=(const CCanvas&) = delete;

  // ---- back-buffer canvas ----
  // An image scaled into the rectangle (bilinear, alpha blended).
  void DrawImage(const CImage& image, float x, float y, float width, float height);
  // An image at its natural size.
  void DrawCachedImage(const CImage& image, int x, int y);
  // A text rendered beforehand (CFont::Render in white), drawn in the brush's colour with its
  // top-left corner at (x, y). The text is neither wrapped nor clipped.
  void DrawText(const CImage& renderedText, float x, float y, const CBrush& brush);
  // Renders and draws a text in one go; for text that is drawn once. Labels drawn every frame
  // belong in a CSprite, which renders its text only when it changes.
  void DrawString(const std::wstring& text, const CFont& font, float x, float y,
                  const CBrush& brush);
  void FillRectangle(const CBrush& brush, float x, float y, float width, float height);
  void DrawRectangle(const CPen& pen, float x, float y, float width, float height);
  void DrawLine(const CPen& pen, float x1, float y1, float x2, float y2);
  void Clear(uint32_t argb);
  void SetTextRenderingHint(TextRenderingHint hint);

  // Width and height of a one-line text in a font (0 x 0 for an empty text); any canvas.
  void MeasureString(const std::wstring& text, const CFont& font, float& width,
                     float& height) const;

  // ---- window canvas ----
  // Shows the back buffer in the window, with the edit boxes drawn over it. The whole picture
  // is always shown, so the rectangle is the picture's own: (0, 0, 800, 600).
  void DrawImage(const CBackBuffer& backBuffer, int x, int y, int width, int height);
  void Present(const CBackBuffer& backBuffer) {
    DrawImage(backBuffer, 0, 0, backBuffer.Width(), backBuffer.Height());
  }

 private:
  bool OnBackBuffer() const { return target_ == Target::BackBuffer; }

  Target target_;
};
