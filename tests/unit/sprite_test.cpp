#include "media/sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data_folder.h"
#include "media_fixtures.h"
#include "platform/testing.h"

namespace {

using media_test::HeadlessPlatform;
using media_test::TempDir;
using media_test::WriteSolidPng;

// (frame, number of passes it was shown) in pass order.
using Runs = std::vector<std::pair<int, int>>;

Runs RecordRuns(CSprite& s, int passes) {
  Runs runs;
  for (int i = 0; i < passes; ++i) {
    plat::SampleClock();
    s.Advance();
    const int f = s.GetFrame();
    if (runs.empty() || runs.back().first != f) {
      runs.emplace_back(f, 1);
    } else {
      ++runs.back().second;
    }
  }
  return runs;
}

// Passes of 125 ms keep the sprite's float clock exact, so every frame change falls on a
// known pass: a 500 ms frame is left on the fifth pass after it was entered.
class SpriteAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform_.ok());
    ASSERT_TRUE(WriteSolidPng(dir_.Path("f.png"), 4, 4, 0xFF00FF00));
    for (int i = 0; i < 3; ++i)
      ASSERT_EQ(1, sprite_.AddFrame(dir_.WPath("f.png"), &canvas_, 1, 500));
  }
  HeadlessPlatform platform_{125};
  TempDir dir_;
  CCanvas canvas_{CCanvas::Target::BackBuffer};
  CSprite sprite_;
};

TEST_F(SpriteAnimationTest, SequencesOfThreeFrames) {
  struct Case {
    const char* name;
    int loop, pingPong, rewind;
    Runs expected;  // the last run lasts until the end of the recording
    int stopped;
  };
  const Case cases[] = {
      {"rewind", 0, 0, 1, {{0, 4}, {1, 5}, {2, 5}, {0, 26}}, 1},
      {"stay on last", 0, 0, 0, {{0, 4}, {1, 5}, {2, 31}}, 1},
      // The turning frame stays one pass longer: 2, 2 (one pass), 1, 0, 0 (one pass), 1, 2.
      {"ping-pong", 1, 1, 0, {{0, 4}, {1, 5}, {2, 6}, {1, 5}, {0, 6}, {1, 5}, {2, 6}, {1, 3}}, 0},
      {"loop",
       1,
       0,
       0,
       {{0, 4}, {1, 5}, {2, 5}, {0, 5}, {1, 5}, {2, 5}, {0, 5}, {1, 5}, {2, 1}},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sprite_.SetFrame(0);
    sprite_.StopAnimation();
    sprite_.StartAnimation(c.loop, 0, c.pingPong, c.rewind, 1, 0);
    EXPECT_EQ(c.expected, RecordRuns(sprite_, 40));
    EXPECT_EQ(c.stopped, sprite_.IsAnimationStopped());
    EXPECT_EQ(1, sprite_.visible);
  }
}

TEST_F(SpriteAnimationTest, StopAfterSecondsFreezesTheCurrentFrame) {
  sprite_.StartAnimation(1, 0, 0, 0, 1, 2.5f);
  // 2.5 s are over on the 21st pass (2.625 s): frame 1 of the second round.
  Runs runs = RecordRuns(sprite_, 20);
  EXPECT_EQ(0, sprite_.IsAnimationStopped());
  runs = RecordRuns(sprite_, 30);
  EXPECT_EQ((Runs{{1, 30}}), runs);
  EXPECT_EQ(1, sprite_.IsAnimationStopped());
}

TEST_F(SpriteAnimationTest, HideAtEndAndBackwards) {
  sprite_.SetFrame(2);
  sprite_.StartAnimation(0, 1, 0, 0, -1, 0);
  EXPECT_EQ((Runs{{2, 4}, {1, 5}, {0, 11}}), RecordRuns(sprite_, 20));
  EXPECT_EQ(0, sprite_.visible);
  EXPECT_EQ(1, sprite_.IsAnimationStopped());
  // Starting again makes it visible.
  sprite_.StartAnimation(0, 1, 0, 1, 1, 0);
  EXPECT_EQ(1, sprite_.visible);
}

TEST_F(SpriteAnimationTest, SingleFrameBlinkLastsOnePass) {
  CSprite blink;
  ASSERT_EQ(1, blink.AddFrame(dir_.WPath("f.png"), &canvas_, 1, 0));
  blink.StartAnimation(0, 1, 0, 1, 1, 0);
  plat::SampleClock();
  blink.Advance();
  EXPECT_EQ(0, blink.visible);
  EXPECT_EQ(0, blink.GetFrame());
  EXPECT_EQ(1, blink.IsAnimationStopped());
}

class SpriteTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(platform_.ok()); }
  HeadlessPlatform platform_;
  TempDir dir_;
  CCanvas canvas_{CCanvas::Target::BackBuffer};
};

TEST_F(SpriteTest, HitTestIncludesBothEdges) {
  CSprite s;
  s.SetPosition(10, 20);
  s.SetSize(100, 50);
  struct Case {
    int x, y, hit;
  };
  for (const Case& c : {Case{10, 20, 1}, Case{110, 70, 1}, Case{111, 70, 0}, Case{9, 20, 0},
                        Case{10, 71, 0}, Case{60, 19, 0}}) {
    EXPECT_EQ(c.hit, s.HitTest(c.x, c.y)) << c.x << "," << c.y;
  }
  s.visible = 0;  // hit tests do not look at visibility
  EXPECT_EQ(1, s.HitTest(50, 50));
  s.SetHitBox(5, 5, 10, 10);
  for (const Case& c : {Case{15, 25, 1}, Case{25, 35, 1}, Case{26, 35, 0}, Case{10, 20, 0}}) {
    EXPECT_EQ(c.hit, s.HitTest(c.x, c.y)) << "hit box " << c.x << "," << c.y;
  }
  EXPECT_EQ(1, s.HitTestHover(15, 25));
  EXPECT_EQ(1, s.hover);
  EXPECT_EQ(0, s.HitTestHover(0, 0));
  EXPECT_EQ(0, s.hover);
}

TEST_F(SpriteTest, IntersectsOnTruncatedRectangles) {
  CSprite a, b;
  a.SetPosition(0.9f, 0);
  a.SetSize(10.5f, 10);  // 0..11
  b.SetSize(5, 5);
  b.SetHitBox(-100, -100, 1000, 1000);  // hit boxes play no part
  IntRect r{1, 2, 3, 4};
  b.SetPosition(11, 9.9f);
  EXPECT_EQ(0, a.Intersects(b, r));
  EXPECT_EQ(0, r.right);
  b.SetPosition(10.99f, 9.9f);  // 10..15 x 9..14
  ASSERT_EQ(1, a.Intersects(b, r));
  EXPECT_EQ(10, r.left);
  EXPECT_EQ(9, r.top);
  EXPECT_EQ(11, r.right);
  EXPECT_EQ(10, r.bottom);
}

TEST_F(SpriteTest, AddFrameFailuresLeaveNoFrame) {
  ASSERT_TRUE(WriteSolidPng(dir_.Path("a.png"), 30, 20, 0xFFFF0000));
  media_test::WriteBytes(dir_.Path("bad.png"), {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
  testing::internal::CaptureStderr();
  CSprite s;
  EXPECT_EQ(0, s.AddFrame(dir_.WPath("a.png"), nullptr, 1, 100));
  EXPECT_EQ(0, s.width);
  ASSERT_EQ(1, s.AddFrame(dir_.WPath("a.png"), &canvas_, 1, 100));
  EXPECT_EQ(30, s.width);
  EXPECT_EQ(20, s.imageHeight);
  EXPECT_EQ(0, s.AddFrame(dir_.WPath("missing.png"), &canvas_, 1, 100));
  EXPECT_EQ(0, s.width);
  EXPECT_EQ(0, s.height);
  EXPECT_EQ(0, s.imageWidth);
  EXPECT_EQ(0, s.AddFrame(dir_.WPath("bad.png"), &canvas_, 0, 100));
  EXPECT_EQ(0, s.AddFrame(std::wstring(300, L'a'), &canvas_, 0, 100));
  EXPECT_EQ(1, s.FrameCount());
  // Every picture of the installation that cannot be loaded is named once on standard error;
  // a missing optional one (a profile's own picture) is not.
  EXPECT_EQ(0, s.AddFrame(dir_.WPath("missing.png"), &canvas_, 1, 100));
  EXPECT_EQ(0, s.AddFrameWithin(dir_.WPath("own.png"), &canvas_, 50, 50, 0));
  s.AddFrames(dir_.WPath("none*.png"), &canvas_, 1, 0);
  const std::string told = testing::internal::GetCapturedStderr();
  const std::string missing = dir_.Path("missing.png") + " is missing; the picture is left out";
  EXPECT_NE(told.find(missing), std::string::npos) << told;
  EXPECT_EQ(told.find(missing), told.rfind(missing)) << "once: " << told;
  EXPECT_NE(told.find(dir_.Path("bad.png") + " cannot be read as a picture"), std::string::npos);
  EXPECT_NE(told.find("no file matches " + dir_.Path("none*.png")), std::string::npos) << told;
  EXPECT_EQ(told.find("own.png"), std::string::npos) << told;

  CSprite sharer;
  sharer.ShareFrames(s);
  EXPECT_EQ(0, sharer.AddFrame(dir_.WPath("a.png"), &canvas_, 1, 100));
  EXPECT_EQ(1, sharer.FrameCount());
}

// A large photo is made as small as its place as it is read: only that small picture stays in
// memory. Colours are averaged by their opacity, so a half-transparent edge keeps its colour.
TEST_F(SpriteTest, APictureWithinABoxIsMadeSmallAsItIsRead) {
  ASSERT_TRUE(media_test::WritePng(dir_.Path("photo.png"), 600, 400, [](int x, int y) {
    if (y >= 300) return x % 2 ? 0xFF00FF00u : 0x00000000u;  // green every other column
    return x < 300 ? 0xFFFF0000u : 0xFF0000FFu;
  }));
  ASSERT_TRUE(WriteSolidPng(dir_.Path("small.png"), 30, 20, 0xFF123456));
  CSprite s;
  ASSERT_EQ(1, s.AddFrameWithin(dir_.WPath("photo.png"), &canvas_, 50, 50, 0));
  EXPECT_EQ(50, s.imageWidth);
  EXPECT_EQ(33, s.imageHeight);  // 600 x 400 in proportion
  const CImage* picture = s.GetFramePicture(0);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(50, picture->Width());  // the pixels kept are the small ones
  uint32_t argb = 0;
  EXPECT_TRUE(picture->Pixel(10, 10, argb));
  EXPECT_EQ(0xFFFF0000u, argb);
  EXPECT_TRUE(picture->Pixel(40, 10, argb));
  EXPECT_EQ(0xFF0000FFu, argb);
  EXPECT_TRUE(picture->Pixel(20, 30, argb));
  EXPECT_EQ(0x00FF00u, argb & 0xFFFFFF) << std::hex << argb;  // green, not darkened
  EXPECT_NEAR(0x7F, argb >> 24, 2);

  CSprite small;
  ASSERT_EQ(1, small.AddFrameWithin(dir_.WPath("small.png"), &canvas_, 50, 50, 0));
  EXPECT_EQ(30, small.imageWidth);  // a picture that fits stays as it is
  EXPECT_EQ(20, small.imageHeight);
}

TEST_F(SpriteTest, AddFramesInFileListOrderAndShareFrames) {
  // Widths tell the frames apart; "f10" sorts before "f2".
  ASSERT_TRUE(WriteSolidPng(dir_.Path("f1.png"), 1, 5, 0xFF0000FF));
  ASSERT_TRUE(WriteSolidPng(dir_.Path("f10.png"), 10, 5, 0xFF0000FF));
  ASSERT_TRUE(WriteSolidPng(dir_.Path("F2.png"), 2, 5, 0xFF0000FF));
  media_test::WriteBytes(dir_.Path("f3.png"), {1, 2, 3});
  CSprite s;
  EXPECT_EQ(1, s.AddFrames(dir_.WPath("f*.png"), &canvas_, 0, 70));
  ASSERT_EQ(3, s.FrameCount());
  EXPECT_EQ(1, s.GetFramePicture(0)->Width());
  EXPECT_EQ(10, s.GetFramePicture(1)->Width());
  EXPECT_EQ(2, s.GetFramePicture(2)->Width());
  EXPECT_EQ(nullptr, s.GetFramePicture(3));
  EXPECT_EQ(nullptr, s.GetFramePicture(-1));
  // The failed f3 leaves the size at zero, as the last AddFrame set it.
  EXPECT_EQ(0, s.width);
  s.SetSize(40, 30);

  CSprite sharer;
  sharer.ShareFrames(s);
  EXPECT_EQ(s.GetFramePicture(1), sharer.GetFramePicture(1));
  EXPECT_EQ(&canvas_, sharer.GetCanvas());
  EXPECT_EQ(40, sharer.width);
  EXPECT_EQ(30, sharer.height);
  sharer.Release();  // borrowed frames are not released
  EXPECT_EQ(10, s.GetFramePicture(1)->Width());
  EXPECT_EQ(0, sharer.FrameCount());
  EXPECT_EQ(1, sharer.AddFrame(dir_.WPath("f1.png"), &canvas_, 1, 0));  // no longer sharing
}

TEST_F(SpriteTest, ReleaseKeepsPlacementAndText) {
  ASSERT_TRUE(WriteSolidPng(dir_.Path("a.png"), 8, 8, 0xFF00FF00));
  CSprite s;
  ASSERT_EQ(1, s.AddFrame(dir_.WPath("a.png"), &canvas_, 0, 100));
  ASSERT_EQ(1, s.AddFrame(dir_.WPath("a.png"), &canvas_, 0, 100));
  s.SetPosition(5, 6);
  s.SetText(L"kept");
  s.SetFrame(1);
  s.StartAnimation(1, 1, 0, 0, 1, 0);
  s.hover = 1;
  s.Release();
  EXPECT_EQ(0, s.FrameCount());
  EXPECT_EQ(nullptr, s.GetFramePicture(0));
  EXPECT_EQ(0, s.GetFrame());
  EXPECT_EQ(0, s.IsAnimating());
  EXPECT_EQ(1, s.IsAnimationStopped());
  EXPECT_EQ(0, s.hover);
  EXPECT_EQ(5, s.x);
  EXPECT_EQ(8, s.width);
  EXPECT_EQ(L"kept", s.GetText());
  EXPECT_EQ(1, s.IsOnLastFrame());  // no frames
}

TEST_F(SpriteTest, GetPixelReadsTheCurrentUncachedFrame) {
  ASSERT_TRUE(media_test::WritePng(dir_.Path("map.png"), 4, 4, [](int x, int y) {
    return 0xFF000000u | static_cast<uint32_t>(y * 4 + x);
  }));
  CSprite cached;
  ASSERT_EQ(1, cached.AddFrame(dir_.WPath("map.png"), &canvas_, 1, 0));
  uint32_t colour = 0x12345678;
  EXPECT_EQ(0, cached.GetPixel(1, 1, colour));

  CSprite map;
  ASSERT_EQ(1, map.AddFrame(dir_.WPath("map.png"), &canvas_, 0, 0));
  map.SetSize(800, 600);  // the drawing size plays no part: the frame's own pixels are read
  ASSERT_EQ(1, map.GetPixel(1.9f, 2.2f, colour));
  EXPECT_EQ(0xFF000009u, colour);
  colour = 0x12345678;
  EXPECT_EQ(1, map.GetPixel(4, 0, colour));  // outside: the colour is left alone
  EXPECT_EQ(0x12345678u, colour);
  map.SetFrame(1);
  EXPECT_EQ(0, map.GetPixel(0, 0, colour));
}

TEST_F(SpriteTest, MotionAndFreeze) {
  CSprite s;
  s.SetPosition(100, 100);
  s.SetVelocity(100, -50);
  for (int i = 0; i < 10; ++i) {
    plat::SampleClock();
    s.Advance();
  }
  EXPECT_NEAR(110, s.x, 1e-3);
  EXPECT_NEAR(95, s.y, 1e-3);
  s.Freeze();
  for (int i = 0; i < 10; ++i) {
    plat::SampleClock();
    s.Advance();
  }
  EXPECT_NEAR(110, s.x, 1e-3);
  // A second without passes, then unfreezing: only the next pass's time counts.
  for (int i = 0; i < 100; ++i) plat::SampleClock();
  s.Unfreeze();
  plat::SampleClock();
  s.Advance();
  EXPECT_NEAR(111, s.x, 1e-3);
}

TEST_F(SpriteTest, IsOnLastFrameAndDurations) {
  ASSERT_TRUE(WriteSolidPng(dir_.Path("a.png"), 2, 2, 0xFF00FF00));
  CSprite s;
  for (int i = 0; i < 3; ++i) s.AddFrame(dir_.WPath("a.png"), &canvas_, 1, 100);
  EXPECT_EQ(0, s.IsOnLastFrame());
  s.SetFrame(2);
  EXPECT_EQ(1, s.IsOnLastFrame());
  s.SetFrameDuration(5, 10);  // ignored
  s.SetFrameDuration(-1, 10);
  EXPECT_EQ(3, s.FrameCount());
}

TEST_F(SpriteTest, TextNumbersAndIntegers) {
  CSprite s;
  struct Case {
    float value;
    int digits;
    const wchar_t* text;
  };
  // The C library's general format; a whole number keeps a point completed by 0.
  for (const Case& c :
       {Case{60.0f, 4, L"60.0"}, Case{59.87f, 4, L"59.87"}, Case{1500.0f, 2, L"1.5e+03"},
        Case{0.5f, 2, L"0.5"}, Case{2.0f, 4, L"2.0"}, Case{-3.0f, 3, L"-3.0"},
        Case{1234.4f, 4, L"1234.0"}, Case{0.0f, 4, L"0.0"}, Case{99.96f, 3, L"100.0"}}) {
    s.SetTextNumber(c.value, c.digits);
    EXPECT_EQ(c.text, s.GetText()) << c.value << " with " << c.digits;
  }
  s.SetTextInt(-5);
  EXPECT_EQ(L"-5", s.GetText());
  s.AppendTextInt(12);
  EXPECT_EQ(L"-512", s.GetText());
  s.SetTextUnsigned(4000000000u);
  EXPECT_EQ(L"4000000000", s.GetText());
  s.AppendText(L" km");
  EXPECT_EQ(L"4000000000 km", s.GetText());
}

TEST_F(SpriteTest, SetTextMeasuresOnceAndKeepsWholePositions) {
  CSprite s;
  s.SetTextPosition(10.7f, 20.2f);
  s.SetText(L"no canvas");
  EXPECT_EQ(0, s.textWidth);  // nothing to measure with
  EXPECT_EQ(10, s.textX);
  EXPECT_EQ(20, s.textY);

  s.SetCanvas(&canvas_);
  s.SetFont(20, 0);
  s.SetText(L"Hello");
  const float w20 = s.textWidth;
  EXPECT_GT(w20, 20);
  EXPECT_GE(s.textHeight, 20);
  s.SetFont(40, 1);  // the size stays until the text is set again
  EXPECT_EQ(w20, s.textWidth);
  s.SetText(L"Hello");
  EXPECT_GT(s.textWidth, 1.8f * w20);
  s.SetText(L"");
  EXPECT_EQ(0, s.textWidth);
}

TEST_F(SpriteTest, CentringText) {
  CSprite s;
  s.textWidth = 101;
  s.textHeight = 20;
  s.textY = 7;
  s.CentreTextIn(800);
  EXPECT_EQ(349.5f, s.textX);
  EXPECT_EQ(7, s.textY);
  s.CentreTextIn(801);  // half the width in whole pixels
  EXPECT_EQ(349.5f, s.textX);
  s.SetPosition(100, 200);
  s.SetSize(50, 30);
  s.CentreTextOnSprite();
  EXPECT_EQ(74.5f, s.textX);
  EXPECT_EQ(205, s.textY);
}

TEST_F(SpriteTest, FontsByFamily) {
  auto arial = CFont::Create(L"Arial", 20, 0);
  ASSERT_NE(nullptr, arial);
  EXPECT_NE(std::string::npos, plat::FaceFile(*arial).find("LiberationSans"))
      << plat::FaceFile(*arial);
  auto bold = CFont::Create(L"Arial", 20, 1);
  EXPECT_NE(std::string::npos, plat::FaceFile(*bold).find("Bold")) << plat::FaceFile(*bold);
  auto missing = CFont::Create(L"No Such Family Anywhere", 20, 0);
  auto sans = CFont::Create(L"sans-serif", 20, 0);
  ASSERT_NE(nullptr, missing);
  EXPECT_EQ(plat::FaceFile(*sans), plat::FaceFile(*missing));
  for (int style = 0; style < 16; ++style) {
    EXPECT_NE(nullptr, CFont::Create(L"Arial", 12, style)) << style;
  }
}

}  // namespace
