/*
 * Builds locale names from region codes or the environment, and local time from the clock, with
 * the Windows or other branch chosen at compile time.
 */
#include "platform/locales.h"

#include <cstdlib>
#include <ctime>

namespace plat {

namespace {

struct Region {
  const char* code;
  const char* windowsName;  // language_country.codepage, as the Windows C run-time names it
};
// Searched only on Windows, by exact code; a region without a row gets "C" there.
constexpr Region kRegions[] = {{"en_US", "English_United States.1252"},
                               {"da_DK", "Danish_Denmark.1252"},
                               {"sv_SE", "Swedish_Sweden.1252"}};

}  // namespace

std::string LocaleName(const std::string& region) {
#ifdef _WIN32
  for (const Region& r : kRegions) {
    if (region == r.code) return r.windowsName;
  }
  return "C";
#else
  (void)kRegions;
  return region.empty() ? "C.UTF-8" : region + ".UTF-8";
#endif
}

std::string DateLocaleName() {
#ifdef _WIN32
  return "C";
#else
  for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
    const char* value = std::getenv(variable);
    // A variable set but empty counts as unset: empty LC_ALL and LC_TIME with LANG=da_DK.UTF-8
    // give "da_DK.UTF-8".
    if (value != nullptr && *value != '\0') return value;
  }
  return "C";
#endif
}

std::tm LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  // Takes the result first, the reverse of localtime_r.
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  return local;
}

}  // namespace plat
