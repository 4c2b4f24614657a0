// The statistics file (.sta): any bytes as <name>.sta, read at sign-in; the aggregates of the
// statistics screen, the counting of a game, a save and a second reading.
#include <cmath>
#include <cstdint>

#include "profile_fuzz.h"

namespace {

void CheckAggregates(const CStatistics& s) {
  for (int d = 0; d < CStatistics::kDays; ++d) {
    for (int g = 0; g < CStatistics::kGames; ++g) {
      const float avg = s.dayAverage[d][g];
      FUZZ_CHECK(std::isfinite(avg) && (avg == CStatistics::kEmpty || avg >= 0));
      for (float m : {s.dayMaxForward[d][g], s.dayMaxBackward[d][g]}) {
        FUZZ_CHECK(m >= -1 && m <= CStatistics::kItems - 1);
      }
    }
  }
  for (int w = 0; w < CStatistics::kWeeks; ++w) {
    for (int g = 0; g < CStatistics::kGames; ++g) {
      const float avg = s.weekAverage[w][g];
      FUZZ_CHECK(std::isfinite(avg) && (avg == CStatistics::kEmpty || avg >= 0));
      for (float m : {s.weekMaxForward[w][g], s.weekMaxBackward[w][g]}) {
        FUZZ_CHECK(m >= -1 && m <= CStatistics::kItems - 1);
      }
    }
  }
}

bool SameCounts(const CStatistics& a, const CStatistics& b) {
  return a.correctForward == b.correctForward && a.correctBackward == b.correctBackward &&
         a.failedForward == b.failedForward && a.failedBackward == b.failedBackward &&
         a.itemPoints == b.itemPoints;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CProfile& p = fuzz::FreshProfile();
  fuzz::ClearProfiles();
  fuzz::WriteScratch("profiles/fuzz.sta", data, size);
  p.LoadProfile(false, false, true);
  CStatistics& s = p.statistics;
  s.ComputeAggregates();
  CheckAggregates(s);

  // A game goes on counting where the file left off, near the top of the range too.
  for (int n = 0; n < CStatistics::kItems; ++n) {
    s.RecordCorrectItem(0, 1, n, n % 2 == 1);
    s.RecordFailedRound(24, 9, n, n % 2 == 0);
  }
  s.ComputeAggregates();
  CheckAggregates(s);

  const CStatistics saved = s;
  FUZZ_CHECK(p.SaveProfile(false, false, true) == 1);
  s.Reset();
  p.LoadProfile(false, false, true);
  FUZZ_CHECK(SameCounts(s, saved));
  return 0;
}
