#include "media/random.h"

namespace {

// Like the C library's rand(), the program has one sequence of random numbers.
CRandom& Generator() {
  static CRandom generator;
  return generator;
}

}  // namespace

void SeedRandom(uint32_t seed) { Generator().Seed(seed); }

int RandomValue() { return Generator().Next(); }
