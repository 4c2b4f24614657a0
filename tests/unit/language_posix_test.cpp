// Language tests of what only POSIX systems have: locales by their POSIX names, and the time
// locale the environment names.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

#include "language_fixture.h"
#include "media/language.h"

namespace {

TEST_F(LanguageTest, LocalesFollowTheLanguageAndTheUserSettings) {
  struct Case {
    const char* name;
    const char* ctype;
  };
  const Case cases[] = {
      {"english", "en_US.UTF-8"}, {"swedish", "sv_SE.UTF-8"}, {"klingon", "C.UTF-8"}};
  const char* lcAll = std::getenv("LC_ALL");
  // The value is copied because unsetenv and setenv may invalidate the pointer getenv returned;
  // afterwards lcAll only tells whether the variable was set.
  const std::string savedAll = lcAll ? lcAll : "";
  // LC_ALL outranks LC_TIME in the environment, so the Danish time locale would have no effect
  // while it is set.
  unsetenv("LC_ALL");
  setenv("LC_TIME", "da_DK.UTF-8", 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder_.WriteLines("data/lang.txt", {c.name});
    // Klingon gets a text file too, so its name is kept instead of becoming english and the case
    // reaches C.UTF-8.
    folder_.WriteLines(std::string("data/lang/") + c.name + ".txt", {"Quillmere"});
    std::setlocale(LC_TIME, "C");
    CLanguage language;
    EXPECT_EQ(language.GetLanguageName(), std::wstring(c.name, c.name + strlen(c.name)));
    SetRunLocales(language.GetLanguageName());
    EXPECT_EQ(CurrentLocale(LC_CTYPE), c.ctype);
    EXPECT_EQ(CurrentLocale(LC_TIME), "da_DK.UTF-8");
    RestoreRunLocales();
    EXPECT_EQ(CurrentLocale(LC_TIME), "C");
  }
  unsetenv("LC_TIME");
  if (lcAll) setenv("LC_ALL", savedAll.c_str(), 1);
}

}  // namespace
