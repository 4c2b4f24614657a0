// The scene table: which class each SceneId names, and its folder name in data paths.
#pragma once

#include <memory>

#include "game/game_base.h"

// The folder name of a scene (its name in speech and data paths); empty outside 0 to 18.
const char* SceneFolderName(SceneId id);
// A new scene for an id of the table; null for any other id.
std::unique_ptr<CGameBase> CreateScene(SceneId id);
// The first scene of the run, which the entry constructs directly.
std::unique_ptr<CGameBase> CreateFirstScene();
