// The trained games of the programme, from the scene table (media/scene_list.h): a game's
// number is its SceneId, the nine trained games are 1 to 9 (china, house, blocks, orchestra,
// sea, piano, egypt, shop, safari); the brick game (10) is the day's reward and is not
// trained. The tables kept per game (the profile's day counters, levels and directions, the
// statistics, the game switches, the menu's pictures) are indexed by that number and have a
// slot 0 of their own, the program's. The files that keep them have layouts of their own
// (profile/file_layouts.h), tied to this list by checks.
#pragma once

#include "media/scene_list.h"

namespace games {

inline constexpr int kFirst = [] {  // the first trained game
  for (const SceneFacts& scene : kScenes)
    if (scene.kind == SceneKind::kTrainedGame) return scene.id;
  return 0;
}();
inline constexpr int kCount = scene_rules::CountOf(SceneKind::kTrainedGame);  // the trained games
inline constexpr int kLast = kFirst + kCount - 1;
inline constexpr int kSlots = kLast + 1;  // the length of a table kept per game: 0 to 9

// Whether `id` is one of the trained games.
constexpr bool IsTrained(int id) { return id >= kFirst && id <= kLast; }

// The menu's grid (and the game selection's, and the statistics overview's): three columns,
// the trained games at their menu places, row by row.
inline constexpr int kGridColumns = 3;
// Where the trained game g stands in the grid, 0 to kCount - 1.
constexpr int MenuPlace(int g) { return IsTrained(g) ? FindScene(g)->menuPlace : kNoMenuPlace; }
// The trained game at a place of the grid, 0 to kCount - 1.
constexpr int AtMenuPlace(int place) {
  for (int g = kFirst; g <= kLast; ++g)
    if (MenuPlace(g) == place) return g;
  return 0;
}

}  // namespace games
