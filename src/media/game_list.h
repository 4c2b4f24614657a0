// The games of the programme. A game's number is its SceneId: the nine trained games are 1 to 9,
// in the menu's order (china, house, blocks, orchestra, sea, piano, egypt, shop, safari); the
// brick game (10) is the day's reward and is not trained. The tables kept per game (the
// profile's day counters, levels and directions, the statistics, the game switches, the menu's
// pictures) are indexed by that number and have a slot 0 of their own, the program's.
#pragma once

namespace games {

inline constexpr int kFirst = 1;   // the first trained game
inline constexpr int kCount = 9;   // the trained games
inline constexpr int kLast = kFirst + kCount - 1;
inline constexpr int kSlots = kLast + 1;  // the length of a table kept per game: 0 to 9

// Whether `id` is one of the trained games.
constexpr bool IsTrained(int id) { return id >= kFirst && id <= kLast; }

}  // namespace games
