// The program's random numbers: one generator of its own, seeded once at start, that gives the
// same values on every system and compiler, in the C library's classic 15-bit range.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// The largest value a draw can have: draws are 0 .. kRandomMax.
inline constexpr int kRandomMax = 32767;

// The linear congruential generator of the C standard's portable rand() example:
// state = state * 1103515245 + 12345 (mod 2^32), and each draw is bits 16-30 of the new state.
// All arithmetic is on uint32_t, so it wraps the same way everywhere. The state is the seed
// itself; an unseeded generator starts from 1, as rand() does.
class CRandom {
 public:
  explicit CRandom(uint32_t seed = 1) : state_(seed) {}
  void Seed(uint32_t seed) { state_ = seed; }
  int Next() {
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<int>((state_ >> 16) & 0x7FFFu);
  }

 private:
  uint32_t state_;
};

// The program's one generator, which every random choice draws from.
void SeedRandom(uint32_t seed);
int RandomValue();  // the next draw, 0 .. kRandomMax

// lo + RandomValue() % (hi - lo + 1) for lo <= hi; 0 when the range is empty.
inline int RandomInRange(int lo, int hi) {
  const long long span = static_cast<long long>(hi) - lo + 1;
  if (span <= 0) return 0;
  return static_cast<int>(lo + RandomValue() % span);
}

// The one shuffle of the program (sound sets, file lists, position sets, places): for
// i = 1 .. n-1 swap entry i with entry r mod (i + 1), where r = RandomValue() gathers 15 more
// bits, r = r * 32768 + RandomValue(), for as long as i + 1 exceeds the largest value r can
// have so far.
template <typename T>
void ShuffleEntries(std::vector<T>& entries) {
  for (size_t i = 1; i < entries.size(); ++i) {
    uint64_t r = static_cast<uint64_t>(RandomValue());
    uint64_t largest = kRandomMax;
    while (i + 1 > largest) {
      r = r * 32768u + static_cast<uint64_t>(RandomValue());
      largest = largest * 32768u + kRandomMax;
    }
    std::swap(entries[i], entries[r % (i + 1)]);
  }
}
