/*
 * Writes a language setting and text files into the fixture's folder, makes a CLanguage, whose
 * constructor reads them, and checks the name, texts, options and dialog words that result. Making
 * or destroying the object leaves the process locales alone: SetRunLocales changes them from the
 * language name, and RestoreRunLocales puts back what was there before. Locales and dialog words
 * are shared by the whole process, so the files must be written before the object is made, and
 * tests that check a restored locale first set a known one.
 */
#include "media/language.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <memory>
#include <string>
#include <vector>

#include "data_folder.h"
#include "language_fixture.h"
#include "media/dialogs.h"
#include "platform/locales.h"
#include "platform/platform.h"
#include "platform/testing.h"

namespace {

// Each switch starts at 1 except showCorrect; Danish also starts with introMusic and rewardSpeech
// at 0.
void ExpectDefaultOptions(const CLanguage& language, bool danish) {
  for (int i = 0; i < opt::count; ++i) {
    int expected = i == opt::showCorrect ? 0 : 1;
    if (danish && (i == opt::introMusic || i == opt::rewardSpeech)) expected = 0;
    EXPECT_EQ(language.options[static_cast<size_t>(i)], expected) << "switch " << i;
  }
}

TEST_F(LanguageTest, TheSettingIsLoweredAndChoosesTextsLocaleAndOptions) {
  folder_.WriteLines("data/lang.txt", {"Danish", "ignored"});
  folder_.WriteLines("data/lang/danish.txt", {"Quillmere", "Musik", ""});
  folder_.WriteLines("data/lang/english.txt", {"Quillmere", "Music"});
  std::setlocale(LC_CTYPE, "C");
  {
    CLanguage language;
    EXPECT_EQ(language.GetLanguageName(), L"danish");
    EXPECT_EQ(ChosenLanguageName(), L"danish");
    EXPECT_EQ(language.GetText(1), L"Musik");
    ExpectDefaultOptions(language, true);
    SetRunLocales(language.GetLanguageName());
    EXPECT_EQ(CurrentLocale(LC_CTYPE), plat::LocaleName("da_DK"));
    // Clearing every switch first means ResetOptions has to write the ones back itself, and must
    // still know that the language is Danish to leave the two extra zeros.
    language.options.fill(0);
    language.ResetOptions();
    ExpectDefaultOptions(language, true);
  }
  // The language object is gone by now, so what is put back can't depend on it.
  RestoreRunLocales();
  EXPECT_EQ(CurrentLocale(LC_CTYPE), "C");
}

TEST_F(LanguageTest, FallsBackToEnglishWithoutTexts) {
  // A named language without a text file is english, even when english has none either.
  folder_.WriteLines("data/lang.txt", {"klingon"});
  CLanguage language;
  EXPECT_EQ(language.GetLanguageName(), L"english");
  EXPECT_EQ(language.TextCount(), 0u);
  // With no texts at all even index 0 is out of range and gives the placeholder.
  EXPECT_EQ(language.GetText(0), L"TEXT ID MISSING");
  ExpectDefaultOptions(language, false);
  SetRunLocales(language.GetLanguageName());
  EXPECT_EQ(CurrentLocale(LC_CTYPE), plat::LocaleName("en_US"));
}

TEST_F(LanguageTest, NoSettingFileMeansEnglish) {
  folder_.WriteLines("data/lang/english.txt", {"Quillmere"});
  CLanguage language;
  EXPECT_EQ(language.GetLanguageName(), L"english");
  EXPECT_EQ(language.GetText(0), L"Quillmere");
}

TEST_F(LanguageTest, EveryLineIsATextIncludingTheEmptyLastOne) {
  // Three lines and a final line end: four texts, the last empty.
  folder_.WriteBytes("data/lang/english.txt", "zero\r\none\r\ntwo\r\n");
  CLanguage language;
  ASSERT_EQ(language.TextCount(), 4u);
  EXPECT_EQ(language.GetText(2), L"two");
  EXPECT_EQ(language.GetText(3), L"");
  // Index 4 equals the count, so it is the first one missing, whereas index 3 is a real text that
  // happens to be empty.
  EXPECT_EQ(language.GetText(4), L"TEXT ID MISSING");
  // The largest 32-bit index catches a bounds check that adds one to it: the sum would wrap to 0
  // and pass.
  EXPECT_EQ(language.GetText(0xFFFFFFFFu), L"TEXT ID MISSING");
}

TEST_F(LanguageTest, TheDialogsSpeakTheLanguage) {
  // The dialog words sit at indexes 112 to 115, so the file must reach at least that far; 118
  // lines give indexes 0 to 117.
  std::vector<std::string> danish(118, "tekst");
  danish[112] = "Ja";
  danish[113] = "Nej";
  danish[114] = "OK";
  // The two bytes C3 A6 are the UTF-8 form of U+00E6, so the comparison with noChooser below also
  // shows that the file is decoded as UTF-8.
  danish[115] = "Der er ikke installeret nogen mappev\xC3\xA6lger.";
  folder_.WriteLines("data/lang.txt", {"danish"});
  folder_.WriteLines("data/lang/danish.txt", danish);
  {
    CLanguage language;
    const dialogs::DialogWords& words = dialogs::CurrentDialogWords();
    EXPECT_EQ(words.yes, L"Ja");
    EXPECT_EQ(words.no, L"Nej");
    EXPECT_EQ(words.ok, L"OK");
    EXPECT_EQ(words.noChooser, L"Der er ikke installeret nogen mappev\u00E6lger.");
  }
  // A language file without those texts leaves the English words.
  folder_.WriteLines("data/lang/danish.txt", {"Quillmere"});
  // The Danish words were set by an earlier object and are read through a free function, so this
  // one must replace them; otherwise "Ja" would remain.
  CLanguage shorter;
  EXPECT_EQ(dialogs::CurrentDialogWords().yes, L"Yes");
  EXPECT_EQ(dialogs::CurrentDialogWords().no, L"No");
}

TEST_F(LanguageTest, OtherLeavesBothLocalesAlone) {
  folder_.WriteLines("data/lang.txt", {"OTHER"});
  folder_.WriteLines("data/lang/other.txt", {"Title"});
  // Swedish is neither "C" nor a locale the other tests' languages choose, so a change made by
  // SetRunLocales would show. A failed setlocale changes nothing, so the check below needs this
  // locale installed.
  std::setlocale(LC_CTYPE, plat::LocaleName("sv_SE").c_str());
  std::setlocale(LC_TIME, "C");
  CLanguage language;
  EXPECT_EQ(language.GetLanguageName(), L"other");
  EXPECT_EQ(language.GetText(0), L"Title");
  SetRunLocales(language.GetLanguageName());
  EXPECT_EQ(CurrentLocale(LC_CTYPE), plat::LocaleName("sv_SE"));
  EXPECT_EQ(CurrentLocale(LC_TIME), "C");
}

TEST_F(LanguageTest, TheRunsLocalesStayUntilTheEndPutsBackWhatWasBefore) {
  folder_.WriteLines("data/lang.txt", {"danish"});
  folder_.WriteLines("data/lang/danish.txt", {"Quillmere"});
  std::setlocale(LC_CTYPE, "C");
  std::setlocale(LC_TIME, "C");
  {
    CLanguage run;  // the run's language, made at start
    SetRunLocales(run.GetLanguageName());
    EXPECT_EQ(CurrentLocale(LC_CTYPE), plat::LocaleName("da_DK"));
    { CLanguage second; }  // a short-lived second object, as the number test makes
    EXPECT_EQ(CurrentLocale(LC_CTYPE), plat::LocaleName("da_DK"));
    // towlower follows LC_CTYPE, so this shows the Danish locale at work and not just its name.
    EXPECT_EQ(std::towlower(L'\u00C5'), L'\u00E5');  // Danish letters still fold
    // Two objects whose lives overlap without nesting leave the locales alone as well.
    auto first = std::make_unique<CLanguage>();
    auto other = std::make_unique<CLanguage>();
    // The older object goes first; if constructors saved the locale and destructors restored it,
    // this order could put back a wrong one.
    first.reset();
    other.reset();
    EXPECT_EQ(CurrentLocale(LC_CTYPE), plat::LocaleName("da_DK"));
  }
  EXPECT_EQ(CurrentLocale(LC_CTYPE), plat::LocaleName("da_DK"));
  // A second setting keeps what was before the first for the end.
  SetRunLocales(L"english");
  EXPECT_EQ(CurrentLocale(LC_CTYPE), plat::LocaleName("en_US"));
  RestoreRunLocales();
  // "C" was kept at the first SetRunLocales; had the second call saved again, da_DK would come
  // back here.
  EXPECT_EQ(CurrentLocale(LC_CTYPE), "C");
  EXPECT_EQ(CurrentLocale(LC_TIME), "C");
  RestoreRunLocales();  // once more: nothing to put back
  EXPECT_EQ(CurrentLocale(LC_CTYPE), "C");
}

// If the differing capital kept the file from being found, the name would fall back to english, as
// it does for a language without texts.
TEST_F(LanguageTest, ATextFileNamedInAnotherCaseIsFound) {
  folder_.WriteLines("data/lang.txt", {"danish"});
  folder_.WriteLines("data/lang/Danish.txt", {"Hukommelse"});
  CLanguage language;
  EXPECT_EQ(language.GetLanguageName(), L"danish");
  EXPECT_EQ(language.GetText(0), L"Hukommelse");
}

}  // namespace
