// The ids that name scenes: a scene's own id, the id its Update returns to go on to another
// scene. The scenes and their ids are the rows of the scene table (media/scene_list.h); the
// three ids here name none of them. Plain integers, as Update returns them.
#pragma once

#include "media/scene_list.h"

// What Update returns to stay in the current scene.
inline constexpr SceneId SCENE_STAY = 19;
// An id that names no scene: switching to it ends the main loop and so the program.
inline constexpr SceneId kEndProgram = 20;
// The splash's own id. The entry makes the first scene directly: no id leads to it, and it
// names no scene of the table (switching to it ends the program as kEndProgram does).
inline constexpr SceneId kSplashScene = 21;

static_assert(!NamesScene(SCENE_STAY) && !NamesScene(kEndProgram) && !NamesScene(kSplashScene),
              "19, 20 and 21 are SCENE_STAY, kEndProgram and the splash's own id, never the id "
              "of a scene of the table");
