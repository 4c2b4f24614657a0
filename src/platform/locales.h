// Locales by the names the system knows, the user's setting for dates, and today's local date:
// what the language table and the date texts ask of the system.
#pragma once

#include <ctime>
#include <string>

namespace plat {

// The name setlocale takes for the locale of a region ("en_US", "da_DK", "sv_SE"): on Linux
// "en_US.UTF-8", on Windows "English_United States.1252". An empty region gives the system's
// neutral locale (Linux: "C.UTF-8", Windows: "C").
std::string LocaleName(const std::string& region);

// The locale the user's settings name for dates, as a name std::locale takes: on Linux as the
// C library reads the environment (LC_ALL, else LC_TIME, else LANG, else "C"); on Windows,
// whose C++ library knows no other, "C".
std::string DateLocaleName();

// The time now, broken down in local time.
std::tm LocalTimeNow();

}  // namespace plat
