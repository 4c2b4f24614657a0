// Pixels of the back buffer after drawing frames, labels and shapes.
#include "media/canvas.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "media/sprite.h"
#include "media_fixtures.h"
#include "platform/testing.h"

namespace {

using media_test::HeadlessPlatform;
using media_test::TempDir;
using media_test::WriteSolidPng;
using plat::ReadBackBufferPixel;

// Colours are written as 0xAARRGGBB. The exact comparisons below cover the alpha byte too, so an
// expected pixel must also be fully opaque.
constexpr uint32_t kBlack = 0xFF000000, kWhite = 0xFFFFFFFF, kGrey = 0xFF808080;

// Compares the four bytes one at a time, alpha included, so that a small step cannot carry into
// the next channel: 0x0100 and 0x00FF differ by 1 as numbers but by 1 and 255 as channels, and do
// not match.
bool Near(uint32_t a, uint32_t b, int tolerance = 2) {
  for (int shift = 0; shift < 32; shift += 8) {
    // The bytes become signed before the subtraction; unsigned ones would wrap round when b is the
    // larger.
    const int ca = static_cast<int>((a >> shift) & 0xFF),
              cb = static_cast<int>((b >> shift) & 0xFF);
    if (std::abs(ca - cb) > tolerance) return false;
  }
  return true;
}

// GoogleTest builds a new fixture for each test, so no pixels, files or canvases are handed on
// through its members. platform_ is declared first and therefore destroyed last, after the folder
// and the canvases; sprites local to a test body go before all of them.
class CanvasTest : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so no test draws without a working
  // platform.
  void SetUp() override { ASSERT_TRUE(platform_.ok()); }
  HeadlessPlatform platform_;
  TempDir dir_;
  CCanvas back_{CCanvas::Target::BackBuffer};
  CCanvas window_{CCanvas::Target::Window};
  CBackBuffer backBuffer_;
};

TEST_F(CanvasTest, CachedAndUncachedFramesLandWhereTheyShould) {
  ASSERT_TRUE(WriteSolidPng(dir_.Path("red.png"), 10, 10, 0xFFFF0000));
  ASSERT_TRUE(WriteSolidPng(dir_.Path("green.png"), 10, 10, 0xFF00FF00));
  ASSERT_TRUE(WriteSolidPng(dir_.Path("glass.png"), 4, 4, 0x800000FF));
  back_.Clear(kBlack);

  CSprite cached, scaled, glass, hidden;
  ASSERT_EQ(1, cached.AddFrame(dir_.WPath("red.png"), &back_, 1, 0));
  cached.SetPosition(20.7f, 30.9f);  // drawn at the truncated position, natural size
  // This size must have no effect on a frame added with 1 as third argument: the 10 pixel picture
  // covers x 20 to 29, so (30, 40) stays black. At 50 wide it would reach x 69.
  cached.SetSize(50, 50);
  EXPECT_EQ(1, cached.Draw());
  ASSERT_EQ(1, scaled.AddFrame(dir_.WPath("green.png"), &back_, 0, 0));
  scaled.SetPosition(100, 100);
  // With 0 as third argument the size does count: 10 x 10 is stretched to 20 x 20 and covers 100
  // to 119.
  scaled.SetSize(20, 20);
  scaled.Draw();
  ASSERT_EQ(1, glass.AddFrame(dir_.WPath("glass.png"), &back_, 1, 0));
  // DrawAt takes its place from the arguments and leaves the sprite's own position at 0.
  glass.DrawAt(200, 200);
  EXPECT_EQ(0, glass.x);
  ASSERT_EQ(1, hidden.AddFrame(dir_.WPath("red.png"), &back_, 1, 0));
  hidden.SetPosition(300, 300);
  hidden.visible = 0;
  EXPECT_EQ(0, hidden.Draw());
  hidden.visible = 1;
  hidden.SetFrame(1);  // no such frame: nothing drawn
  // The result follows visibility, not whether pixels were painted: 1 even though the only frame
  // is number 0. The read at (300, 300) covers this call and the hidden one together.
  EXPECT_EQ(1, hidden.Draw());

  EXPECT_EQ(0xFFFF0000u, ReadBackBufferPixel(20, 30));
  EXPECT_EQ(0xFFFF0000u, ReadBackBufferPixel(29, 39));
  EXPECT_EQ(kBlack, ReadBackBufferPixel(19, 30));
  EXPECT_EQ(kBlack, ReadBackBufferPixel(30, 40));
  EXPECT_EQ(0xFF00FF00u, ReadBackBufferPixel(100, 100));
  EXPECT_EQ(0xFF00FF00u, ReadBackBufferPixel(119, 119));
  EXPECT_EQ(kBlack, ReadBackBufferPixel(120, 120));
  EXPECT_EQ(kBlack, ReadBackBufferPixel(99, 110));
  // Alpha 0x80 over black gives 255 * 128 / 255 = 128, or 0x80, in blue. Near leaves room for
  // rounding in the blend.
  EXPECT_TRUE(Near(0xFF000080u, ReadBackBufferPixel(201, 201)))
      << std::hex << ReadBackBufferPixel(201, 201);
  EXPECT_EQ(kBlack, ReadBackBufferPixel(300, 300));
}

TEST_F(CanvasTest, LabelsAndTheirBoxes) {
  back_.Clear(kGrey);
  CSprite label;
  label.SetCanvas(&back_);
  label.SetupLabel(L"Hi there", 20);
  label.SetTextPosition(300, 200);
  // The box is filled, so it has to be drawn before the text or it would cover the letters.
  label.DrawTextBox();
  label.DrawText();
  const int w = static_cast<int>(label.textWidth), h = static_cast<int>(label.textHeight);
  ASSERT_GT(w, 40);
  ASSERT_GT(h, 15);
  EXPECT_EQ(kBlack, ReadBackBufferPixel(300, 200));  // border, pen width 1
  // The border's far edge lies at start plus size, which is why the loop below stops one short of
  // it: border pixels are black and would count as text.
  EXPECT_EQ(kBlack, ReadBackBufferPixel(300 + w, 200 + h));
  EXPECT_EQ(0xFFFFFFE1u, ReadBackBufferPixel(301, 201));
  EXPECT_EQ(kGrey, ReadBackBufferPixel(299, 199));
  int dark = 0;
  for (int y = 201; y < 200 + h; ++y)
    for (int x = 301; x < 300 + w; ++x) dark += (ReadBackBufferPixel(x, y) & 0xFF) < 0x40;
  EXPECT_GT(dark, 20);

  // White text without a box: every white pixel lies in the measured rectangle.
  CSprite caption;
  caption.SetCanvas(&back_);
  caption.SetFont(24, 1);
  caption.SetTextColour(kWhite);
  caption.SetText(L"Quill");
  caption.SetTextPosition(100, 400);
  caption.DrawText();
  const int cw = static_cast<int>(caption.textWidth), ch = static_cast<int>(caption.textHeight);
  int inside = 0, outside = 0;
  // The scan reaches 20 pixels beyond the measured rectangle on every side, to catch glyphs that
  // spill out of it.
  for (int y = 380; y < 400 + ch + 20; ++y) {
    for (int x = 80; x < 100 + cw + 20; ++x) {
      // The narrow tolerance drops pixels in which white is blended with the grey ground.
      if (!Near(ReadBackBufferPixel(x, y), kWhite, 8)) continue;
      const bool in = x >= 100 && x < 100 + cw && y >= 400 && y < 400 + ch;
      (in ? inside : outside)++;
    }
  }
  EXPECT_GT(inside, 20);
  EXPECT_EQ(0, outside);

  // A new colour applies to the text already rendered.
  caption.SetTextColour(0xFFFF0000);
  // Drawn on untouched grey away from the white copy, so the red pixels can come only from this
  // call, which must also leave textX at 100.
  caption.DrawTextAt(500, 400);
  EXPECT_EQ(100, caption.textX);
  int red = 0;
  for (int y = 400; y < 400 + ch; ++y)
    for (int x = 500; x < 500 + cw; ++x) red += Near(ReadBackBufferPixel(x, y), 0xFFFF0000, 8);
  EXPECT_GT(red, 20);
}

TEST_F(CanvasTest, OutlinesAndShapesFollowThePen) {
  back_.Clear(kBlack);
  CSprite s;
  s.SetCanvas(&back_);
  s.SetPosition(10, 20);
  s.SetSize(100, 50);
  s.DrawHoverOutline();  // not hovered: nothing
  EXPECT_EQ(kBlack, ReadBackBufferPixel(10, 20));
  s.DrawOutline(0);  // white, 4 pixels, centred on the outline
  // The edges run along x 10 and 10 + 100 = 110. An even width has its extra pixel on the left or
  // upper side: 4 pixels at 10 cover 8 to 11, and at 110 cover 108 to 111.
  for (int x : {8, 11, 108, 111}) EXPECT_EQ(kWhite, ReadBackBufferPixel(x, 40)) << x;
  for (int x : {7, 12, 107, 112}) EXPECT_EQ(kBlack, ReadBackBufferPixel(x, 40)) << x;
  EXPECT_EQ(kWhite, ReadBackBufferPixel(50, 18));
  EXPECT_EQ(kBlack, ReadBackBufferPixel(50, 17));

  back_.Clear(kBlack);
  // The margin is the total for both sides, so half of it goes to each: 10 - 3 = 7 and 100 + 6 =
  // 106.
  s.SetOutlineMargin(6);
  s.SetOutlineColour(0xFF00FF00);
  s.SetOutlineWidth(2);
  s.hover = 1;
  s.DrawHoverOutline();  // (7, 17, 106, 56), two pixels wide
  EXPECT_EQ(0xFF00FF00u, ReadBackBufferPixel(6, 40));
  EXPECT_EQ(0xFF00FF00u, ReadBackBufferPixel(7, 40));
  EXPECT_EQ(kBlack, ReadBackBufferPixel(8, 40));
  EXPECT_EQ(0xFF00FF00u, ReadBackBufferPixel(113, 40));
  EXPECT_EQ(kBlack, ReadBackBufferPixel(114, 40));
  // The hit box is relative to the sprite: 10 + 20 - 3 = 27 across and 20 + 10 - 3 = 27 down, with
  // 6 added to each size. Margin, colour and pen width carry over from above.
  s.SetHitBox(20, 10, 30, 20);
  back_.Clear(kBlack);
  s.DrawOutline(1);  // (27, 27, 36, 26)
  EXPECT_EQ(0xFF00FF00u, ReadBackBufferPixel(27, 35));
  EXPECT_EQ(0xFF00FF00u, ReadBackBufferPixel(63, 35));
  EXPECT_EQ(kBlack, ReadBackBufferPixel(64, 35));

  back_.Clear(kBlack);
  // A half-pixel position must give whole pixels: 0.5 starts at pixel 1 and ten pixels end at 10,
  // with no blended edge.
  back_.FillRectangle(CBrush{0xFF0000FF}, 0.5f, 0.5f, 10, 10);
  EXPECT_EQ(kBlack, ReadBackBufferPixel(0, 5));
  EXPECT_EQ(0xFF0000FFu, ReadBackBufferPixel(1, 1));
  EXPECT_EQ(0xFF0000FFu, ReadBackBufferPixel(10, 10));
  EXPECT_EQ(kBlack, ReadBackBufferPixel(11, 10));
  back_.DrawLine(CPen{kWhite, 3}, 100, 300, 200, 300);
  EXPECT_EQ(kBlack, ReadBackBufferPixel(150, 298));
  EXPECT_EQ(kWhite, ReadBackBufferPixel(150, 299));
  EXPECT_EQ(kWhite, ReadBackBufferPixel(150, 301));
  EXPECT_EQ(kBlack, ReadBackBufferPixel(150, 302));
  // Both end points are painted, so a line from 100 to 110 is 11 pixels long.
  back_.DrawLine(CPen{kWhite, 1}, 400, 100, 400, 110);
  EXPECT_EQ(kWhite, ReadBackBufferPixel(400, 100));
  EXPECT_EQ(kWhite, ReadBackBufferPixel(400, 110));
  EXPECT_EQ(kBlack, ReadBackBufferPixel(401, 105));
  // An outline of size 10 spans 300 to 310, one pixel more than a filled rectangle of that size,
  // and its inside stays untouched.
  back_.DrawRectangle(CPen{kWhite, 1}, 300, 300, 10, 10);
  EXPECT_EQ(kWhite, ReadBackBufferPixel(300, 300));
  EXPECT_EQ(kWhite, ReadBackBufferPixel(310, 310));
  EXPECT_EQ(kBlack, ReadBackBufferPixel(305, 305));
  EXPECT_EQ(kBlack, ReadBackBufferPixel(311, 305));
}

TEST_F(CanvasTest, OnlyTheWindowCanvasPresents) {
  back_.Clear(kBlack);
  window_.FillRectangle(CBrush{kWhite}, 0, 0, 800, 600);  // the window canvas only presents
  EXPECT_EQ(kBlack, ReadBackBufferPixel(400, 300));
  // Only the difference from this count matters, so the test does not depend on where the counter
  // starts.
  const uint64_t before = plat::PresentedFrames();
  back_.DrawImage(backBuffer_, 0, 0, 800, 600);
  EXPECT_EQ(before, plat::PresentedFrames());
  window_.DrawImage(backBuffer_, 0, 0, 800, 600);
  window_.Present(backBuffer_);
  // DrawImage on the window canvas and Present each add one frame.
  EXPECT_EQ(before + 2, plat::PresentedFrames());
  // Drawing goes on into the back buffer after presenting.
  back_.FillRectangle(CBrush{kWhite}, 0, 0, 1, 1);
  EXPECT_EQ(kWhite, ReadBackBufferPixel(0, 0));
}

TEST_F(CanvasTest, AFrameMadeOfTheFirstCallsOfTheOneBeforeIsShownAsItIs) {
  // Black with a white square, then black alone: the second frame's only call is the first
  // of the frame before, and the square must go.
  for (const bool square : {true, false}) {
    back_.Clear(kBlack);
    if (square) back_.FillRectangle(CBrush{kWhite}, 10, 10, 5, 5);
    window_.Present(backBuffer_);
  }
  // (12, 12) lies inside the square, which covers 10 to 14. Comparing only the calls that the
  // second frame has would find no change and leave white here.
  EXPECT_EQ(kBlack, ReadBackBufferPixel(12, 12));
}

}  // namespace
