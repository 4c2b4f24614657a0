// The new-profile screen: the plan buttons, cancel, creating a profile under the name rule, and
// the form over the login: its boxes show what was typed, nothing of the login shows around it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "media/dialogs.h"
#include "media/edit_box.h"
#include "media_fixtures.h"
#include "platform/graphics.h"
#include "platform/testing.h"
#include "profile/password.h"
#include "screens/login.h"
#include "screens/new_profile.h"
#include "screens_fixture.h"

namespace fs = std::filesystem;
using screens_test::Shell;

namespace {

constexpr SceneId kNewProfile = 12, kLogin = 11;

// Opens the screen in a fresh shell for each test. The screen pointer is borrowed from the shell
// and is meant for use while that scene is current. A failed assertion in SetUp keeps the test
// body from running, so the tests need not check for null again.
struct NewProfileScreen : ::testing::Test {
  void SetUp() override {
    sh.Go(kNewProfile);
    screen = sh.As<CNewProfile>();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->NameBox(), nullptr);
  }
  void Press(int button) { sh.ClickCentre(screen->ButtonSprite(button)); }
  int Frame(int button) const { return screen->ButtonSprite(button).GetFrame(); }
  bool Listed(const std::string& file) const { return fs::exists(sh.ProfileFolder() + file); }
  // Clicks into the name box, types a name and, after Tab, a password.
  void Fill(const std::string& name, const std::string& password = "") {
    // The click lands three pixels inside the box's corner to give it the focus, and Tab then
    // carries the focus to the password box. An empty name or password types nothing and leaves
    // that box as it was.
    const CEditBox& box = *screen->NameBox();
    sh.Click(box.X() + 3, box.Y() + 3);
    if (!name.empty()) sh.Type(name);
    sh.Key(plat::Key::Tab);
    if (!password.empty()) sh.Type(password);
  }
  Shell sh{"newprofile"};
  CNewProfile* screen = nullptr;
};

TEST_F(NewProfileScreen, StartsFromADefaultProfileWithTheDefaultsShown) {
  EXPECT_EQ(sh.Profile().name, L"Noname");
  EXPECT_EQ(sh.Profile().dayCounter[0], 1);
  // The eleven buttons form groups for gender, level, rounds and weeks, and one of each group is
  // chosen at the start. Chosen buttons show frame 1, the others frame 0.
  for (int b = 0; b < 11; ++b) {
    const bool chosen = b == CNewProfile::kBoy || b == CNewProfile::kLevel1 ||
                        b == CNewProfile::kRounds8 || b == CNewProfile::kWeeks5;
    EXPECT_EQ(Frame(b), chosen ? 1 : 0) << b;
  }
  EXPECT_TRUE(screen->NameBox()->HasFocus());
}

TEST_F(NewProfileScreen, LevelChoosesItsRoundsAndRoundsCanBeChangedAfter) {
  // Level 3 brings 10 rounds with it. Choosing 9 rounds afterwards leaves the level at 3, so the
  // link runs from level to rounds and not back.
  Press(CNewProfile::kLevel3);
  EXPECT_EQ(sh.Profile().startLevel, L"3");
  EXPECT_EQ(sh.Profile().rounds, 10);
  EXPECT_EQ(Frame(CNewProfile::kRounds10), 1);
  Press(CNewProfile::kRounds9);
  EXPECT_EQ(sh.Profile().startLevel, L"3");
  EXPECT_EQ(sh.Profile().rounds, 9);
  EXPECT_EQ(Frame(CNewProfile::kRounds10), 0);
  Press(CNewProfile::kLevel2);
  EXPECT_EQ(sh.Profile().rounds, 9);
  EXPECT_EQ(Frame(CNewProfile::kLevel3), 0);
  EXPECT_EQ(Frame(CNewProfile::kLevel2), 1);

  // A week counts five programme days, so three weeks give 15 and four give 20. Choosing one
  // length lets go of the other.
  Press(CNewProfile::kWeeks3);
  EXPECT_EQ(sh.Profile().programmeDays, 15);
  Press(CNewProfile::kWeeks4);
  EXPECT_EQ(sh.Profile().programmeDays, 20);
  EXPECT_EQ(Frame(CNewProfile::kWeeks3), 0);
  Press(CNewProfile::kGirl);
  EXPECT_EQ(sh.Profile().gender, L"F");
  EXPECT_EQ(Frame(CNewProfile::kBoy), 0);
}

TEST(NewProfile, TheFormShowsWhatWasTypedAndNothingOfTheLoginBeneath) {
  screens_test::ShellOptions o;
  // A background of one plain colour means that any other colour at the two points read later must
  // come from something drawn over it.
  o.prepare = [](const DataFolder& d) {
    fs::create_directories(d.Root() / "gfx/splash");
    ASSERT_TRUE(media_test::WriteSolidPng((d.Root() / "gfx/splash/background.jpg").string(), 800,
                                          600, 0xFF80B0E0));
  };
  Shell sh("newprofile_over_login", o);
  sh.Go(kLogin);
  auto* login = sh.As<CLogin>();
  ASSERT_NE(login, nullptr);
  // The points lie five pixels inside each button's corner and are worked out while the login is
  // still the current scene, as its sprites are not asked again after the change.
  const std::pair<int, int> buttons[] = {
      {static_cast<int>(login->EndButton().x) + 5, static_cast<int>(login->EndButton().y) + 5},
      {static_cast<int>(login->ExportButton().x) + 5,
       static_cast<int>(login->ExportButton().y) + 5}};
  sh.ClickCentre(login->HotAreaSprite(CLogin::kNewProfile));
  auto* screen = sh.As<CNewProfile>();
  ASSERT_NE(screen, nullptr);
  sh.Passes(1);
  for (auto [x, y] : buttons)
    EXPECT_EQ(plat::ReadBackBufferPixel(x, y), 0xFF80B0E0u) << "the login's button is gone";

  // A first name and a surname fit the name box whole; a longer text scrolls, the password
  // box likewise.
  CEditBox& name = *screen->NameBox();
  // The name box has the focus from the start, so typing needs no click. FirstShown is the index
  // of the first visible character: 0 means the text fits, more means that it has scrolled.
  sh.Type("Margrethe Jensen");
  EXPECT_EQ(name.Text(), L"Margrethe Jensen");
  EXPECT_EQ(name.FirstShown(), 0u);
  sh.Type(" Østergaard-Christiansen");
  EXPECT_GT(name.FirstShown(), 0u);
  sh.Key(plat::Key::Tab);
  sh.Type("Rose 42 Rose 42");
  EXPECT_EQ(screen->PasswordBox()->FirstShown(), 0u);
}

TEST(NewProfile, CancelAndEscapeSaveNothing) {
  for (bool escape : {false, true}) {
    Shell other("newprofile_cancel");
    other.Go(kNewProfile);
    auto* s = other.As<CNewProfile>();
    other.Type("Eva");
    other.ClickCentre(s->ButtonSprite(CNewProfile::kLevel2));
    if (escape)
      other.Key(plat::Key::Escape);
    else
      other.ClickCentre(s->ButtonSprite(CNewProfile::kCancel));
    EXPECT_EQ(other.CurrentId(), kLogin);
    // Even the profile folder is absent, so leaving the screen creates nothing on disk, although a
    // name was typed and a level chosen.
    EXPECT_FALSE(fs::exists(other.ProfileFolder())) << "nothing was written";
  }
}

TEST_F(NewProfileScreen, CreatesTheProfileWithAHashedPassword) {
  // Level 2 stands for 9 rounds and three weeks for 15 days; both are looked for again after
  // loading.
  Press(CNewProfile::kLevel2);
  Press(CNewProfile::kWeeks3);
  Fill("Eva Holm", "sommer");
  EXPECT_EQ(screen->PasswordBox()->Text(), L"sommer");
  Press(CNewProfile::kCreate);
  EXPECT_EQ(sh.CurrentId(), kLogin);
  ASSERT_TRUE(Listed("Eva Holm.pro"));
  EXPECT_TRUE(Listed("Eva Holm.sta"));

  CProfile& p = sh.Profile();
  // The reset clears what the screen left in memory, so the values checked below come from the
  // files. The name is set after it, because the reset would undo it and loading needs it to find
  // the profile.
  p.ResetProfile(true, true, true);
  p.name = L"Eva Holm";
  p.LoadProfile(true, true, true);
  EXPECT_EQ(p.startLevel, L"2");
  EXPECT_EQ(p.rounds, 9);
  EXPECT_EQ(p.programmeDays, 15);
  EXPECT_TRUE(IsPasswordHash(p.password)) << "never in the clear";
  EXPECT_TRUE(p.CheckPassword(L"sommer"));
}

TEST(NewProfile, ARefusedNameKeepsTheScreenAndSaysWhy) {
  struct Case {
    std::string name;
    const char* told;
  };
  // Each of these characters takes four bytes, so 63 make 252. The lock's name adds a leading dot
  // and ".lock", six bytes more, which gives 258. The name is thus within the limit on characters
  // and still refused.
  std::string emoji63;  // 63 characters, 252 bytes: the lock's file name would pass 255 bytes
  for (int i = 0; i < 63; ++i) emoji63 += "\xF0\x9F\x98\x80";
  for (const Case& c :
       {Case{"", "T104"}, Case{std::string(65, 'a'), "T105"}, Case{"Eva/Bo", "T106"},
        Case{"..", "T106"}, Case{" Eva", "T106"}, Case{emoji63, "T164"},
        Case{"E\u200Bva", "T165"}, Case{"Eva\u202E", "T165"}, Case{"con", "T166"},
        Case{"LPT1.txt", "T166"}, Case{"Eva.", "T167"}, Case{".Annb", "T200"},
        Case{"\u00E5SE", "T168\n\n\u00C5se"}, Case{"A\u030Ase", "T168\n\n\u00C5se"}}) {
    Shell other("newprofile_names");
    // The last two cases need this profile: one differs from it in case only, the other writes the
    // first letter as A with a combining ring. Writing it also creates the folder, which the count
    // below has to be able to open.
    other.WriteProfile(L"\u00C5se");  // a profile there already
    const auto count = [&] {
      return std::distance(fs::directory_iterator(other.ProfileFolder()), fs::directory_iterator());
    };
    const auto before = count();
    other.Go(kNewProfile);
    auto* s = other.As<CNewProfile>();
    if (!c.name.empty()) other.Type(c.name);
    // The message is read from the error stream, so capturing starts just before the click and
    // takes in only what that click says.
    testing::internal::CaptureStderr();
    other.ClickCentre(s->ButtonSprite(CNewProfile::kCreate));
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(other.CurrentId(), kNewProfile) << c.name;
    EXPECT_NE(told.find(c.told), std::string::npos) << c.name << ": " << told;
    EXPECT_EQ(count(), before) << c.name << ": nothing was saved";
  }
}

TEST_F(NewProfileScreen, ANameInUseIsReplacedOnlyWhenTheUserAgrees) {
  fs::create_directories(sh.ProfileFolder());
  // The text is a marker and no real profile, so finding it unchanged shows that the file was not
  // rewritten.
  std::ofstream(sh.ProfileFolder() + "Eva.pro") << "the old Eva";
  const auto old = [&] {
    std::ifstream in(sh.ProfileFolder() + "Eva.pro");
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  Fill("Eva");
  dialogs::QueueYesNoAnswer(false);
  Press(CNewProfile::kCreate);
  EXPECT_EQ(sh.CurrentId(), kNewProfile);
  EXPECT_EQ(old(), "the old Eva");

  // While another program has Eva signed in, she is not replaced, and nothing is asked.
  {
    // The lock lives until the end of this block, and the last attempt below gets through only
    // because it is gone by then.
    plat::FileLock elsewhere;
    int error = 0;
    ASSERT_EQ(elsewhere.Acquire(sh.ProfileFolder() + ".Eva.lock", error),
              plat::FileLock::Outcome::Held);
    // This Yes would allow the replacement if the screen asked. It must stay unused here, as the
    // final click depends on it still being in the queue.
    dialogs::QueueYesNoAnswer(true);
    testing::internal::CaptureStderr();
    Press(CNewProfile::kCreate);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("T117\n\nEva"), std::string::npos);
    EXPECT_EQ(sh.CurrentId(), kNewProfile);
    EXPECT_EQ(old(), "the old Eva");
  }

  Press(CNewProfile::kCreate);  // the Yes queued above answers now
  EXPECT_EQ(sh.CurrentId(), kLogin);
  // Memory is cleared before loading, so the missing password and day 1 are those of the newly
  // stored profile.
  sh.Profile().ResetProfile(true, true, true);
  sh.Profile().name = L"Eva";
  sh.Profile().LoadProfile(true, false, false);
  EXPECT_FALSE(sh.Profile().HasPassword());
  EXPECT_EQ(sh.Profile().dayCounter[0], 1);
}

}  // namespace
