// Position files: the first input byte chooses the item count n (1 to 12) and the second the
// number of places on the field (0 to 24); the rest is the file. Every set read must have at
// most n places, and the places of a round must be distinct places of the field.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "fuzz_support.h"
#include "game/position_set.h"
#include "platform/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int n = 1 + data[0] % 12;
  const int placeCount = data[1] % 25;
  const std::string path = fuzz::WriteScratch("pos/3lamps.txt", data + 2, size - 2);

  std::vector<PositionSet> sets = {{99}};
  FUZZ_CHECK(ReadPositionSets(plat::FromUtf8(path), n, sets));
  FUZZ_CHECK(sets.size() <= (size - 2) / static_cast<size_t>(n) + 1);
  for (const PositionSet& set : sets)
    FUZZ_CHECK(!set.empty() && set.size() <= static_cast<size_t>(n));

  std::vector<PositionSet> untouched = {{7}};
  FUZZ_CHECK(!ReadPositionSets(plat::FromUtf8(path + ".missing"), n, untouched));
  FUZZ_CHECK(untouched == std::vector<PositionSet>{{7}});

  for (size_t i = 0; i <= sets.size(); ++i) {
    const PositionSet* set = i < sets.size() ? &sets[i] : nullptr;  // and no set at all
    const PositionSet places = UsablePlaces(set, static_cast<size_t>(n), placeCount);
    FUZZ_CHECK(places.size() ==
               std::min<size_t>(static_cast<size_t>(n), static_cast<size_t>(placeCount)));
    std::vector<bool> seen(static_cast<size_t>(placeCount), false);
    for (int p : places) {
      FUZZ_CHECK(p >= 0 && p < placeCount);
      FUZZ_CHECK(!seen[static_cast<size_t>(p)]);
      seen[static_cast<size_t>(p)] = true;
    }
    if (i >= 64) break;
  }
  return 0;
}
