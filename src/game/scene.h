// What the frame and the scenes share about scenes: the ids that name them (game/scene_ids.h)
// and each scene's folder name, under which its speech and data lie. The frame's table of
// which class each id makes is src/app/scene_table.h; the interface a scene implements is
// CGameBase (game/game_base.h).
#pragma once

#include "game/scene_ids.h"

// The folder name of a scene (its name in speech and data paths); empty outside 0 to 18.
const char* SceneFolderName(SceneId id);
