// The picture in a real window, on SDL's dummy display (a 1024x768 screen whose window pixels
// lie in memory): frames whose items move, appear and go are drawn again and shown by their
// changed areas only, and the window then holds exactly what drawing and showing the whole
// frame gives, pixel by pixel, enlarged (the default on a screen without an 800x600 mode) and
// 1:1 (`window`).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "media_fixtures.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/testing.h"

namespace {

using media_test::TempDir;

// The platform with a window on the dummy display, in a presentation.
class DummyWindow {
 public:
  explicit DummyWindow(plat::Presentation presentation) {
    if (const char* was = std::getenv("SDL_VIDEODRIVER")) previous_ = was;
    plat::SetEnvironment("SDL_VIDEODRIVER", "dummy");
    plat::Config config;
    config.clock = plat::ClockMode::Virtual;
    config.softwareRenderer = true;
    ok_ = plat::Init(config);
    if (ok_) plat::ShowWindow(presentation);
  }
  ~DummyWindow() {
    if (ok_) plat::Shutdown();
    plat::SetEnvironment("SDL_VIDEODRIVER", previous_);
  }
  DummyWindow(const DummyWindow&) = delete;
  DummyWindow& operator=(const DummyWindow&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_ = false;
  std::optional<std::string> previous_;
};

struct Pixels {
  int width = 0, height = 0;
  std::vector<uint32_t> argb;
  uint32_t At(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
};

Pixels Window() {
  Pixels p;
  p.argb = plat::WindowPixels(p.width, p.height);
  return p;
}

// The pixels where a and b differ (the alpha byte of a window pixel means nothing).
int Differences(const Pixels& a, const Pixels& b, std::string& first) {
  if (a.width != b.width || a.height != b.height) return -1;
  int n = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (((a.At(x, y) ^ b.At(x, y)) & 0x00FFFFFF) == 0) continue;
      if (n++ == 0) first = "at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
  }
  return n;
}

// The largest difference of one colour channel between a and b.
int LargestChannelDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  int most = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    for (int shift = 0; shift < 24; shift += 8) {
      const int d =
          static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF);
      most = std::max(most, std::abs(d));
    }
  }
  return most;
}

// A scene of a busy background (every pixel unlike its neighbours, so that a pixel stretched
// from the wrong neighbours shows) with items that move by fractions of a pixel, turn
// translucent, come and go: frame n of it.
class Scene {
 public:
  explicit Scene(const TempDir& dir) {
    media_test::WritePng(dir.Path("back.png"), 800, 600, [](int x, int y) {
      const uint32_t v = static_cast<uint32_t>(x * 7 + y * 13) ^ static_cast<uint32_t>(x * y);
      return 0xFF000000u | ((v * 2654435761u) & 0x00FFFFFFu);
    });
    media_test::WritePng(dir.Path("item.png"), 37, 23, [](int x, int y) {
      return ((x + y) % 5 == 0 ? 0x80FFFFFFu : 0xFF2060C0u) ^ static_cast<uint32_t>(x * 0x010203);
    });
    back_ = plat::Image::Load(dir.Path("back.png"), false);
    item_ = plat::Image::Load(dir.Path("item.png"), false);
  }
  bool ok() const { return back_ && item_; }

  void Draw(int n) {
    const float t = static_cast<float>(n);
    plat::DrawImageNatural(*back_, 0, 0);
    if (n % 3 == 1) plat::DrawImageNatural(*item_, 250, 250);  // comes and goes, among others
    plat::FillRect(0xFF808080, 300, 200, 50, 50);              // stays
    // Drawn at another size and moved now and then: between its moves, what changes is drawn
    // again alone; while it moves, all is.
    const float s = static_cast<float>(n / 4);
    plat::DrawImage(*item_, 100 + s * 13.37f, 80 + s * 2.5f, 37 * 1.6f, 23 * 1.6f);
    plat::DrawLine(0xFF00FFFF, 1, 700, 20, 780, 90);   // thin
    plat::DrawImageNatural(*item_, 700 - n * 9, 500);  // 1:1
    plat::DrawImageTinted(*item_, 400.4f, 300.6f - t * 7.3f, n % 2 ? 0xC0FF8080 : 0xFFFFFFFF);
    plat::FillRect(0x8040FF40, 20 + t * 3.3f, 400, 60, 40);
    plat::DrawRect(0xFFFFFF00, 3, 600, 100 + t * 1.7f, 120, 80);
    plat::DrawLine(0xFFFF0000, 5, 50, 550, 300 + t * 11, 590 - t * 4);
    if (n % 3 == 1) plat::FillRect(0xFF000000, 790, 590, 10, 10);  // the picture's corner
    if (n % 4 == 2) plat::DrawImageNatural(*item_, 0, 0);          // the other corner
    if (n == 5) plat::FillRect(0x80FFFFFF, 0, 0, 800, 600);        // a veil over all
    plat::PresentBackBuffer();
  }

 private:
  std::unique_ptr<plat::Image> back_, item_;
};

void ShowFramesAndCompare(plat::Presentation presentation, int frames) {
  DummyWindow window(presentation);
  ASSERT_TRUE(window.ok());
  TempDir dir;
  Scene scene(dir);
  ASSERT_TRUE(scene.ok());
  for (int n = 0; n < frames; ++n) {
    scene.Draw(n);
    const Pixels shown = Window();
    ASSERT_GT(shown.width, 0);
    plat::ShowWholePictureNext();
    scene.Draw(n);  // the same frame, shown whole
    const Pixels whole = Window();
    std::string where;
    EXPECT_EQ(Differences(shown, whole, where), 0) << "frame " << n << ", first " << where;
  }
}

TEST(ShownPicture, ChangedAreasEnlargedGiveTheWholeFramesPicture) {
  ShowFramesAndCompare(plat::Presentation::Scaled, 12);
}

TEST(ShownPicture, ChangedAreasAtOneToOneGiveTheWholeFramesPicture) {
  ShowFramesAndCompare(plat::Presentation::Windowed, 12);
}

// The enlarged picture fills the screen's height with the picture's proportions (the dummy
// display of SDL on Linux is 1024x768), and looks as SDL's own bilinear stretch makes it (its
// weights have 7 bits, these 8): no colour channel parts by more than 3 of 255. 1:1, the window
// holds the picture itself, black around it.
TEST(ShownPicture, TheEnlargedPictureIsSdlsStretchAndTheOneToOnePictureIsThePicture) {
  TempDir dir;
  {
    DummyWindow window(plat::Presentation::Scaled);
    ASSERT_TRUE(window.ok());
    Scene scene(dir);
    ASSERT_TRUE(scene.ok());
    scene.Draw(3);
    const Pixels shown = Window();
    const plat::PicturePlace place =
        plat::PlacePicture(plat::Presentation::Scaled, shown.width, shown.height);
#ifndef _WIN32
    EXPECT_EQ(place.width, 1024);
    EXPECT_EQ(place.height, 768);
#endif
    const std::vector<uint32_t> sdl = plat::PictureStretchedBySdl(place.width, place.height);
    ASSERT_EQ(sdl.size(), static_cast<size_t>(place.width) * place.height);
    std::vector<uint32_t> picture;
    for (int y = 0; y < place.height; ++y)
      for (int x = 0; x < place.width; ++x) picture.push_back(shown.At(place.x + x, place.y + y));
    EXPECT_LE(LargestChannelDifference(picture, sdl), 3);
  }
  DummyWindow window(plat::Presentation::Windowed);
  ASSERT_TRUE(window.ok());
  Scene scene(dir);
  scene.Draw(3);
  scene.Draw(4);
  const Pixels shown = Window();
  const plat::PicturePlace place =
      plat::PlacePicture(plat::Presentation::Windowed, shown.width, shown.height);
  int wrong = 0;
  for (int y = 0; y < shown.height; ++y) {
    for (int x = 0; x < shown.width; ++x) {
      const bool inside = x >= place.x && x < place.x + 800 && y >= place.y && y < place.y + 600;
      const uint32_t expected =
          inside ? plat::ReadBackBufferPixel(x - place.x, y - place.y) : 0xFF000000;
      if (((shown.At(x, y) ^ expected) & 0x00FFFFFF) != 0) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
