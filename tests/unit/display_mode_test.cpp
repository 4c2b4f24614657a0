#include <gtest/gtest.h>

#include "app/display_mode.h"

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

}  // namespace
