#include "app/scene_table.h"

#include <array>
#include <functional>

#include "app/interim_scene.h"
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
#include "platform/platform.h"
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

constexpr SceneId kMenu = 0, kLogin = 11, kEndProgram = 20;

struct SceneEntry {
  const char* folder;
  std::function<std::unique_ptr<CGameBase>()> make;
};

// A scene still to be built: its name, and a way on that keeps the program usable (the
// login's Escape ends the program as the login itself does; the menu's leads to the login).
std::unique_ptr<CGameBase> Interim(SceneId id, const char* folder) {
  const SceneId click = id == kMenu ? kLogin : kMenu;
  const SceneId escape = id == kLogin ? kEndProgram : id == kMenu ? kLogin : kMenu;
  return std::make_unique<CInterimScene>(id, plat::FromUtf8(folder), click, escape);
}

const std::array<SceneEntry, kSceneCount>& Table() {
  static const std::array<SceneEntry, kSceneCount> table = [] {
    static const char* const kFolders[kSceneCount] = {
        "menu",  "china",   "house",   "blocks",        "orchestra",  "sea",   "piano",
        "egypt", "shop",    "safari",  "breakout",      "login",      "newprofile",
        "enterpassword",    "numbertest", "settings", "stats", "results", "selectgame"};
    std::array<SceneEntry, kSceneCount> t;
    for (int id = 0; id < kSceneCount; ++id) {
      const char* folder = kFolders[id];
      t[static_cast<size_t>(id)] = {folder, [id, folder] { return Interim(id, folder); }};
    }
    t[1].make = [] { return std::make_unique<CChina>(); };
    t[2].make = [] { return std::make_unique<CHouse>(); };
    t[3].make = [] { return std::make_unique<CBlocks>(); };
    t[4].make = [] { return std::make_unique<COrchestra>(); };
    t[5].make = [] { return std::make_unique<CSea>(); };
    t[6].make = [] { return std::make_unique<CPiano>(); };
    t[9].make = [] { return std::make_unique<CSafari>(); };
    t[10].make = [] { return std::make_unique<CBreakOut>(); };
    t[0].make = [] { return std::make_unique<CMenu>(); };
    t[11].make = [] { return std::make_unique<CLogin>(); };
    t[12].make = [] { return std::make_unique<CNewProfile>(); };
    t[13].make = [] { return std::make_unique<CEnterPassword>(); };
    t[14].make = [] { return std::make_unique<CNumberTest>(); };
    t[7].make = [] { return std::make_unique<CEgypt>(); };
    t[8].make = [] { return std::make_unique<CShop>(); };
    t[15].make = [] { return std::make_unique<CMainSettingsMenu>(); };
    t[16].make = [] { return std::make_unique<CStatScreen>(); };
    t[17].make = [] { return std::make_unique<CResultScreen>(); };
    t[18].make = [] { return std::make_unique<CSelectGame>(); };
    return t;
  }();
  return table;
}

}  // namespace

const char* SceneFolderName(SceneId id) {
  if (static_cast<unsigned>(id) >= static_cast<unsigned>(kSceneCount)) return "";
  return Table()[static_cast<size_t>(id)].folder;
}

std::unique_ptr<CGameBase> CreateScene(SceneId id) {
  if (static_cast<unsigned>(id) >= static_cast<unsigned>(kSceneCount)) return nullptr;
  return Table()[static_cast<size_t>(id)].make();
}

std::unique_ptr<CGameBase> CreateFirstScene() {
  return std::make_unique<CSplash>();
}
