// The words under and beside the buttons of the shell screens, on the program's own pictures
// in English and in Danish: drawn large and in strong contrast, in the user's language, and
// over no control and no other words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "label_check.h"
#include "screens/login.h"
#include "screens/new_profile.h"
#include "screens_fixture.h"

namespace {

using label_test::Thing;
using screens_test::Shell;
using screens_test::ShellOptions;

const char* const kLanguages[] = {"english", "danish"};

Thing Of(const std::string& name, const CSprite& control) {
  return {name, tooltip::HitArea(control)};
}

TEST(ScreenLabels, TheLoginsButtonsSayWhatTheyDo) {
  if (screens_test::InstalledData().empty()) GTEST_SKIP() << "the installation data is not built";
  for (const char* language : kLanguages) {
    SCOPED_TRACE(language);
    Shell sh(std::string("labels_login_") + language,
             ShellOptions{.language = language, .installedData = true});
    sh.WriteProfile(L"Alma");
    sh.Go(11);
    CLogin* login = sh.As<CLogin>();
    ASSERT_NE(login, nullptr);
    sh.Passes(2);
    EXPECT_EQ(login->HotAreaWords(CLogin::kSignIn).Text(),
              std::string(language) == "danish" ? L"Log ind" : L"Sign in");
    std::vector<Thing> things = {
        Of("page back", login->PageBack()), Of("page forward", login->PageForward()),
        Of("the first profile", login->Entry(0)), Of("end", login->EndButton()),
        Of("export", login->ExportButton())};
    for (int i = 0; i < CLogin::kHotAreas; ++i) {
      const std::string n = std::to_string(i);
      things.push_back(Of("button " + n, login->HotAreaSprite(i)));
      things.push_back({"words " + n, login->HotAreaWords(i).Box()});
      label_test::ExpectWordsShown(login->HotAreaWords(i), "words " + n);
    }
    for (const auto& [name, words] : {std::pair{"end words", &login->EndWords()},
                                      std::pair{"export words", &login->ExportWords()}}) {
      things.push_back({name, words->Box()});
      label_test::ExpectWordsShown(*words, name);
    }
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
    for (int i = 0; i < CNewProfile::kButtons; ++i)
      things.push_back(Of("button " + std::to_string(i), form->ButtonSprite(i)));
    label_test::ExpectApart(things);
  }
}

}  // namespace
