// The splash: its two waits, the title of the run's language, and Escape's question.
#include <gtest/gtest.h>

#include "media/dialogs.h"
#include "screens/splash.h"
#include "screens_fixture.h"

using screens_test::Shell;
using screens_test::ShellOptions;

namespace {

// Passes until the splash has gone (at most `limit`); the number of passes it took.
int PassesUntilGone(Shell& sh, int limit) {
  int n = 0;
  while (n < limit && sh.As<CSplash>()) {
    sh.Passes(1);
    ++n;
  }
  return n;
}

TEST(Splash, LeadsToTheLoginAfterTwoWaitsAndOnePass) {
  for (bool debug : {false, true}) {
    Shell sh("splash_wait", ShellOptions{.debug = debug, .splash = true});
    ASSERT_NE(sh.As<CSplash>(), nullptr);
    const int passes = PassesUntilGone(sh, 1000);
    // 10 ms a pass: each wait ends on the first pass later than its deadline, and the second
    // starts one pass after the first has ended.
    EXPECT_EQ(passes, debug ? 11 + 1 + 11 : 301 + 1 + 301) << debug;
    EXPECT_EQ(sh.CurrentId(), 11);
  }
}

TEST(Splash, EscapeAsksAndYesEndsTheProgram) {
  for (bool yes : {false, true}) {
    Shell sh("splash_escape", ShellOptions{.debug = true, .splash = true});
    dialogs::QueueYesNoAnswer(yes);
    sh.Key(plat::Key::Escape);
    if (yes) {
      EXPECT_FALSE(sh.Running()) << "no menu for a profile nobody signed in";
      sh.Stop();
      EXPECT_FALSE(std::filesystem::exists(sh.ProfileFolder() + "Noname.opt"))
          << "nothing written";
    } else {
      ASSERT_NE(sh.As<CSplash>(), nullptr);
      PassesUntilGone(sh, 100);
      EXPECT_EQ(sh.CurrentId(), 11) << "No leaves the splash on its timer";
    }
  }
}

TEST(Splash, ShowsTheTitleOfTheLanguageCentredAndTheNoticeAtTheBottom) {
  const auto titles = [](const DataFolder& d) {
    std::filesystem::create_directories(d.Root() / "gfx/splash");
    ASSERT_TRUE(media_test::WriteSolidPng((d.Root() / "gfx/splash/danish.png").string(), 300, 80,
                                          0xFF102030));
    ASSERT_TRUE(media_test::WriteSolidPng((d.Root() / "gfx/splash/english.png").string(), 500,
                                          80, 0xFF102030));
  };
  Shell sh("splash_title", ShellOptions{.splash = true, .language = "Danish", .prepare = titles});
  CSplash* splash = sh.As<CSplash>();
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(splash->Title().width, 300);
  EXPECT_EQ(splash->Title().x, 250);
  EXPECT_EQ(splash->Title().y, 35);
  const CSprite& notice = splash->Notice();
  EXPECT_FALSE(notice.Text().empty());
  EXPECT_FLOAT_EQ(notice.textY + notice.textHeight, 600);
  EXPECT_NEAR(notice.textX + notice.textWidth / 2, 400, 0.5);
}

}  // namespace
