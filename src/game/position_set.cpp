/*
 * Reads groups of place numbers from a text file, and completes one such group into the distinct
 * places of a round.
 */
#include "game/position_set.h"

#include <algorithm>
#include <cwchar>

#include "media/random.h"
#include "media/text_file.h"

bool ReadPositionSets(const std::wstring& path, int n, std::vector<PositionSet>& sets) {
  if (n <= 0) return false;
  std::vector<std::wstring> lines;
  if (!ReadAllLines(path, lines)) return false;
  std::vector<PositionSet> read;
  size_t next = 0;
  while (next < lines.size()) {
    PositionSet set;
    bool lastEmpty = true;
    for (int i = 0; i < n; ++i) {
      if (next >= lines.size()) {  // the group's remaining lines are missing
        lastEmpty = true;
        break;
      }
      const std::wstring& line = lines[next++];
      lastEmpty = line.empty();
      if (!lastEmpty) set.push_back(static_cast<int>(std::wcstol(line.c_str(), nullptr, 10)));
    }
    if (!lastEmpty) read.push_back(std::move(set));
  }
  sets = std::move(read);
  return true;
}

PositionSet UsablePlaces(const PositionSet* set, size_t count, int placeCount) {
  PositionSet places;
  if (placeCount <= 0) return places;
  std::vector<bool> taken(static_cast<size_t>(placeCount), false);
  if (set) {
    for (int p : *set) {
      if (places.size() >= count) break;
      if (p < 0 || p >= placeCount || taken[static_cast<size_t>(p)]) continue;
      taken[static_cast<size_t>(p)] = true;
      places.push_back(p);
    }
  }
  if (places.size() < count) {
    // With the set {2, 2, 9}, count 3 and 5 places, 2 comes first, and two of 0, 1, 3 and 4 follow
    // in shuffled order.
    PositionSet unused;
    for (int p = 0; p < placeCount; ++p)
      if (!taken[static_cast<size_t>(p)]) unused.push_back(p);
    ShuffleEntries(unused);
    for (size_t i = 0; i < unused.size() && places.size() < count; ++i) places.push_back(unused[i]);
  }
  return places;
}
