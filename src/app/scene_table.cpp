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

struct SceneEntry {
  const char* folder;
  std::unique_ptr<CGameBase> (*make)();
};

template <class Scene>
std::unique_ptr<CGameBase> Make() {
  return std::make_unique<Scene>();
}

// Indexed by SceneId.
constexpr SceneEntry kScenes[kSceneCount] = {
    {"menu", Make<CMenu>},
    {"china", Make<CChina>},
    {"house", Make<CHouse>},
    {"blocks", Make<CBlocks>},
    {"orchestra", Make<COrchestra>},
    {"sea", Make<CSea>},
    {"piano", Make<CPiano>},
    {"egypt", Make<CEgypt>},
    {"shop", Make<CShop>},
    {"safari", Make<CSafari>},
    {"breakout", Make<CBreakOut>},
    {"login", Make<CLogin>},
    {"newprofile", Make<CNewProfile>},
    {"enterpassword", Make<CEnterPassword>},
    {"numbertest", Make<CNumberTest>},
    {"settings", Make<CMainSettingsMenu>},
    {"stats", Make<CStatScreen>},
    {"results", Make<CResultScreen>},
    {"selectgame", Make<CSelectGame>},
};

bool InTable(SceneId id) { return static_cast<unsigned>(id) < static_cast<unsigned>(kSceneCount); }

}  // namespace

const char* SceneFolderName(SceneId id) { return InTable(id) ? kScenes[id].folder : ""; }

std::unique_ptr<CGameBase> CreateScene(SceneId id) {
  return InTable(id) ? kScenes[id].make() : nullptr;
}

std::unique_ptr<CGameBase> CreateFirstScene() { return std::make_unique<CSplash>(); }
