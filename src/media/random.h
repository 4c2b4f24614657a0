// The program's random numbers: the C library's generator, seeded once at start.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

// lo + rand() % (hi - lo + 1) for lo <= hi; 0 when the range is empty.
inline int RandomInRange(int lo, int hi) {
  const long long span = static_cast<long long>(hi) - lo + 1;
  if (span <= 0) return 0;
  return static_cast<int>(lo + std::rand() % span);
}

// The one shuffle of the program (sound sets, file lists, position sets, places): for
// i = 1 .. n-1 swap entry i with entry r mod (i + 1), where r gathers 15 more bits of rand()
// for as long as i + 1 exceeds the largest value r can have so far.
template <typename T>
void ShuffleEntries(std::vector<T>& entries) {
  for (size_t i = 1; i < entries.size(); ++i) {
    uint64_t r = static_cast<uint64_t>(std::rand());
    uint64_t largest = RAND_MAX;
    while (i + 1 > largest) {
      r = r * 32768u + static_cast<uint64_t>(std::rand());
      largest = largest * 32768u + RAND_MAX;
    }
    std::swap(entries[i], entries[r % (i + 1)]);
  }
}
