// Picture and sound tests of what only POSIX systems have: named pipes and devices.
#include <gtest/gtest.h>

#include <string>

#include "media_fixtures.h"
#include "platform/audio.h"
#include "platform/graphics.h"
#include "posix_fixtures.h"

namespace {

// A pipe or a device named like a picture or a sound is refused at once; it would otherwise
// hold the program up until something wrote to it.
TEST(SpriteFiles, PicturesAndSoundsAreReadOnlyFromRegularFiles) {
  media_test::HeadlessPlatform platform;
  ASSERT_TRUE(platform.ok());
  media_test::TempDir dir;
  for (const char* name : {"Bo.png", "Bo.wav"}) ASSERT_TRUE(MakePipe(dir.Path(name)));
  for (const std::string& path : {dir.Path("Bo.png"), std::string("/dev/zero")}) {
    EXPECT_TRUE(ReturnsWithoutWaiting(dir.Path("Bo.png"), [&] {
      EXPECT_EQ(plat::Image::Load(path, true), nullptr);
    })) << path;
  }
  EXPECT_TRUE(ReturnsWithoutWaiting(
      dir.Path("Bo.wav"), [&] { EXPECT_LT(plat::SoundOpen(dir.Path("Bo.wav"), "wav"), 0); }));
}

}  // namespace
