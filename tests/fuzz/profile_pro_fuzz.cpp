// The profile file (.pro): any bytes as <name>.pro, read at sign-in, then the day check, a save
// and a second reading, which must give back exactly what was saved.
#include <algorithm>
#include <cstdint>

#include "profile/password.h"
#include "profile/profile_name.h"
#include "profile_fuzz.h"

namespace {

struct Fields {
  std::wstring name, password, startLevel, gender, spareText, lastPlayDate, rewardDate;
  std::array<std::wstring, 26> dayDates;
  int spareNumber;
  std::array<int, 10> dayCounter, itemCount, direction;
  int rounds, programmeDays, points;
  std::array<int, 25> rewardScores;
  bool operator==(const Fields&) const = default;
};

Fields Of(const CProfile& p) {
  Fields f{p.name,       p.password,      p.startLevel,  p.gender,      p.spareText, p.lastPlayDate,
           p.rewardDate, p.dayDates,      p.spareNumber, p.dayCounter,  p.itemCount, p.direction,
           p.rounds,     p.programmeDays, p.points,      p.rewardScores};
  f.dayDates[25] = L"";  // not stored
  return f;
}

void CheckRanges(const CProfile& p) {
  FUZZ_CHECK(IsValidProfileName(p.name));
  FUZZ_CHECK(p.password.empty() || IsPasswordHash(p.password));  // never kept in the clear
  for (int g = 0; g < 10; ++g) {
    FUZZ_CHECK(p.dayCounter[g] >= 0 && p.dayCounter[g] <= CProfile::kMaxProgrammeDays);
    FUZZ_CHECK(p.itemCount[g] >= 0 && p.itemCount[g] <= CProfile::kMaxItemCount);
    FUZZ_CHECK(p.direction[g] == 0 || p.direction[g] == 1);
  }
  FUZZ_CHECK(p.rounds >= 8 && p.rounds <= 10);
  FUZZ_CHECK(p.programmeDays >= 15 && p.programmeDays <= CProfile::kMaxProgrammeDays);
  FUZZ_CHECK(p.points >= 0 && p.points <= CProfile::kMaxPoints);
  FUZZ_CHECK(p.LatestGameDay() >= 0 && p.LatestGameDay() <= CProfile::kMaxProgrammeDays);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CProfile& p = fuzz::FreshProfile();
  fuzz::ClearProfiles();
  fuzz::WriteScratch("profiles/fuzz.pro", data, size);
  p.LoadProfile(true, false, false);
  CheckRanges(p);

  // The day check reads the counters as indexes.
  p.StartDay();
  CheckRanges(p);
  FUZZ_CHECK(p.dayCounter[0] >= 1 && p.dayCounter[0] <= p.programmeDays);

  // Saved under the name it now has, and read back unchanged.
  const Fields saved = Of(p);
  FUZZ_CHECK(p.SaveProfile(true, false, false) == 1);
  p.ResetProfile(true, false, false);
  p.name = saved.name;
  p.LoadProfile(true, false, false);
  FUZZ_CHECK(Of(p) == saved);
  return 0;
}
