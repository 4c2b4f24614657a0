// What the points of the memory games buy in the brick game. The result screen promises the
// balls and the brick game spends the points, so the rule lives below both.
#pragma once

#include <algorithm>

namespace reward {

inline constexpr int kBallPrice = 120;  // points a ball costs
inline constexpr int kMaxBalls = 4;     // the brick game's lives at most

struct BallPurchase {
  int balls;
  int pointsLeft;
};

// One ball always and one more for every 120 points above the first 120, kMaxBalls at most;
// the start spends 120 points beyond the extra balls, and what four balls do not need stays.
constexpr BallPurchase BuyBalls(int points) {
  int balls = 1;
  while (points > kBallPrice && balls < kMaxBalls) {
    balls += 1;
    points -= kBallPrice;
  }
  return {balls, std::max(points - kBallPrice, 0)};
}

static_assert(BuyBalls(0).balls == 1 && BuyBalls(0).pointsLeft == 0);
static_assert(BuyBalls(241).balls == 3 && BuyBalls(241).pointsLeft == 0);
static_assert(BuyBalls(1000).balls == kMaxBalls && BuyBalls(1000).pointsLeft == 520);

}  // namespace reward
