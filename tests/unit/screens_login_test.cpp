// The login screen: pages, selection, sign-in, export and import, and its keys.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "games/number_test.h"
#include "media/dialogs.h"
#include "media/text_file.h"
#include "media_fixtures.h"
#include "platform/files.h"
#include "platform/testing.h"
#include "profile/password.h"
#include "profile/profile_name.h"
#include "profile/profile_transfer.h"
#include "program_paths.h"
#include "screens/enter_password.h"
#include "screens/login.h"
#include "screens_fixture.h"

namespace fs = std::filesystem;
using screens_test::Shell;

namespace {

// These tests drive the login screen through a Shell, which works on a data folder and takes
// clicks and keys as a user would give them. Profiles are written first, then Go enters scene 11,
// and the results are read from three places: the CLogin that As returns, the shared profile in
// memory, and the files on disk. Folder choices and yes/no answers have to be queued before the
// click that asks for them. What the screen tells the user is read from captured stderr, where a T
// with a number marks a text and a count may follow directly.
constexpr SceneId kLogin = 11;

// A row's words as they stand: its name's lines, then " | " and its mark when it has one.
std::wstring RowText(const CLogin& login, int i) {
  std::wstring text;
  for (const auto& line : login.NameLines(i)) text += (text.empty() ? L"" : L" / ") + line->Text();
  if (!login.MarkLine(i).Text().empty()) text += L" | " + login.MarkLine(i).Text();
  return text;
}

// Opens in binary mode so that line endings and byte order marks count in a comparison. A file
// that cannot be opened reads as an empty string, so a test that must know the file is there
// checks that separately.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(LoginScreen, SevenProfilesArePagedByFive) {
  Shell sh("login_pages");
  for (const wchar_t* name : {L"Alma", L"Bent", L"Carl", L"Dora", L"Erik", L"Frida", L"Gert"})
    sh.WriteProfile(name);
  sh.Go(kLogin);
  CLogin* login = sh.As<CLogin>();
  ASSERT_NE(login, nullptr);
  ASSERT_EQ(login->EntryCount(), 7);
  // Entries are numbered through all pages, and those of another page stand at x 800 or beyond.
  // The position therefore tells whether an entry is on the current page.
  const auto shown = [&](int i) { return login->Entry(i).x < 800; };
  for (int i = 0; i < 7; ++i) EXPECT_EQ(shown(i), i < 5) << i;
  EXPECT_EQ(sh.Profile().name, L"Alma");
  EXPECT_FLOAT_EQ(login->Marker().y, login->Entry(0).y - 2);

  // The page arrows are painted 31 x 31 at (110, 355) and (162, 355) of the window, whose
  // corner is (205, 95) here: a click anywhere on them turns the page.
  const int forwardX = 205 + 162 + 28, backX = 205 + 110 + 3, arrowY = 95 + 355 + 28;
  // The click lands at (395, 478), 28 pixels into the 31-pixel arrow in both directions. That is
  // close to its lower right corner, so a hot area smaller than the painted arrow would miss it.
  sh.Click(forwardX, arrowY);
  EXPECT_EQ(login->Page(), 1);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(shown(i), i >= 5) << i;
  EXPECT_EQ(login->Entry(5).y, login->Entry(0).y);  // the page starts at the top again
  // Turning the page also moves the selection to the first entry there: index 5, the sixth name.
  // Without that, signing in would use a profile that is no longer in view.
  EXPECT_EQ(sh.Profile().name, L"Frida");

  sh.Click(forwardX, arrowY);  // there is no third page
  EXPECT_EQ(login->Page(), 1);
  EXPECT_EQ(sh.Profile().name, L"Frida");

  // Here x is 318, only 3 pixels inside the left edge of the back arrow, which tests the opposite
  // side from the forward click.
  sh.Click(backX, arrowY);
  EXPECT_EQ(login->Page(), 0);
  EXPECT_EQ(sh.Profile().name, L"Alma");
}

TEST(LoginScreen, SignsInWithTheChosenProfileOrTheFirstOne) {
  for (bool clickSecond : {false, true}) {
    Shell sh("login_signin");
    // The three values of rounds tell where a profile came from: 10 is stored with Bent, 9 with
    // Alma, and 8 is set last and exists only in memory. Reading 8 later means that no file has
    // been loaded.
    sh.Profile().rounds = 10;
    sh.WriteProfile(L"Bent");
    sh.Profile().rounds = 9;
    sh.WriteProfile(L"Alma");
    sh.Profile().rounds = 8;
    sh.Go(kLogin);
    CLogin* login = sh.As<CLogin>();
    ASSERT_NE(login, nullptr);
    if (clickSecond) {
      // Bent was written first but is entry 1, so the list follows the names and not the order in
      // which the files were made.
      sh.ClickCentre(login->Entry(1));
      EXPECT_EQ(sh.Profile().name, L"Bent");
      EXPECT_EQ(sh.Profile().rounds, 8) << "choosing loads nothing yet";
      EXPECT_FLOAT_EQ(login->Marker().y, login->Entry(1).y - 2);
    }
    sh.ClickCentre(login->HotAreaSprite(CLogin::kSignIn));
    EXPECT_EQ(sh.CurrentId(), 0);
    EXPECT_EQ(sh.Profile().name, clickSecond ? L"Bent" : L"Alma");
    EXPECT_EQ(sh.Profile().rounds, clickSecond ? 10 : 9);
    EXPECT_EQ(sh.Profile().dayCounter[0], 1) << "the first programme day has begun";
  }
}

TEST(LoginScreen, RowsKeepTheirPitchWhateverTheShapeOfThePhotos) {
  Shell sh("login_photos");
  for (const wchar_t* name : {L"Alma", L"Bent", L"Carl"}) sh.WriteProfile(name);
  // A wide photo, a tall one, and none (the default picture, 50 x 50).
  ASSERT_TRUE(media_test::WriteSolidPng(sh.ProfileFolder() + "Alma.png", 100, 50, 0xFFC04040));
  ASSERT_TRUE(media_test::WriteSolidPng(sh.ProfileFolder() + "Bent.png", 40, 80, 0xFF40C040));
  sh.Go(kLogin);
  CLogin* login = sh.As<CLogin>();
  ASSERT_NE(login, nullptr);
  ASSERT_EQ(login->EntryCount(), 3);
  const float left = 205 + 35, firstTop = 95 + 35;  // the window's corner is (205, 95)
  const wchar_t* names[] = {L"Alma", L"Bent", L"Carl"};
  for (int i = 0; i < 3; ++i) {
    const CSprite& e = login->Entry(i);
    const float top = firstTop + 60.0f * static_cast<float>(i);
    ASSERT_EQ(login->NameLines(i).size(), 1u);
    EXPECT_FLOAT_EQ(login->NameLines(i)[0]->textY, top - 2) << i;
    EXPECT_FLOAT_EQ(login->NameLines(i)[0]->textX, left + 55) << "the names stand in one column";
    EXPECT_FLOAT_EQ(e.CentreX(), left + 25) << "the picture in the middle of its square";
    EXPECT_FLOAT_EQ(e.CentreY(), top + 25) << i;
    // Anywhere from the top to the bottom of a row chooses that row's profile.
    for (float dy : {1.0f, 25.0f, 49.0f}) {
      sh.Click(static_cast<int>(left + 120), static_cast<int>(top + dy));
      EXPECT_EQ(sh.Profile().name, names[i]) << i << " at " << dy;
      EXPECT_FLOAT_EQ(login->Marker().y, top - 2);
    }
  }
  EXPECT_EQ(login->Entry(0).width, 50);
  EXPECT_EQ(login->Entry(0).height, 25);
}

TEST(LoginScreen, WithoutAProfileSignInAsksForOneAndSignsInNobody) {
  Shell sh("login_empty");
  sh.Go(kLogin);
  std::vector<std::wstring> told;
  dialogs::WatchQuestionTexts([&](const std::wstring& text) { told.push_back(text); });
  sh.ClickCentre(sh.As<CLogin>()->HotAreaSprite(CLogin::kSignIn));
  dialogs::WatchQuestionTexts({});
  EXPECT_EQ(sh.CurrentId(), kLogin);
  EXPECT_EQ(told, std::vector<std::wstring>{Shell::T(txt::kNoProfileYet)});
  sh.Stop();
  EXPECT_FALSE(fs::exists(sh.ProfileFolder() + "Noname.pro"));
}

// The number test started on the login is the chosen profile's only when the user says so and
// the profile can be entered: its password first, when it has one.
TEST(LoginScreen, ANumberTestBelongsToTheProfileOnlyWhenItCouldBeEntered) {
  struct Case {
    const char* what;
    const wchar_t* password;  // nullptr: no profile at all
    bool yes;
    const char* typed;  // at the password screen; nullptr: back to the login
    std::wstring taker;
    int questions;
  };
  const Case cases[] = {
      {"a profile without password, yes", L"", true, nullptr, L"Alma", 1},
      {"a profile without password, no: a visitor", L"", false, nullptr, L"", 1},
      {"a protected profile with its password", L"pw", true, "pw", L"Alma", 1},
      {"a protected profile, the password not given", L"pw", true, nullptr, L"", 1},
      {"no profile here", nullptr, true, nullptr, L"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Shell sh("login_test_taker");
    if (c.password) sh.WriteProfile(L"Alma", c.password);
    sh.Go(kLogin);
    int asked = 0;
    dialogs::WatchQuestionTexts([&](const std::wstring& text) {
      ++asked;
      EXPECT_NE(text.find(L"Alma"), std::wstring::npos) << "it names the profile";
      EXPECT_EQ(text.find(Shell::T(txt::kTestNeedsPassword)) != std::wstring::npos,
                c.password && *c.password);
    });
    if (c.questions > 0) dialogs::QueueYesNoAnswer(c.yes);  // no answer left for a later question
    sh.ClickCentre(sh.As<CLogin>()->HotAreaSprite(CLogin::kNumberTest));
    dialogs::WatchQuestionTexts({});
    EXPECT_EQ(asked, c.questions);
    if (c.password && *c.password && c.yes) {
      ASSERT_EQ(sh.CurrentId(), 13) << "the password first";
      auto* screen = sh.As<CEnterPassword>();
      if (!c.typed) {
        sh.ClickCentre(screen->BackArea());
        ASSERT_EQ(sh.CurrentId(), kLogin);
        dialogs::QueueYesNoAnswer(false);  // then a test for someone without a profile
        sh.ClickCentre(sh.As<CLogin>()->HotAreaSprite(CLogin::kNumberTest));
      } else {
        sh.Type(c.typed);
        sh.ClickCentre(screen->OkArea());
      }
    }
    ASSERT_EQ(sh.CurrentId(), 14);
    EXPECT_EQ(sh.As<CNumberTest>()->Subject(), c.taker);
  }
}

TEST(LoginScreen, GuidedProfileAdjustmentsOnlyWithoutPassword) {
  for (bool withPassword : {true, false}) {
    Shell sh("login_guided");
    sh.WriteProfile(plat::FromUtf8(Shell::kGuidedName), withPassword ? L"pw" : L"");
    // Set after the profile was written, so this 3 is only in memory. Finding it unchanged at
    // scene 13 shows that the click left the visits alone while the password was still to be
    // given.
    sh.Profile().sceneVisits[0] = 3;
    sh.Go(kLogin);
    sh.ClickCentre(sh.As<CLogin>()->HotAreaSprite(CLogin::kSignIn));
    const auto& options = sh.Profile().language.options;
    if (withPassword) {
      EXPECT_EQ(sh.CurrentId(), 13);
      EXPECT_EQ(options[opt::menuMusic], 1);
      EXPECT_EQ(options[opt::introMusic], 1);
      EXPECT_EQ(sh.Profile().sceneVisits[0], 3);
    } else {
      EXPECT_EQ(sh.CurrentId(), 0);
      EXPECT_EQ(options[opt::menuMusic], 0);
      EXPECT_EQ(options[opt::introMusic], 0);
    }
  }
}

TEST(LoginScreen, ButtonsLeadOn) {
  for (const auto& [hotArea, next] : {std::pair{CLogin::kNewProfile, 12},
                                     std::pair{CLogin::kNumberTest, 14}}) {
    Shell sh("login_keys");
    sh.Go(kLogin);
    sh.ClickCentre(sh.As<CLogin>()->HotAreaSprite(hotArea));
    EXPECT_EQ(sh.CurrentId(), next);
  }
}

// The end button and Escape ask first; No (the default) stays, Yes ends the program.
TEST(LoginScreen, EndingAsksFirst) {
  for (bool byKey : {false, true}) {
    Shell sh("login_end");
    sh.Go(kLogin);
    CLogin* login = sh.As<CLogin>();
    ASSERT_NE(login, nullptr);
    const auto end = [&] {
      if (byKey)
        sh.Key(plat::Key::Escape);
      else
        sh.ClickCentre(login->EndButton());
    };
    std::vector<std::string> answers;
    dialogs::SetDialogObserver([&](const std::string& kind, const std::string& value) {
      if (kind == "answer") answers.push_back(value);
    });
    end();  // no answer waiting: the default, No
    EXPECT_TRUE(sh.Running()) << byKey;
    EXPECT_EQ(sh.CurrentId(), kLogin);
    dialogs::QueueYesNoAnswer(true);
    end();
    dialogs::SetDialogObserver(nullptr);
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_FALSE(sh.Running()) << "the program has ended";
  }
}

TEST(LoginScreen, ClicksWithin400MsAreDropped) {
  Shell sh("login_debounce");
  for (const wchar_t* name : {L"Alma", L"Bent"}) sh.WriteProfile(name);
  sh.Go(kLogin);
  CLogin* login = sh.As<CLogin>();
  sh.ClickCentre(login->Entry(1));
  ASSERT_EQ(sh.Profile().name, L"Bent");
  plat::Event down;
  down.kind = plat::EventKind::MouseDown;
  down.buttons = 1;
  // The point is 10 pixels inside Alma's picture. The same event is sent twice, so the time since
  // the last click is the only thing that can make the second one succeed.
  down.x = static_cast<int>(login->Entry(0).x + 10);
  down.y = static_cast<int>(login->Entry(0).y + 10);
  sh.Send(down);  // right after the first click
  EXPECT_EQ(sh.Profile().name, L"Bent");
  // A pause of exactly 400 ms is enough: the limit itself already lets the next click through.
  sh.Wait(400);
  sh.Send(down);
  EXPECT_EQ(sh.Profile().name, L"Alma");
}

// Every name is shown whole, never shortened, in the largest type in which it fits its row
// with its mark, and nothing of it leaves the row's place beside the picture: two long names
// that begin alike read differently, and names that read the same are numbered. The mark
// stands on a line of its own.
TEST(LoginRows, EveryNameIsShownWholeInItsRowWithItsMarkBelow) {
  const std::wstring sixtyFour =
      L"Margrethe Kristiansen-Holmgaard Wilhelmine Frederikke Bernstorff";
  ASSERT_EQ(sixtyFour.size(), 64u);
  struct Case {
    std::wstring name;
    bool inUse;
    std::wstring shown;  // the lines joined by " / ", the mark after " | "
  };
  const Case cases[] = {
      {L"Anna", false, L"Anna"},
      {L"Anna", true, L"Anna | (T118)"},
      {L"Margrethe Kristiansen-Holmgaard", false, L"Margrethe / Kristiansen-Holmgaard"},
      {L"Margrethe Kristiansen-Hansen", true, L"Margrethe / Kristiansen-Hansen | (T118)"},
      {sixtyFour, false, L""},
      {sixtyFour, true, L""},
      {std::wstring(40, L'W'), true, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::ToUtf8(c.name) + (c.inUse ? " in use" : ""));
    Shell sh("login_rows");
    sh.WriteProfile(c.name);
    plat::FileLock elsewhere;
    int error = 0;
    if (c.inUse) {
      ASSERT_EQ(elsewhere.Acquire(sh.ProfileFolder() + "." + plat::ToUtf8(c.name) + ".lock", error),
                plat::FileLock::Outcome::Held);
    }
    sh.Go(kLogin);
    CLogin* login = sh.As<CLogin>();
    ASSERT_EQ(login->EntryCount(), 1);
    if (!c.shown.empty()) {
      EXPECT_EQ(RowText(*login, 0), c.shown);
    }
    // The whole name, its lines joined again (the spaces at the breaks aside).
    std::wstring joined, name = c.name;
    for (const auto& line : login->NameLines(0)) joined += line->Text();
    std::erase(joined, L' ');
    std::erase(name, L' ');
    EXPECT_EQ(joined, name);
    EXPECT_EQ(login->MarkLine(0).Text().empty(), !c.inUse);
    // Inside the row's place, each line below the one before, the mark below them all.
    const tooltip::Area area = login->NameArea(login->Entry(0).y);
    float below = area.top;
    std::vector<const CSprite*> lines;
    for (const auto& line : login->NameLines(0)) lines.push_back(line.get());
    if (c.inUse) lines.push_back(&login->MarkLine(0));
    for (const CSprite* line : lines) {
      EXPECT_GE(line->textY, below - 0.01f);
      EXPECT_GE(line->textX, area.left);
      EXPECT_LE(line->textX + line->textWidth, area.left + area.width) << plat::ToUtf8(line->Text());
      EXPECT_LE(line->textY + line->textHeight, area.top + area.height + 0.01f);
      EXPECT_GE(line->textHeight, 11.0f) << "no type too small to read";
      below = line->textY + line->textHeight;
    }
  }
}

// Two long names that begin alike read differently; names that only read alike (one letter
// written as a letter with its mark, and as the letter and a combining mark) are numbered.
TEST(LoginRows, NoTwoRowsReadTheSame) {
  Shell sh("login_twins");
  for (const wchar_t* name : {L"Margrethe Kristiansen-Holmgaard", L"Margrethe Kristiansen-Hansen",
                              L"\u00C5se", L"A\u030Ase"}) {
    sh.WriteProfile(name);
  }
  sh.Go(kLogin);
  CLogin* login = sh.As<CLogin>();
  ASSERT_EQ(login->EntryCount(), 4);
  std::vector<std::wstring> rows;
  for (int i = 0; i < 4; ++i) rows.push_back(RowText(*login, i));
  for (size_t i = 0; i < rows.size(); ++i) {
    for (size_t j = i + 1; j < rows.size(); ++j) {
      EXPECT_NE(ReadableForm(rows[i]), ReadableForm(rows[j])) << i << " and " << j;
    }
  }
  EXPECT_NE(std::find(rows.begin(), rows.end(), L"\u00C5se | (2)"), rows.end())
      << "the later of two names that read the same is numbered";
}

// A file of another system's making whose name no profile may have (a space at its edge) is
// shown so that the space can be seen, as a profile that cannot be read, and is not signed in.
TEST(LoginRows, ANameNoProfileMayHaveIsShownSafelyAndNotSignedIn) {
  Shell sh("login_odd_name");
  fs::create_directories(sh.ProfileFolder());
  std::ofstream(sh.ProfileFolder() + " Dag.pro") << "a hand-made file";
  sh.Go(kLogin);
  CLogin* login = sh.As<CLogin>();
  ASSERT_EQ(login->EntryCount(), 1);
  EXPECT_EQ(RowText(*login, 0), L"\u201C Dag\u201D | (T162)");
  testing::internal::CaptureStderr();
  sh.ClickCentre(login->HotAreaSprite(CLogin::kSignIn));
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_EQ(sh.Scene(), login) << "still at the login";
  EXPECT_NE(told.find("T163"), std::string::npos) << told;
}

// The marks are looked at again while the login waits: a profile another program signs in
// is marked within two seconds, and the mark goes when that program lets it go.
TEST(LoginRows, MarksFollowOtherProgramsWhileTheLoginWaits) {
  Shell sh("login_marks");
  sh.WriteProfile(L"Alma");
  sh.Go(kLogin);
  CLogin* login = sh.As<CLogin>();
  EXPECT_EQ(RowText(*login, 0), L"Alma");
  plat::FileLock elsewhere;
  int error = 0;
  ASSERT_EQ(elsewhere.Acquire(sh.ProfileFolder() + ".Alma.lock", error),
            plat::FileLock::Outcome::Held);
  sh.Wait(2100);
  EXPECT_EQ(RowText(*login, 0), L"Alma | (T118)");
  elsewhere.Release();
  sh.Wait(2100);
  EXPECT_EQ(RowText(*login, 0), L"Alma");
}

TEST(LoginScreen, KeyboardGroupVisitsTheButtonsAndClicksThem) {
  Shell sh("login_group");
  sh.Go(kLogin);
  CLogin* login = sh.As<CLogin>();
  ASSERT_EQ(login->ItemGroup().Count(), 9);  // five hot areas, two page areas, end, export
  sh.Key(plat::Key::Space);
  sh.Key(plat::Key::Space);  // the second target: new profile
  int x = 0, y = 0;
  plat::PointerPosition(x, y);
  EXPECT_TRUE(login->HotAreaSprite(CLogin::kNewProfile).HitTest(x, y));
  sh.Key(plat::Key::Enter);
  EXPECT_EQ(sh.CurrentId(), 12);
}

// Common ground for the tests on profile files: Alma and Bent exist before the login is entered,
// so the list starts with two entries. The folder "elsewhere" under the data root plays the folder
// a user picks for export or import. It starts empty, and each test fills it as needed.
class LoginFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    sh_ = std::make_unique<Shell>("login_files");
    sh_->WriteProfile(L"Alma");
    sh_->WriteProfile(L"Bent");
    folder_ = sh_->Data().Root() / "elsewhere";
    fs::create_directories(folder_);
  }
  fs::path Profiles() const { return fs::path(sh_->ProfileFolder()); }
  std::unique_ptr<Shell> sh_;
  fs::path folder_;
};

TEST_F(LoginFiles, AProfileCopiedFromAnotherSavesOnlyIntoItsOwnFiles) {
  // A carer copies Alma's profile as a template for Ivan: line 1 of Ivan.pro still says Alma.
  sh_->Profile().name = L"Alma";
  sh_->Profile().points = 40;
  ASSERT_EQ(sh_->Profile().SaveProfile(true, true, true), 1);
  fs::copy_file(Profiles() / "Alma.pro", Profiles() / "Ivan.pro");
  // Only two of the three parts are copied. Ivan has no .opt file at sign-in, and the missing part
  // must not lead back to Alma's.
  fs::copy_file(Profiles() / "Alma.sta", Profiles() / "Ivan.sta");
  std::string alma[3];
  const char* parts[3] = {"Alma.pro", "Alma.opt", "Alma.sta"};
  for (int i = 0; i < 3; ++i) alma[i] = Slurp(Profiles() / parts[i]);

  sh_->Go(kLogin);
  CLogin* login = sh_->As<CLogin>();
  ASSERT_EQ(login->EntryCount(), 3);
  sh_->ClickCentre(login->Entry(2));
  sh_->ClickCentre(login->HotAreaSprite(CLogin::kSignIn));
  CProfile& p = sh_->Profile();
  EXPECT_EQ(p.name, L"Ivan");
  EXPECT_EQ(p.points, 40) << "Ivan starts from the template";
  p.points = 41;
  // Points alone would change only the .pro file. A recorded answer changes the statistics too, so
  // a save that went to Alma's files would show in Alma.sta as well.
  p.statistics.RecordCorrectItem(0, 1, 3, false);
  ASSERT_EQ(p.SaveProfile(true, true, true), 1);  // as a game does at its end

  for (int i = 0; i < 3; ++i) EXPECT_EQ(Slurp(Profiles() / parts[i]), alma[i]) << parts[i];
  std::vector<std::wstring> ivan;
  ASSERT_TRUE(ReadAllLines(plat::FromUtf8((Profiles() / "Ivan.pro").string()), ivan));
  ASSERT_GE(ivan.size(), 89u);
  EXPECT_EQ(ivan[0], L"Ivan") << "line 1 now names the profile itself";
  EXPECT_EQ(ivan[88], L"41");
}

TEST_F(LoginFiles, AProfileSignedInByAnotherProgramIsRefusedAndNotReplaced) {
  const auto lockOf = [&](const char* name) { return (Profiles() / name).string(); };
  plat::FileLock elsewhere;  // another program has Alma signed in
  int error = 0;
  ASSERT_EQ(elsewhere.Acquire(lockOf(".Alma.lock"), error), plat::FileLock::Outcome::Held);
  const std::string alma = Slurp(Profiles() / "Alma.pro");
  sh_->Profile().points = 7;

  sh_->Go(kLogin);
  CLogin* login = sh_->As<CLogin>();
  ASSERT_EQ(sh_->Profile().name, L"Alma");
  EXPECT_EQ(RowText(*login, 0), L"Alma | (T118)") << "shown as in use";
  EXPECT_EQ(RowText(*login, 1), L"Bent");
  testing::internal::CaptureStderr();
  sh_->ClickCentre(login->HotAreaSprite(CLogin::kSignIn));
  std::string told = testing::internal::GetCapturedStderr();
  EXPECT_NE(told.find("T116\n\nAlma"), std::string::npos) << told;
  EXPECT_EQ(sh_->Scene(), login) << "still at the login";
  EXPECT_EQ(sh_->Profile().points, 7) << "nothing was loaded";

  // Fetching a profile of that name does not replace it under the other program either.
  std::ofstream(folder_ / "Alma.pro") << "Alma from elsewhere";
  dialogs::QueueFolderChoice(folder_.string());
  testing::internal::CaptureStderr();
  sh_->ClickCentre(login->HotAreaSprite(CLogin::kImport));
  told = testing::internal::GetCapturedStderr();
  EXPECT_NE(told.find("T117\n\nAlma"), std::string::npos) << told;
  EXPECT_EQ(told.find("no answer waiting"), std::string::npos) << "nothing was asked";
  EXPECT_EQ(Slurp(Profiles() / "Alma.pro"), alma);

  // Bent is free; while he is signed in here, he is in use for others, until the sign-out.
  login = sh_->As<CLogin>();
  sh_->ClickCentre(login->Entry(1));
  sh_->ClickCentre(login->HotAreaSprite(CLogin::kSignIn));
  ASSERT_EQ(sh_->CurrentId(), 0);
  EXPECT_EQ(sh_->Profile().name, L"Bent");
  plat::FileLock other;
  EXPECT_EQ(other.Acquire(lockOf(".Bent.lock"), error), plat::FileLock::Outcome::Taken);
  sh_->Key(plat::Key::Escape);  // nothing played: the day ends without a question
  ASSERT_EQ(sh_->CurrentId(), kLogin);
  EXPECT_EQ(other.Acquire(lockOf(".Bent.lock"), error), plat::FileLock::Outcome::Held);
  const fs::path exported = sh_->Data().Root() / "exported";
  fs::create_directories(exported);
  EXPECT_EQ(ExportProfiles(sh_->Profile(), plat::FromUtf8(exported.string())).done, 2);
  EXPECT_TRUE(fs::exists(exported / "Bent.pro"));
  EXPECT_FALSE(fs::exists(exported / ".Bent.lock")) << "a copy leaves no lock file of its own";
}

// A folder in place of a profile's lock file is left as it is, and the sign-in refused.
// (A link there is replaced: screens_login_posix_test.cpp.)
TEST_F(LoginFiles, AFolderInPlaceOfTheLockFileRefusesTheSignIn) {
  fs::create_directory(Profiles() / ".Bent.lock");
  std::ofstream(Profiles() / ".Bent.lock" / "keep") << "keep";
  sh_->Go(kLogin);
  sh_->Profile().points = 7;
  CLogin* login = sh_->As<CLogin>();
  sh_->ClickCentre(login->Entry(1));
  testing::internal::CaptureStderr();
  sh_->ClickCentre(login->HotAreaSprite(CLogin::kSignIn));
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_EQ(sh_->Scene(), login) << "still at the login";
  EXPECT_EQ(sh_->Profile().points, 7) << "nothing was loaded";
  EXPECT_NE(told.find("T202\n\nBent\n"), std::string::npos) << told;
  EXPECT_TRUE(HasLineNaming(told, Profiles())) << told;
  EXPECT_NE(told.find("cannot be locked"), std::string::npos) << told;
  EXPECT_TRUE(fs::exists(Profiles() / ".Bent.lock" / "keep"));
}

// An export copies every part there is of every profile, and only those. (A link in the
// chosen folder is replaced by the copy: screens_login_posix_test.cpp.)
TEST_F(LoginFiles, ExportCopiesEveryPartOfEveryProfileIntoTheFolderOnly) {
  std::ofstream(Profiles() / "Alma.png") << "picture";
  std::ofstream(Profiles() / "Bent.2dp") << "companion";
  std::ofstream(folder_ / "Alma.pro") << "an earlier copy";

  sh_->Go(kLogin);
  CLogin* login = sh_->As<CLogin>();
  dialogs::QueueFolderChoice(folder_.string());
  testing::internal::CaptureStderr();
  sh_->ClickCentre(login->ExportButton());
  const std::string told = testing::internal::GetCapturedStderr();

  for (const char* file : {"Alma.pro", "Alma.sta", "Alma.png", "Bent.pro", "Bent.sta", "Bent.2dp"}) {
    ASSERT_TRUE(fs::is_regular_file(folder_ / file)) << file;
    EXPECT_EQ(Slurp(folder_ / file), Slurp(Profiles() / file)) << file;
  }
  EXPECT_FALSE(fs::exists(folder_ / "Alma.opt")) << "only parts that exist are copied";
  EXPECT_NE(told.find("T102" "2"), std::string::npos) << told;  // the count is told
  EXPECT_EQ(sh_->CurrentId(), kLogin);
}

TEST_F(LoginFiles, ExportToAFolderThatCannotTakeTheFilesSaysSo) {
  sh_->Go(kLogin);
  EXPECT_EQ(ExportProfiles(sh_->Profile(), plat::FromUtf8((folder_ / "missing").string())).done,
            0);
  dialogs::QueueFolderChoice((folder_ / "missing").string());
  testing::internal::CaptureStderr();
  sh_->ClickCentre(sh_->As<CLogin>()->ExportButton());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("T103"), std::string::npos);
  dialogs::QueueFolderChoice(std::nullopt);  // cancelled: nothing happens
  sh_->ClickCentre(sh_->As<CLogin>()->ExportButton());
  EXPECT_EQ(sh_->CurrentId(), kLogin);
}

TEST_F(LoginFiles, ImportFetchesProfilesAndAsksBeforeReplacing) {
  std::ofstream(folder_ / "Alma.pro") << "Alma from elsewhere";
  std::ofstream(folder_ / "Cara.pro") << "Cara";
  std::ofstream(folder_ / "Cara.sta") << "Cara's results";
  std::ofstream(folder_ / " Dag.pro") << "not a profile name";
  const std::string almaBefore = Slurp(Profiles() / "Alma.pro");

  sh_->Go(kLogin);
  CLogin* login = sh_->As<CLogin>();
  ASSERT_EQ(login->EntryCount(), 2);
  dialogs::QueueFolderChoice(folder_.string());
  dialogs::QueueYesNoAnswer(false);  // keep our Alma
  testing::internal::CaptureStderr();
  sh_->ClickCentre(login->HotAreaSprite(CLogin::kImport));
  const std::string told = testing::internal::GetCapturedStderr();

  EXPECT_EQ(Slurp(Profiles() / "Alma.pro"), almaBefore);
  EXPECT_EQ(Slurp(Profiles() / "Cara.sta"), "Cara's results");
  EXPECT_FALSE(fs::exists(Profiles() / " Dag.pro"));
  EXPECT_NE(told.find("T108" "1\n\nT203\n\u201C Dag\u201D"), std::string::npos) << told;
  EXPECT_EQ(login->EntryCount(), 3) << "the list shows the fetched profile";
}

TEST_F(LoginFiles, TheQuestionBeforeAFetchNamesBothCopiesDaysAndSaysWhichIsOlder) {
  CProfile& p = sh_->Profile();
  const auto save = [&](const fs::path& folder, int day, const wchar_t* date) {
    CProfile::SetFolderOverride(plat::FromUtf8(folder.string()));
    p.ResetProfile(true, false, true);
    p.name = L"Alma";
    p.programmeDays = 15;
    p.dayCounter.fill(day);
    p.lastPlayDate = date;
    ASSERT_EQ(p.SaveProfile(true, false, true), 1);
  };
  save(folder_, 1, L"2027-01-04");
  save(Profiles(), 6, L"2027-01-11");
  sh_->Go(kLogin);
  std::vector<std::wstring> asked;
  dialogs::WatchQuestionTexts([&](const std::wstring& text) { asked.push_back(text); });
  dialogs::QueueFolderChoice(folder_.string());
  dialogs::QueueYesNoAnswer(false);
  sh_->ClickCentre(sh_->As<CLogin>()->HotAreaSprite(CLogin::kImport));
  dialogs::WatchQuestionTexts({});
  ASSERT_GE(asked.size(), 1u);
  // (The test's language has no words for dates: they show in their stored form.)
  EXPECT_EQ(asked[0], L"T261\n\nAlma\nT262T2646T18615T2652027-01-11\n"
                      L"T263T2641T18615T2652027-01-04\n\nT266\n\nT267");
}

// The message after a copy in either direction counts the profiles copied whole and names
// those that were not.
TEST_F(LoginFiles, TheMessageCountsTheCopiesAndNamesWhatWasLeftOut) {
  struct Case {
    bool import;
    std::string unreadable;  // a source file that cannot be opened
    std::string told;
  };
  const Case cases[] = {
      {false, "Alma.pro", "T102" "1\n\nT160\nAlma\n"},
      {true, "Bo.sta", "T108" "0\n\nT161\nBo\n"},
  };
  std::ofstream(folder_ / "Bo.pro") << "Bo";
  std::ofstream(folder_ / "Bo.sta") << "Bo's results";
  sh_->Go(kLogin);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unreadable);
    const fs::path refused = (c.import ? folder_ : Profiles()) / c.unreadable;
    plat::SetReadRefusal(
        [&](const std::string& path) { return NamesPath(path, refused) ? EACCES : 0; });
    dialogs::QueueFolderChoice(folder_.string());
    testing::internal::CaptureStderr();
    CLogin* login = sh_->As<CLogin>();
    sh_->ClickCentre(c.import ? login->HotAreaSprite(CLogin::kImport) : login->ExportButton());
    const std::string told = testing::internal::GetCapturedStderr();
    plat::SetReadRefusal(nullptr);
    EXPECT_NE(told.find(c.told), std::string::npos) << told;
  }
}

// A profile part that is there but cannot be read (another user's file on a shared folder, a
// folder in its place, a file far too large) keeps the profile from being signed in: it is shown
// as not readable, the user is told, and none of its files changes. A part that is missing
// reads as its defaults, and endings in capitals are the same parts.
TEST(LoginUnreadable, APartThatCannotBeReadBlocksTheSignInAndNothingIsWritten) {
  enum class Make { Refused, Folder, TooLarge, Missing, Capitals };
  struct Case {
    const char* part;
    Make make;
    bool signsIn;
  };
  const Case cases[] = {
      {"Alma.pro", Make::Refused, false},  {"Alma.opt", Make::Refused, false},
      {"Alma.sta", Make::Refused, false},  {"Alma.sta", Make::Folder, false},
      {"Alma.sta", Make::TooLarge, false}, {"Alma.sta", Make::Missing, true},
      {"Alma.pro", Make::Capitals, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.part) + " " + std::to_string(static_cast<int>(c.make)));
    Shell sh("login_unreadable");
    sh.Profile().rounds = 10;
    sh.Profile().points = 33;
    sh.Profile().name = L"Alma";
    ASSERT_TRUE(sh.Profile().SetPassword(L"pw"));
    ASSERT_EQ(sh.Profile().SaveProfile(true, true, true), 1);
    sh.Profile().ResetProfile(true, true, true);
    const fs::path folder = sh.ProfileFolder(), part = folder / c.part;
    switch (c.make) {
      case Make::Refused: break;
      case Make::Folder: fs::remove(part); fs::create_directory(part); break;
      case Make::TooLarge: std::ofstream(part) << std::string(2 << 20, '0'); break;
      case Make::Missing: fs::remove(part); break;
      case Make::Capitals:
        fs::rename(folder / "Alma.pro", folder / "Alma.PRO");
        fs::rename(folder / "Alma.sta", folder / "Alma.STA");
        break;
    }
    const std::string refused = part.string();
    plat::SetReadRefusal([&](const std::string& path) {
      return c.make == Make::Refused && path == refused ? EACCES : 0;
    });
    std::vector<std::pair<std::string, std::string>> before;
    for (const auto& e : fs::directory_iterator(folder)) {
      if (e.is_regular_file()) before.emplace_back(e.path().filename().string(), Slurp(e.path()));
    }

    sh.Go(kLogin);
    CLogin* login = sh.As<CLogin>();
    ASSERT_EQ(login->EntryCount(), 1);
    EXPECT_EQ(RowText(*login, 0), c.signsIn ? L"Alma" : L"Alma | (T162)");
    testing::internal::CaptureStderr();
    sh.ClickCentre(login->HotAreaSprite(CLogin::kSignIn));
    const std::string told = testing::internal::GetCapturedStderr();
    plat::SetReadRefusal(nullptr);

    if (c.signsIn) {
      EXPECT_EQ(sh.CurrentId(), 13) << "the password is asked";
      EXPECT_EQ(sh.Profile().rounds, 10);
      EXPECT_EQ(sh.Profile().points, 33);
      continue;
    }
    EXPECT_EQ(sh.Scene(), login) << "still at the login";
    EXPECT_NE(told.find("T163\n\nAlma"), std::string::npos) << told;
    EXPECT_NE(told.find("cannot be read"), std::string::npos) << told;
    for (const auto& [file, bytes] : before) EXPECT_EQ(Slurp(folder / file), bytes) << file;
    size_t files = 0;
    for (const auto& e : fs::directory_iterator(folder)) {
      files += e.is_regular_file() && e.path().filename() != ".Alma.lock";
    }
    EXPECT_EQ(files, before.size()) << "no file was added";
    plat::FileLock lock;  // and the profile is free again
    int error = 0;
    EXPECT_EQ(lock.Acquire((folder / ".Alma.lock").string(), error), plat::FileLock::Outcome::Held);
  }
}

TEST(LoginScreen, APasswordKeptInTheClearIsStoredAsItsHashAtSignIn) {
  Shell sh("login_clear_password");
  sh.WriteProfile(L"Old");
  const fs::path pro = fs::path(sh.ProfileFolder()) / "Old.pro";
  std::vector<std::wstring> lines;
  ASSERT_TRUE(ReadAllLines(plat::FromUtf8(pro.string()), lines));
  std::string old = "\xEF\xBB\xBF";
  lines[1] = L"hunter2";  // as an older program wrote it
  for (size_t i = 0; i + 1 < lines.size(); ++i) old += plat::ToUtf8(lines[i]) + "\r\n";
  std::ofstream(pro, std::ios::binary | std::ios::trunc) << old;

  sh.Go(kLogin);
  sh.ClickCentre(sh.As<CLogin>()->HotAreaSprite(CLogin::kSignIn));
  EXPECT_EQ(sh.CurrentId(), 13);
  // Scene 13 is still waiting for the password here, so the rewriting happens at the sign-in click
  // and not after a correct entry.
  EXPECT_EQ(Slurp(pro).find("hunter2"), std::string::npos) << "saved before any game";
  ASSERT_TRUE(ReadAllLines(plat::FromUtf8(pro.string()), lines));
  EXPECT_TRUE(IsPasswordHash(lines[1]));
  // The stored hash must still accept the old password, or the conversion would lock the user out.
  EXPECT_TRUE(sh.Profile().CheckPassword(L"hunter2"));
}

TEST(LoginScreen, HelpSpeaksTheScreensClipsInOrder) {
  Shell sh("login_help");
  fs::create_directories(sh.Data().Root() / "speech/english/login");
  media_test::WriteWav((sh.Data().Root() / "speech/english/login/help1.wav").string(), 300);
  media_test::WriteWav((sh.Data().Root() / "speech/english/login/help2.wav").string(), 300);
  sh.Go(kLogin);
  CLogin* login = sh.As<CLogin>();
  EXPECT_EQ(login->Help(), nullptr);
  sh.ClickCentre(login->HotAreaSprite(CLogin::kHelp));
  ASSERT_NE(login->Help(), nullptr);
  EXPECT_EQ(login->Help()->Clips().Count(), 2);
  sh.Wait(300);
  // Positions count from 1. After 300 ms the first of the two clips is current, and 1500 ms later
  // the second one is.
  EXPECT_EQ(login->Help()->Clips().GetPosition(), 1) << "the first clip plays soon";
  sh.Wait(1500);
  EXPECT_EQ(login->Help()->Clips().GetPosition(), 2);
}

}  // namespace
