// Drawing on the back buffer and presenting it: pictures, fonts and shapes.
// All coordinates are back-buffer pixels; colours are 32-bit ARGB (0xAARRGGBB).
//
// Shapes are drawn without anti-aliasing, by these rules: pixel centres lie on integer
// coordinates, a filled rectangle covers the pixels whose centre lies in [x, x + w) by
// [y, y + h), and a pen of width p draws centred on the outline (from x - p/2 to x + w + p/2).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {

// Why a picture was not loaded, where a caller wants to say so: a picture beyond the limit of
// platform/picture_header.h is not decoded (its size is given); any other failure leaves
// `tooLarge` false.
struct PictureProblem {
  bool tooLarge = false;
  int width = 0, height = 0;
};

// A decoded picture ready to draw. With keepPixels the decoded pixels stay in memory as well,
// so single pixels can be read back (uncached sprite frames).
class Image {
 public:
  ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  // Decodes a PNG or JPEG file, as its header says it is. Returns null when the file is
  // missing, is not a regular file, has no header of either, or is a picture beyond the limit
  // (platform/picture_header.h: its size is read from the header, and it is not decoded; then
  // `problem`, when given, says so). With a box (both sides above 0), a larger picture is
  // made as large as fits in it, keeping its proportions, as it is read: only that smaller
  // picture stays in memory.
  static std::unique_ptr<Image> Load(const std::string& path, bool keepPixels, int maxWidth = 0,
                                     int maxHeight = 0, PictureProblem* problem = nullptr);

  int Width() const;
  int Height() const;
  // Reads one pixel of the decoded picture; false when the pixels were not kept or (x, y) lies
  // outside the picture.
  bool Pixel(int x, int y, uint32_t& argb) const;

  struct Impl;
  explicit Image(std::unique_ptr<Impl> impl);
  Impl* impl() const { return impl_.get(); }

 private:
  std::unique_ptr<Impl> impl_;
};

// Font style bits: 0 regular, 1 bold, 2 italic, 4 underline, 8 strikeout (combinable).
class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // A font of a family at a size in pixels. A family that is not installed falls back to the
  // generic sans-serif face. Never null unless no font at all can be found. Equal fonts share
  // one opened face.
  static std::unique_ptr<Font> Create(const std::wstring& family, int sizePx, int style);

  // Measured size of a one-line text in this font, in pixels (0 x 0 for an empty text). The
  // width includes a clear margin of a sixth of the font size on either side of the glyphs,
  // which text boxes and centring count on.
  void Measure(const std::wstring& text, float& width, float& height) const;
  // Renders a text once into a picture of the measured size, to be drawn at its natural size.
  // Null for an empty text. Text rendered in white can be drawn in any colour with
  // DrawImageTinted.
  std::unique_ptr<Image> Render(const std::wstring& text, uint32_t argb) const;

  struct Impl;
  explicit Font(std::unique_ptr<Impl> impl);
  Impl* impl() const { return impl_.get(); }

 private:
  std::unique_ptr<Impl> impl_;
};

// A picture of width x height ARGB pixels (row by row, not premultiplied); null when the size
// is empty or the pixels are too few.
std::unique_ptr<Image> ImageFromPixels(int width, int height, const std::vector<uint32_t>& argb);
// The picture the back buffer holds now (the drawing calls still waiting carried out first),
// as an opaque picture; null when it cannot be read.
std::unique_ptr<Image> CopyBackBuffer();

// Text rendering quality of fonts: grid-fitted (hinted to the pixel grid) or the light default.
void SetTextGridFit(bool gridFit);

// Drawing onto the back buffer (alpha blended). DrawImage scales bilinearly into the float
// rectangle; DrawImageNatural draws 1:1 at an integer position.
void DrawImage(const Image& image, float x, float y, float width, float height);
void DrawImageNatural(const Image& image, int x, int y);
// 1:1 at the nearest pixel, the picture's colours multiplied by argb (alpha included).
void DrawImageTinted(const Image& image, float x, float y, uint32_t argb);
void FillRect(uint32_t argb, float x, float y, float width, float height);
void DrawRect(uint32_t argb, float penWidth, float x, float y, float width, float height);
void DrawLine(uint32_t argb, float penWidth, float x1, float y1, float x2, float y2);
void Clear(uint32_t argb);

// Shows the back buffer in the window. Headless: nothing to show, but the call still counts as
// a presented frame.
void PresentBackBuffer();
// The presented frames that changed the picture (a frame drawn exactly as the one before is
// neither drawn nor shown again, and does not count).
uint64_t ChangedFrames();
// Starts what the first text needs (fontconfig reading its configuration and caches, some
// 10 ms) on another thread, while the display starts up (plat::Init).
void GraphicsWarmUp();
// Drops the kept drawing calls and releases the fonts and the font library. Call before the
// renderer goes (plat::Shutdown does).
void GraphicsShutdown();

}  // namespace plat
