// The ids that name scenes: a scene's own id, the id its Update returns to go on to another
// scene. The scenes and their ids are the rows of the scene table (media/scene_list.h); the
// two ids here name none of them. Plain integers, as Update returns them.
#pragma once

#include "media/scene_list.h"

// What Update returns to stay in the current scene.
inline constexpr SceneId SCENE_STAY = 19;
// An id that names no scene: switching to it ends the main loop and so the program.
inline constexpr SceneId kEndProgram = 20;

static_assert(!NamesScene(SCENE_STAY) && !NamesScene(kEndProgram),
              "19 and 20 are SCENE_STAY and kEndProgram, never a scene's id");
