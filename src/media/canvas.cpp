/*
 * Passes each drawing call straight to the platform's picture when target_ is the back buffer, and
 * silently drops it on a window canvas. Presenting works the other way round.
 */
#include "media/canvas.h"

#include "media/edit_box.h"

void CCanvas::DrawImage(const CImage& image, float x, float y, float width, float height) {
  if (OnBackBuffer()) plat::DrawImage(image, x, y, width, height);
}

void CCanvas::DrawCachedImage(const CImage& image, int x, int y) {
  if (OnBackBuffer()) plat::DrawImageNatural(image, x, y);
}

void CCanvas::DrawText(const CImage& renderedText, float x, float y, const CBrush& brush) {
  if (OnBackBuffer()) plat::DrawImageTinted(renderedText, x, y, brush.colour);
}

void CCanvas::DrawString(const std::wstring& text, const CFont& font, float x, float y,
                         const CBrush& brush) {
  // Tested before rendering, so a window canvas doesn't pay for an image that DrawText would then
  // drop.
  if (!OnBackBuffer()) return;
  // Rendered in opaque white because DrawText tints the image with the brush's colour. A null
  // render draws nothing.
  if (auto rendered = font.Render(text, 0xFFFFFFFF)) DrawText(*rendered, x, y, brush);
}

void CCanvas::FillRectangle(const CBrush& brush, float x, float y, float width, float height) {
  if (OnBackBuffer()) plat::FillRect(brush.colour, x, y, width, height);
}

void CCanvas::DrawRectangle(const CPen& pen, float x, float y, float width, float height) {
  if (OnBackBuffer()) plat::DrawRect(pen.colour, pen.width, x, y, width, height);
}

void CCanvas::DrawLine(const CPen& pen, float x1, float y1, float x2, float y2) {
  if (OnBackBuffer()) plat::DrawLine(pen.colour, pen.width, x1, y1, x2, y2);
}

void CCanvas::Clear(uint32_t argb) {
  if (OnBackBuffer()) plat::Clear(argb);
}

void CCanvas::SetTextRenderingHint(TextRenderingHint hint) {
  // SystemDefault switches grid fitting off; the setting is held by the platform, not by this
  // canvas.
  if (OnBackBuffer()) plat::SetTextGridFit(hint == TextRenderingHint::ClearTypeGridFit);
}

void CCanvas::MeasureString(const std::wstring& text, const CFont& font, float& width,
                            float& height) const {
  font.Measure(text, width, height);
}

void CCanvas::DrawImage(const CBackBuffer& /*backBuffer*/, int /*x*/, int /*y*/, int /*width*/,
                        int /*height*/) {
  if (target_ != Target::Window) return;
  // The edit boxes stand over every frame, whatever the scene drew.
  DrawEditBoxes();
  // Comes last because the edit boxes are painted into the back buffer too; presented earlier, the
  // frame would lack them.
  plat::PresentBackBuffer();
}
