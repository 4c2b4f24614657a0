// The words under and beside the buttons of the shell screens, on the program's own pictures
// in English and in Danish: drawn large and in strong contrast, in the user's language, and
// over no control and no other words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "label_check.h"
#include "screens/login.h"
#include "screens/new_profile.h"
#include "screens/select_game.h"
#include "screens/settings.h"
#include "screens/stat_screen.h"
#include "screens_fixture.h"

namespace {

using label_test::Thing;
using screens_test::Shell;
using screens_test::ShellOptions;

// Each test below runs once per language with a Shell of its own, opens one screen by its scene
// id, and gathers its controls and words into one list for ExpectApart. The names go into
// data/lang.txt, and they also choose the text a test expects.
const char* const kLanguages[] = {"english", "danish"};

// A control goes into the list with the area tooltip::HitArea gives for it, while words go in with
// their own Box.
Thing Of(const std::string& name, const CSprite& control) {
  return {name, tooltip::HitArea(control)};
}

TEST(ScreenLabels, TheLoginsButtonsSayWhatTheyDo) {
  if (screens_test::InstalledData().empty()) GTEST_SKIP() << "the installation data is not built";
  for (const char* language : kLanguages) {
    SCOPED_TRACE(language);
    Shell sh(std::string("labels_login_") + language,
             ShellOptions{.language = language, .installedData = true});
    // Written before Go, because Go makes the login scene and Entry(0) below needs a profile to
    // show.
    sh.WriteProfile(L"Alma");
    // The tests open screens by their fixed ids: 11 is the login, 12 the new profile, 15 the
    // settings, 16 the statistics and 18 the game selection.
    sh.Go(11);
    CLogin* login = sh.As<CLogin>();
    ASSERT_NE(login, nullptr);
    sh.Passes(2);
    // The language is wrapped in a std::string because == between two C strings would compare
    // addresses instead of letters.
    EXPECT_EQ(login->HotAreaWords(CLogin::kSignIn).Text(),
              std::string(language) == "danish" ? L"Log ind" : L"Sign in");
    std::vector<Thing> things = {
        Of("page back", login->PageBack()), Of("page forward", login->PageForward()),
        Of("the first profile", login->Entry(0)), Of("end", login->EndButton()),
        Of("export", login->ExportButton())};
    // Every hot area adds two things, its picture and its words, so the words are held against
    // their own button as well as against the neighbours.
    for (int i = 0; i < CLogin::kHotAreas; ++i) {
      const std::string n = std::to_string(i);
      things.push_back(Of("button " + n, login->HotAreaSprite(i)));
      things.push_back({"words " + n, login->HotAreaWords(i).Box()});
      label_test::ExpectWordsShown(login->HotAreaWords(i), "words " + n);
    }
    // The pairs hold pointers, so the screen's own labels are checked and none is copied.
    for (const auto& [name, words] : {std::pair{"end words", &login->EndWords()},
                                      std::pair{"export words", &login->ExportWords()}}) {
      things.push_back({name, words->Box()});
      label_test::ExpectWordsShown(*words, name);
    }
    // Called once the list is complete: something added later would not be compared with the rest.
    label_test::ExpectApart(things);
  }
}

// The decorations beside the calendars are gone; in their place cancel and create say what
// they do.
TEST(ScreenLabels, TheNewProfilesCancelAndCreateSayWhatTheyDo) {
  if (screens_test::InstalledData().empty()) GTEST_SKIP() << "the installation data is not built";
  for (const char* language : kLanguages) {
    SCOPED_TRACE(language);
    Shell sh(std::string("labels_newprofile_") + language,
             ShellOptions{.language = language, .installedData = true});
    sh.Go(12);
    CNewProfile* form = sh.As<CNewProfile>();
    ASSERT_NE(form, nullptr);
    sh.Passes(2);
    std::vector<Thing> things = {{"cancel words", form->CancelWords().Box()},
                                 {"create words", form->CreateWords().Box()}};
    label_test::ExpectWordsShown(form->CancelWords(), "cancel words");
    label_test::ExpectWordsShown(form->CreateWords(), "create words");
    // The form's buttons join the list only as places the two labels must keep clear of; their
    // indices appear in the names so that a failure tells which one is meant.
    for (int i = 0; i < CNewProfile::kButtons; ++i)
      things.push_back(Of("button " + std::to_string(i), form->ButtonSprite(i)));
    label_test::ExpectApart(things);
  }
}

// Every game's name under its box (on grey when it is left out), the stop button's word and
// the line that says what the screen shows.
TEST(ScreenLabels, TheGameSelectionNamesEveryGame) {
  if (screens_test::InstalledData().empty()) GTEST_SKIP() << "the installation data is not built";
  for (const char* language : kLanguages) {
    SCOPED_TRACE(language);
    Shell sh(std::string("labels_selectgame_") + language,
             ShellOptions{.language = language, .installedData = true});
    sh.Profile().name = L"Alma";
    // Game 2 is switched off before Go makes the screen, so it opens with that game already left
    // out. Game 1 stays on and serves as the contrast for the pixel checks at the end.
    sh.Profile().language.options[opt::gameEnabled(2)] = 0;
    sh.Go(18);
    CSelectGame* s = sh.As<CSelectGame>();
    ASSERT_NE(s, nullptr);
    sh.Passes(2);
    // Games are numbered by their scene ids, so 3 is the blocks game.
    EXPECT_EQ(s->Name(3).Text(), std::string(language) == "danish" ? L"Klodser" : L"Letter blocks");
    std::vector<Thing> things = {
        Of("stop", s->StopButton()), {"back", s->BackWords().Box()}, {"hint", s->Hint().Box()}};
    label_test::ExpectWordsShown(s->BackWords(), "back");
    label_test::ExpectWordsShown(s->Hint(), "hint");
    for (int g = 1; g <= 9; ++g) {
      const std::string n = std::to_string(g);
      things.push_back(Of("game " + n, s->GameBox(g)));
      things.push_back({"name " + n, s->Name(g).Box()});
      label_test::ExpectWordsShown(s->Name(g), "name " + n);
    }
    label_test::ExpectApart(things);
    const tooltip::Area out = s->Name(2).Box(), in = s->Name(1).Box();
    // Two pixels in from the corner lies the label's background rather than its letters. Setting
    // the top byte leaves only the colour to compare: 0x00D3D3D3 and 0xFFD3D3D3 both pass. This
    // reads the back buffer, so it needs the passes run above to have drawn the screen.
    EXPECT_EQ(
        plat::ReadBackBufferPixel(static_cast<int>(out.left) + 2, static_cast<int>(out.top) + 2) |
            0xFF000000,
        0xFFD3D3D3u)
        << "a game left out has its name on grey";
    // The top byte is forced to FF here too, so this can match only while kPaper is an opaque
    // colour.
    EXPECT_EQ(
        plat::ReadBackBufferPixel(static_cast<int>(in.left) + 2, static_cast<int>(in.top) + 2) |
            0xFF000000,
        CLabel::kPaper);
  }
}

// The statistics: the stop, print and save buttons' words, every game's name under its
// picture, "Choose a week:" under the week buttons; the whole name; apart from the controls.
TEST(ScreenLabels, TheStatisticsSayWhatTheirButtonsAndPicturesAre) {
  if (screens_test::InstalledData().empty()) GTEST_SKIP() << "the installation data is not built";
  for (const char* language : kLanguages) {
    SCOPED_TRACE(language);
    Shell sh(std::string("labels_stats_") + language,
             ShellOptions{.language = language, .installedData = true});
    // A name of 31 characters makes the profile line long, which puts the check against the
    // controls to a harder test than a short name would.
    sh.Profile().name = L"Margrethe Kristiansen-Holmgaard";
    sh.Go(16);
    CStatScreen* s = sh.As<CStatScreen>();
    ASSERT_NE(s, nullptr);
    sh.Passes(2);
    EXPECT_EQ(s->PrintWords().Text(), std::string(language) == "danish" ? L"Udskriv" : L"Print");
    std::vector<Thing> things = {Of("stop", s->StopButton()),
                                 Of("print", s->PrintButton()),
                                 Of("save", s->SaveButton()),
                                 Of("points type", s->TypeButton(CStatScreen::kPointsType)),
                                 Of("items type", s->TypeButton(CStatScreen::kItemCountType)),
                                 {"profile", s->ProfileWords().Box()},
                                 {"choose a week", s->ChooseWeekWords().Box()}};
    // A week button that is not visible is left out, since words may stand where nothing is shown.
    for (int i = 0; i < CStatScreen::kWeekButtons; ++i)
      if (s->WeekButton(i).visible)
        things.push_back(Of("week " + std::to_string(i), s->WeekButton(i)));
    for (const auto& [name, words] :
         {std::pair{"back", &s->BackWords()}, std::pair{"print words", &s->PrintWords()},
          std::pair{"save words", &s->SaveWords()}}) {
      things.push_back({name, words->Box()});
      label_test::ExpectWordsShown(*words, name);
    }
    // The pictures and names are asked for by game number, 1 to 9, not by an index from 0.
    for (int g = 1; g <= 9; ++g) {
      const std::string n = std::to_string(g);
      things.push_back(Of("game " + n, s->GameIcon(g)));
      things.push_back({"name " + n, s->GameName(g).Box()});
      label_test::ExpectWordsShown(s->GameName(g), "name " + n);
    }
    label_test::ExpectApart(things);
  }
}

// Every button of the settings, the new programme's too, has its words under it.
TEST(ScreenLabels, TheSettingsButtonsSayWhatTheyDo) {
  if (screens_test::InstalledData().empty()) GTEST_SKIP() << "the installation data is not built";
  for (const char* language : kLanguages) {
    SCOPED_TRACE(language);
    Shell sh(std::string("labels_settings_") + language,
             ShellOptions{.language = language, .installedData = true});
    sh.Profile().name = L"Alma";
    sh.Go(15);
    CMainSettingsMenu* s = sh.As<CMainSettingsMenu>();
    ASSERT_NE(s, nullptr);
    sh.Passes(2);
    EXPECT_EQ(s->Words(3).Text(),
              std::string(language) == "danish" ? L"Musik i menuen" : L"Menu music");
    // The new programme button has accessors of its own outside the numbered buttons, so the loop
    // below does not reach it and it is added by hand.
    std::vector<Thing> things = {Of("new programme", s->NewProgrammeButton()),
                                 {"new programme words", s->NewProgrammeWords().Box()}};
    label_test::ExpectWordsShown(s->NewProgrammeWords(), "new programme words");
    // Button i and Words i belong together; the shared number in their names lets a failure be
    // traced to the pair.
    for (int i = 0; i < CMainSettingsMenu::kButtons; ++i) {
      const std::string n = std::to_string(i);
      things.push_back(Of("button " + n, s->Button(i)));
      things.push_back({"words " + n, s->Words(i).Box()});
      label_test::ExpectWordsShown(s->Words(i), "words " + n);
    }
    label_test::ExpectApart(things);
  }
}

}  // namespace
