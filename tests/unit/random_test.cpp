#include "media/random.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

// The values are those of the C standard's example generator, worked out by hand from its
// formula: any change to the generator, on any system or compiler, fails here first, and so
// would every seeded script and recording.
TEST(Random, TheGeneratorGivesTheSameFirstValuesForASeedEverywhere) {
  EXPECT_EQ(kRandomMax, 32767);
  CRandom fresh;  // unseeded, as from seed 1
  CRandom one(1);
  for (int expected : {16838, 5758, 10113, 17515, 31051, 5627, 23010, 7419}) {
    EXPECT_EQ(fresh.Next(), expected);
    EXPECT_EQ(one.Next(), expected);
  }
  // The program's own generator, reseeded, starts its sequence again; the whole 32-bit seed
  // counts.
  for (int round = 0; round < 2; ++round) {
    SeedRandom(42);
    for (int expected : {19081, 17033, 15269, 25461, 13856, 1093, 13677, 26500})
      EXPECT_EQ(RandomValue(), expected) << "round " << round;
  }
  SeedRandom(0xFFFFFFFFu);
  for (int expected : {15929, 4409, 9862, 26718}) EXPECT_EQ(RandomValue(), expected);
  CRandom zero(0);
  for (int expected : {0, 21468, 9988, 22117}) EXPECT_EQ(zero.Next(), expected);
}

TEST(Random, DrawsCoverExactlyZeroTo32767) {
  CRandom r(1);
  int lowest = kRandomMax, highest = 0, firstZero = -1, firstTop = -1;
  for (int i = 0; i < (1 << 20); ++i) {
    const int v = r.Next();
    ASSERT_GE(v, 0) << "draw " << i;
    ASSERT_LE(v, kRandomMax) << "draw " << i;
    if (v < lowest) lowest = v;
    if (v > highest) highest = v;
    if (v == 0 && firstZero < 0) firstZero = i;
    if (v == kRandomMax && firstTop < 0) firstTop = i;
  }
  EXPECT_EQ(lowest, 0);
  EXPECT_EQ(highest, kRandomMax);
  EXPECT_EQ(firstZero, 7497);
  EXPECT_EQ(firstTop, 58508);
}

// The shared helpers on top of it: lo + value % (hi - lo + 1), and the shuffle that swaps
// entry i with entry r mod (i + 1), r gathering 15 more bits while i + 1 exceeds its largest
// value (which only lists longer than 32767 entries need).
TEST(Random, TheRangeAndTheShuffleFollowTheirFormulasOnTheGenerator) {
  SeedRandom(3);
  std::vector<int> drawn;
  for (int i = 0; i < 6; ++i) drawn.push_back(RandomInRange(-3, 3));
  EXPECT_EQ(drawn, (std::vector<int>{-1, -1, 2, 0, -3, 1}));
  EXPECT_EQ(RandomInRange(5, 4), 0);  // an empty range draws nothing
  EXPECT_EQ(RandomInRange(5, 5), 5);
  EXPECT_EQ(RandomValue(), 15543);  // the empty range took no draw, the single one did

  SeedRandom(5);
  std::vector<int> ten(10);
  std::iota(ten.begin(), ten.end(), 0);
  ShuffleEntries(ten);
  EXPECT_EQ(ten, (std::vector<int>{7, 6, 9, 2, 0, 5, 8, 3, 1, 4}));

  SeedRandom(9);
  std::vector<int> many(40000);
  std::iota(many.begin(), many.end(), 0);
  ShuffleEntries(many);
  // With one draw per entry these would be 28206, 32683, ... 39224.
  EXPECT_EQ((std::vector<int>(many.begin(), many.begin() + 4)),
            (std::vector<int>{28206, 36948, 7789, 32781}));
  EXPECT_EQ((std::vector<int>(many.end() - 4, many.end())),
            (std::vector<int>{7223, 2536, 29603, 7607}));

  std::vector<int> none, single = {4};
  ShuffleEntries(none);
  ShuffleEntries(single);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(single, std::vector<int>{4});
}

}  // namespace
