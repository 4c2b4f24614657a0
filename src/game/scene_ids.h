// The ids that name scenes, in one place: a scene's own id, the id its Update returns to go on
// to another scene, and the index of the frame's scene table and of the folder names. Plain
// integers, as Update returns them.
#pragma once

using SceneId = int;

// The main menu and the nine memory games (a game's id is also its index in the statistics).
inline constexpr SceneId kMenuScene = 0;
inline constexpr SceneId kChinaScene = 1;
inline constexpr SceneId kHouseScene = 2;
inline constexpr SceneId kBlocksScene = 3;
inline constexpr SceneId kOrchestraScene = 4;
inline constexpr SceneId kSeaScene = 5;
inline constexpr SceneId kPianoScene = 6;
inline constexpr SceneId kEgyptScene = 7;
inline constexpr SceneId kShopScene = 8;
inline constexpr SceneId kSafariScene = 9;
// The brick game, started from the results screen with balls bought by the points earned.
inline constexpr SceneId kBreakOutScene = 10;
// The screens, and the number test.
inline constexpr SceneId kLoginScene = 11;
inline constexpr SceneId kNewProfileScene = 12;
inline constexpr SceneId kPasswordScene = 13;
inline constexpr SceneId kNumberTestScene = 14;
inline constexpr SceneId kSettingsScene = 15;
inline constexpr SceneId kStatScene = 16;
inline constexpr SceneId kResultScene = 17;
inline constexpr SceneId kSelectGameScene = 18;

inline constexpr int kSceneCount = 19;  // ids 0 .. 18 name scenes
// Whether `id` names a scene (0 to 18).
constexpr bool NamesScene(SceneId id) { return id >= 0 && id < kSceneCount; }
// What Update returns to stay in the current scene.
inline constexpr SceneId SCENE_STAY = 19;
// An id that names no scene: switching to it ends the main loop and so the program.
inline constexpr SceneId kEndProgram = 20;
// The splash's own id. The entry makes the first scene directly: no id leads to it, and it
// names no scene of the table (switching to it ends the program as kEndProgram does).
inline constexpr SceneId kSplashScene = 21;
