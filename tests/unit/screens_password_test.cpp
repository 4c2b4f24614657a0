// The password entry: the right password enters the menu, a wrong one is answered and an empty
// one does nothing; nothing of the login shows around the dialog.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/recording.h"
#include "media/edit_box.h"
#include "media_fixtures.h"
#include "platform/graphics.h"
#include "platform/paths.h"
#include "platform/testing.h"
#include "private_file.h"
#include "screens/enter_password.h"
#include "screens/login.h"
#include "screens/new_profile.h"
#include "screens_fixture.h"
#include "tool_tip_check.h"

using screens_test::Shell;
using screens_test::ShellOptions;

namespace {

constexpr SceneId kPassword = 13;

struct PasswordScreen : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(sh.Profile().SetPassword(L"Rose 42"));
    sh.Go(kPassword);
    screen = sh.As<CEnterPassword>();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->Box(), nullptr);
  }
  void ClickOk() { sh.ClickCentre(screen->OkArea()); }
  Shell sh{"password"};
  CEnterPassword* screen = nullptr;
};

// The screen names the profile whose password it asks, whole, over the dialog.
TEST(PasswordScreenName, TheProfileIsNamedWhole) {
  Shell sh("password_name");
  const std::wstring name = L"Margrethe Kristiansen-Holmgaard von Rosenstjerne-Bille Ahlefeldt";
  sh.Profile().name = name;
  ASSERT_TRUE(sh.Profile().SetPassword(L"Rose 42"));
  sh.Go(kPassword);
  auto* screen = sh.As<CEnterPassword>();
  ASSERT_NE(screen, nullptr);
  const CLabel& said = screen->ProfileName();
  std::wstring shown;
  for (int i = 0; i < said.LineCount(); ++i) shown += (i ? L" " : L"") + said.Line(i);
  EXPECT_EQ(shown, Shell::T(txt::kProfile) + name);
  EXPECT_GE(said.Size(), 16);
  const tooltip::Area box = said.Box();
  EXPECT_GE(box.left, 0);
  EXPECT_LE(box.left + box.width, 800);
  EXPECT_LT(box.top + box.height, screen->BackArea().y) << "over the dialog";
}

TEST_F(PasswordScreen, RightWrongAndEmpty) {
  EXPECT_TRUE(screen->Box()->HasFocus()) << "typing can start at once";
  EXPECT_TRUE(screen->Box()->IsPassword());
  ClickOk();  // empty: nothing happens
  EXPECT_EQ(sh.CurrentId(), kPassword);
  EXPECT_FALSE(screen->Box()->HasFocus()) << "the click took the focus";

  sh.Click(screen->Box()->X() + 5, screen->Box()->Y() + 5);
  sh.Type("Rose 43");
  EXPECT_FALSE(screen->WrongShown());
  ClickOk();
  EXPECT_EQ(sh.CurrentId(), kPassword);
  // A wrong password is answered on screen, and the box is empty and ready for another try.
  EXPECT_TRUE(screen->WrongShown());
  EXPECT_EQ(screen->WrongMessage().Text(), Shell::T(txt::kWrongPassword));
  EXPECT_EQ(screen->Box()->Text(), L"");
  EXPECT_TRUE(screen->Box()->HasFocus());
  sh.Passes(1);
  const auto plate = [&] {
    const tooltip::Area box = screen->WrongMessage().Box();
    return plat::ReadBackBufferPixel(static_cast<int>(box.left) + 3, static_cast<int>(box.top) + 3);
  };
  EXPECT_GT(screen->WrongMessage().Box().top, screen->OkArea().y + screen->OkArea().height)
      << "under the dialog";
  EXPECT_EQ(plate(), 0xFFFFFFE1u) << "on its box";

  sh.Type("Rose");  // the next try: the message goes
  EXPECT_FALSE(screen->WrongShown());
  // A second wrong try is answered so that it is seen to be another: other words, the count,
  // another colour.
  ClickOk();
  EXPECT_TRUE(screen->WrongShown());
  EXPECT_EQ(screen->WrongTries(), 2);
  EXPECT_EQ(screen->WrongMessage().Text(),
            Shell::T(txt::kWrongAgain) + L"\n" + Shell::T(txt::kWrongTries) + L"2");
  sh.Passes(1);
  EXPECT_EQ(plate(), 0xFFFFD9A8u);
  sh.Type("Rose 42");
  EXPECT_FALSE(screen->WrongShown());
  ClickOk();
  EXPECT_EQ(sh.CurrentId(), 0);
}

TEST(PasswordScreenOverLogin, NothingOfTheLoginStaysOnScreen) {
  // The landscape behind the dialog, in a colour of its own.
  screens_test::ShellOptions o;
  o.prepare = [](const DataFolder& d) {
    std::filesystem::create_directories(d.Root() / "gfx/splash");
    ASSERT_TRUE(media_test::WriteSolidPng((d.Root() / "gfx/splash/background.jpg").string(), 800,
                                          600, 0xFF80B0E0));
  };
  Shell sh("password_over_login", o);
  sh.WriteProfile(L"Alma", L"Rose 42");
  sh.Go(11);
  auto* login = sh.As<CLogin>();
  ASSERT_NE(login, nullptr);
  const CSprite& signIn = login->HotAreaSprite(CLogin::kSignIn);
  const tooltip::Area tip = tooltip::BoxOf(login->HotAreaTip(CLogin::kSignIn));
  const int tipX = static_cast<int>(tip.left) + 2, tipY = static_cast<int>(tip.top) + 2;
  sh.Move(static_cast<int>(signIn.CentreX()), static_cast<int>(signIn.CentreY()));
  sh.Passes(1);
  ASSERT_EQ(plat::ReadBackBufferPixel(tipX, tipY), 0xFFFFFFE1u) << "the sign-in tip is up";
  sh.ClickCentre(signIn);
  ASSERT_NE(sh.As<CEnterPassword>(), nullptr);
  sh.Passes(1);
  // Where the tip and the login's end button were, the landscape shows (window at (205, 95)).
  EXPECT_EQ(plat::ReadBackBufferPixel(tipX, tipY), 0xFF80B0E0u);
  EXPECT_EQ(plat::ReadBackBufferPixel(205 + 28 + 5, 95 + 357 + 5), 0xFF80B0E0u) << "end button";
}

TEST_F(PasswordScreen, EnterConfirmsWhileTypingAndEscapeGoesBack) {
  sh.Type("Rose 42");
  sh.Key(plat::Key::Enter);
  EXPECT_EQ(sh.CurrentId(), 0);
}

TEST_F(PasswordScreen, BackAndEscapeReturnToTheLogin) {
  sh.Key(plat::Key::Escape);  // reaches the screen although the box has the focus
  EXPECT_EQ(sh.CurrentId(), 11);
}

TEST_F(PasswordScreen, TextTypedWithoutFocusGoesNowhere) {
  sh.Click(20, 20);  // outside the box
  EXPECT_FALSE(screen->Box()->HasFocus());
  sh.Type("Rose 42");
  EXPECT_EQ(screen->Box()->Text(), L"");
  sh.ClickCentre(screen->BackArea());
  EXPECT_EQ(sh.CurrentId(), 11);
}

// A password line asking for far more work than the program writes is no password line: the
// screen says so and goes back to the sign-in, with no box to type into.
TEST(PasswordScreenRefusal, ACostlyHashLineIsRefusedWithAMessage) {
  Shell sh{"password_costly"};
  ASSERT_TRUE(sh.Profile().SetPassword(L"Rose 42"));
  std::wstring& line = sh.Profile().password;
  line.replace(line.find(L"m=65536,t=2"), 11, L"m=1048576,t=40");
  testing::internal::CaptureStderr();
  sh.Go(kPassword);
  sh.Passes(2);
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_EQ(sh.CurrentId(), 11);
  EXPECT_NE(told.find("T140"), std::string::npos) << told;
  EXPECT_NE(told.find("not a valid password line"), std::string::npos) << told;
}

// A recording never holds a password: on the password screen and in the new profile's password
// box nothing typed is in it, whatever has the focus (the box, nothing after a click on its
// label, the box again), and one line for the whole entry tells neither its length nor its
// rhythm; the rest of the session is there, the name of a new profile too. The file is its
// owner's only, whether it is new or was there before.
TEST(PasswordRecording, NothingTypedNearAPasswordIsRecorded) {
  constexpr SceneId kNewProfile = 12;
  // A click on the label just above a box: the box loses the focus, and letters come as keys.
  const auto clickAbove = [](Shell& sh, const CEditBox& box) {
    sh.Click(box.X() + 5, box.Y() - 6);
    ASSERT_EQ(FocusedEditBox(), nullptr);
  };
  const auto typeAsKeys = [](Shell& sh, const std::string& letters) {
    for (char c : letters) {
      sh.Key(static_cast<plat::Key>(c));  // a capital or the space bar: its number is c
      sh.Type(std::string(1, c == ' ' ? ' ' : static_cast<char>(c + 'a' - 'A')));
    }
  };
  struct Case {
    const char* what;
    SceneId screen;
    std::function<void(Shell&)> steps;
    std::vector<std::string> kept;  // typed texts and keys that are in the recording
  };
  const Case cases[] = {
      {"the password box with the focus", kPassword,
       [](Shell& sh) {
         sh.Type("Rose ");
         sh.Key(plat::Key::Backspace);
         sh.Type(" 42");
         sh.Key(plat::Key::Enter);
       },
       {"key 13"}},
      {"the focus taken away by a click on the label, then back in the box", kPassword,
       [&](Shell& sh) {
         clickAbove(sh, *sh.As<CEnterPassword>()->Box());
         typeAsKeys(sh, "ROSE");
         sh.Type(" 42");
         sh.ClickCentre(sh.As<CEnterPassword>()->OkArea());
         sh.Click(sh.As<CEnterPassword>()->Box()->X() + 5, sh.As<CEnterPassword>()->Box()->Y() + 5);
         sh.Type("Rose 42");
         sh.Key(plat::Key::Enter);
       },
       {"key 13"}},
      {"a new profile: the name kept, the password not", kNewProfile,
       [&](Shell& sh) {
         auto* np = sh.As<CNewProfile>();
         sh.Type("Eva");
         sh.Click(np->PasswordBox()->X() + 5, np->PasswordBox()->Y() + 5);
         sh.Type("Ro");
         clickAbove(sh, *np->PasswordBox());
         typeAsKeys(sh, "SE");
         sh.Key(plat::Key::Tab);
         sh.Type(" 42");
       },
       {"Eva", "key 9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Of this process only: test runs of other builds may be under way in the same folder.
    const std::string path =
        ::testing::TempDir() + "/qm_password_recording_" + std::to_string(::getpid()) + ".txt";
    // The first recording goes over an older file that everyone may read, the others into a
    // new one.
    const bool older = &c == &cases[0];
    std::error_code ec;
    std::filesystem::remove(plat::PathFromUtf8(path), ec);
    if (older) {
      std::ofstream(path) << "an older file, readable by everyone";
      ::chmod(path.c_str(), 0644);
    }
    ShellOptions options;
    options.record = path;
    Shell sh{"password_recording", options};
    ASSERT_TRUE(sh.Profile().SetPassword(L"Rose 42"));
    sh.Go(c.screen);
    c.steps(sh);
    sh.Type("after");  // no password box on the screen: recorded as usual
    sh.Stop();

    std::string access;
    if (!older || NarrowsAFileThatExists()) {
      EXPECT_TRUE(OnlyItsOwnerMayUse(path, access)) << access;
    }
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string file = text.str();
    const Recording r = ReadRecording(file);
    ASSERT_TRUE(r.error.empty()) << r.error;
    // The password as text or as hex, whole or in part (the numbers of passes and clock
    // samples hold "42" often enough: its hex stands for it).
    for (const char* secret : {"Rose", "ose", "526f7365", "6f7365", "3432"}) {
      EXPECT_EQ(file.find(secret), std::string::npos) << secret;
    }
    EXPECT_EQ(r.leftOut.size(), 1u) << "one line for the whole entry";
    std::vector<std::string> kept;
    for (const auto& [pass, e] : r.events) {
      if (e.kind == plat::EventKind::Text) kept.push_back(e.text);
      if (e.kind == plat::EventKind::KeyDown) kept.push_back("key " + std::to_string(plat::KeyNumber(e.key)));
    }
    std::vector<std::string> expected = c.kept;
    if (c.screen == kPassword) expected.push_back("after");  // signed in: the menu
    EXPECT_EQ(kept, expected);
  }
}

}  // namespace
