// Which class each SceneId names, from the rows of the scene table (media/scene_list.h).
#pragma once

#include <memory>

#include "game/scene.h"

// A new scene for an id of the table; null for any other id.
std::unique_ptr<CScene> CreateScene(SceneId id);
// The first scene of the run, which the entry constructs directly.
std::unique_ptr<CScene> CreateFirstScene();
