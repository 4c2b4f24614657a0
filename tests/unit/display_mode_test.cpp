#include "app/display_mode.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "app/app.h"

namespace {

// A display with a fixed mode list that records what was asked of it.
class FakeDisplay : public plat::DisplayService {
 public:
  std::vector<plat::DisplayMode> modes;
  std::vector<std::pair<plat::DisplayMode, bool>> tests, sets;
  bool setSucceeds = true;
  int rejectRateAbove = 1000;  // tests with a rate above this fail
  bool restored = false, storedRestored = false;
  int screenW = 1280, screenH = 1024;

  bool CurrentMode(plat::DisplayMode& out) override {
    out = {1280, 1024, 32, 60};
    return true;
  }
  std::vector<plat::DisplayMode> ListModes() override { return modes; }
  bool TestMode(const plat::DisplayMode& m, bool withRate) override {
    tests.push_back({m, withRate});
    return !withRate || m.refreshRate <= rejectRateAbove;
  }
  bool SetMode(const plat::DisplayMode& m, bool withRate) override {
    sets.push_back({m, withRate});
    return setSucceeds;
  }
  bool RestoreMode(const plat::DisplayMode&) override { return restored = true; }
  void RestoreStoredSettings() override { storedRestored = true; }
  void ScreenSize(int& w, int& h) override {
    w = screenW;
    h = screenH;
  }
};

TEST(DisplayMode, OnlyThirtyTwoBitsIsFoundByTheThirdAttempt) {
  FakeDisplay d;
  d.modes = {{640, 480, 32, 60}, {800, 600, 32, 60}, {800, 600, 32, 75}, {1024, 768, 32, 60}};
  CDisplayModeKeeper keeper(d);
  EXPECT_EQ(keeper.SearchStartupMode(0), 1);
  ASSERT_EQ(d.sets.size(), 1u);
  // The last matching mode is tried first: the highest refresh rate, requested as such.
  EXPECT_EQ(d.sets[0].first.refreshRate, 75);
  EXPECT_TRUE(d.sets[0].second);
  ASSERT_EQ(d.tests.size(), 1u);  // attempts 1 and 2 found no mode to test
}

TEST(DisplayMode, NoTopFreqMakesTheFirstSeriesAskForNoRate) {
  FakeDisplay d;
  d.modes = {{800, 600, 16, 60}};
  CDisplayModeKeeper keeper(d);
  EXPECT_EQ(keeper.SearchStartupMode(1), 1);
  ASSERT_EQ(d.tests.size(), 1u);
  EXPECT_FALSE(d.tests[0].second);
}

TEST(DisplayMode, ARejectedRateFallsBackToTheSecondSeries) {
  FakeDisplay d;
  d.modes = {{800, 600, 16, 60}, {800, 600, 16, 85}};
  d.rejectRateAbove = 50;  // every test that asks for a rate fails
  CDisplayModeKeeper keeper(d);
  EXPECT_EQ(keeper.SearchStartupMode(0), 1);
  // 16, 24 and 32 with rates: the two 16-bit modes fail their test; then 16 without a rate.
  ASSERT_EQ(d.sets.size(), 1u);
  EXPECT_FALSE(d.sets[0].second);
  EXPECT_EQ(d.sets[0].first.refreshRate, 85);
}

TEST(DisplayMode, AModeThatPassesTheTestButFailsTheSetEndsThatAttemptOnly) {
  FakeDisplay d;
  d.modes = {{800, 600, 16, 60}, {800, 600, 16, 70}};
  d.setSucceeds = false;
  CDisplayModeKeeper keeper(d);
  EXPECT_EQ(keeper.SetDisplayMode(800, 600, 16, 0), 0);
  EXPECT_EQ(d.sets.size(), 1u);  // no further mode of the attempt is tried
  d.sets.clear();
  EXPECT_EQ(keeper.SearchStartupMode(0), 0);
  // Attempts 1 and 4 (16 bits, with and without rate) each set once and fail; 24/32 have none.
  EXPECT_EQ(d.sets.size(), 2u);
}

TEST(DisplayMode, RestoreWithoutSearchAsksOnlyForTheStoredSettings) {
  FakeDisplay d;
  CDisplayModeKeeper keeper(d);
  keeper.RestoreDisplayMode();
  EXPECT_FALSE(d.restored);
  EXPECT_TRUE(d.storedRestored);
}

TEST(DisplayMode, CentreWindowOnALargeScreen) {
  FakeDisplay d;
  CDisplayModeKeeper keeper(d);
  int x = 0, y = 0;
  keeper.CentreWindow(800, 600, x, y);
  EXPECT_EQ(x, 240);
  EXPECT_EQ(y, 212);
}

// Without an 800x600 mode the picture is enlarged to the screen as far as it fits, keeping its
// proportions, over black; "window" keeps it 1:1; an 800x600 mode is used where there is one.
TEST(Presentation, WithoutAnEightHundredModeThePictureFillsTheScreen) {
  struct Case {
    bool window, hasMode;
    plat::Presentation expected;
  } cases[] = {
      {false, false, plat::Presentation::Scaled},
      {true, false, plat::Presentation::Windowed},
      {false, true, plat::Presentation::FullScreen},
  };
  for (const Case& c : cases) {
    FakeDisplay d;
    if (c.hasMode) d.modes = {{800, 600, 32, 60}};
    App::Setup setup;
    setup.options.headless = true;
    setup.options.fast = true;
    setup.options.window = c.window;
    setup.options.profiles = ::testing::TempDir() + "/qm_presentation_profiles/";
    setup.display = &d;
    setup.firstScene = [] { return nullptr; };
    App app(std::move(setup));
    ASSERT_TRUE(app.Startup());
    EXPECT_EQ(app.Presentation(), c.expected) << c.window << c.hasMode;
    app.Shutdown();
  }
}

// Where the picture lands on screens of several sizes, and which picture pixel a click on the
// screen reaches: the corners of the picture, its middle, and the black beside it.
TEST(Presentation, ThePictureIsPlacedAndClickedWhereItIsSeen) {
  struct Case {
    plat::Presentation presentation;
    int screenW, screenH;
    plat::PicturePlace place;
  } cases[] = {
      {plat::Presentation::Scaled, 1920, 1080, {240, 0, 1440, 1080}},
      {plat::Presentation::Scaled, 1280, 1024, {0, 32, 1280, 960}},
      {plat::Presentation::Scaled, 1366, 768, {171, 0, 1024, 768}},
      {plat::Presentation::Scaled, 3840, 2160, {480, 0, 2880, 2160}},
      {plat::Presentation::Scaled, 800, 600, {0, 0, 800, 600}},
      {plat::Presentation::Scaled, 1024, 600, {112, 0, 800, 600}},
      {plat::Presentation::Windowed, 1920, 1080, {560, 240, 800, 600}},
      {plat::Presentation::FullScreen, 800, 600, {0, 0, 800, 600}},
  };
  for (const Case& c : cases) {
    const plat::PicturePlace p = plat::PlacePicture(c.presentation, c.screenW, c.screenH);
    const std::string what = std::to_string(c.screenW) + "x" + std::to_string(c.screenH);
    EXPECT_EQ(std::tie(p.x, p.y, p.width, p.height),
              std::tie(c.place.x, c.place.y, c.place.width, c.place.height))
        << what;
    struct Click {
      int sx, sy;
      bool on;
      int px, py;
    } clicks[] = {
        {p.x, p.y, true, 0, 0},
        {p.x + p.width - 1, p.y + p.height - 1, true, 799, 599},
        {p.x + p.width / 2, p.y + p.height / 2, true, 400, 300},
        {p.x - 1, p.y + p.height / 2, false, 0, 0},
        {p.x + p.width, p.y, false, 0, 0},
    };
    for (const Click& k : clicks) {
      int px = -7, py = -7;
      const bool on = plat::ScreenToPicture(p, k.sx, k.sy, px, py);
      EXPECT_EQ(on, k.on) << what << " at " << k.sx << "," << k.sy;
      if (k.on) {
        EXPECT_EQ(px, k.px) << what;
        EXPECT_EQ(py, k.py) << what;
      }
    }
  }
}

}  // namespace
