#include "game/scene.h"

namespace {

// Indexed by SceneId.
constexpr const char* kFolders[kSceneCount] = {
    "menu",           // kMenuScene
    "china",          // kChinaScene
    "house",          // kHouseScene
    "blocks",         // kBlocksScene
    "orchestra",      // kOrchestraScene
    "sea",            // kSeaScene
    "piano",          // kPianoScene
    "egypt",          // kEgyptScene
    "shop",           // kShopScene
    "safari",         // kSafariScene
    "breakout",       // kBreakOutScene
    "login",          // kLoginScene
    "newprofile",     // kNewProfileScene
    "enterpassword",  // kPasswordScene
    "numbertest",     // kNumberTestScene
    "settings",       // kSettingsScene
    "stats",          // kStatScene
    "results",        // kResultScene
    "selectgame",     // kSelectGameScene
};

}  // namespace

const char* SceneFolderName(SceneId id) {
  return NamesScene(id) ? kFolders[id] : "";
}
