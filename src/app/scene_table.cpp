/*
 * Turns a scene id into a newly built scene object. Each table entry points to an instance of one
 * template function, so nothing is constructed until CreateScene calls the entry, and the caller
 * owns the result. The splash screen has no entry and is built by a function of its own. The table
 * keeps the order of the ids, so a new id needs its entry at the matching place.
 */
#include "app/scene_table.h"

#include "games/blocks.h"
#include "games/breakout.h"
#include "games/china.h"
#include "games/egypt.h"
#include "games/house.h"
#include "games/number_test.h"
#include "games/orchestra.h"
#include "games/piano.h"
#include "games/safari.h"
#include "games/sea.h"
#include "games/shop.h"
#include "screens/enter_password.h"
#include "screens/login.h"
#include "screens/menu.h"
#include "screens/new_profile.h"
#include "screens/result_screen.h"
#include "screens/select_game.h"
#include "screens/settings.h"
#include "screens/splash.h"
#include "screens/stat_screen.h"

namespace {

// The instances share one signature, with the result converted to the base pointer, so that their
// addresses fit one array.
template <class Scene>
std::unique_ptr<CScene> Make() {
  return std::make_unique<Scene>();
}

// Indexed by SceneId.
constexpr std::unique_ptr<CScene> (*kMakers[kSceneCount])() = {
    Make<CMenu>,              // kMenuScene
    Make<CChina>,             // kChinaScene
    Make<CHouse>,             // kHouseScene
    Make<CBlocks>,            // kBlocksScene
    Make<COrchestra>,         // kOrchestraScene
    Make<CSea>,               // kSeaScene
    Make<CPiano>,             // kPianoScene
    Make<CEgypt>,             // kEgyptScene
    Make<CShop>,              // kShopScene
    Make<CSafari>,            // kSafariScene
    Make<CBreakOut>,          // kBreakOutScene
    Make<CLogin>,             // kLoginScene
    Make<CNewProfile>,        // kNewProfileScene
    Make<CEnterPassword>,     // kPasswordScene
    Make<CNumberTest>,        // kNumberTestScene
    Make<CMainSettingsMenu>,  // kSettingsScene
    Make<CStatScreen>,        // kStatScene
    Make<CResultScreen>,      // kResultScene
    Make<CSelectGame>,        // kSelectGameScene
};

}  // namespace

// The id is checked before it indexes the table, so a foreign value never reaches kMakers.
std::unique_ptr<CScene> CreateScene(SceneId id) {
  return NamesScene(id) ? kMakers[id]() : nullptr;
}

std::unique_ptr<CScene> CreateFirstScene() { return std::make_unique<CSplash>(); }
