/*
 * Makes scene objects by id: the QM_SCENES rows expand at compile time into pairs of an id and a
 * pointer to a Make instantiation, and the two lookup functions call that pointer and hand the new
 * scene to the caller.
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

template <class Scene>
std::unique_ptr<CScene> Make() {
  return std::make_unique<Scene>();
}

using Maker = std::unique_ptr<CScene> (*)();

// The class of each row of the scene table, in its order.
struct Row {
  SceneId id;
  Maker make;
};
constexpr Row kMakers[] = {
#define QM_FIRST_MAKER(cls, ...) {kNoSceneId, Make<cls>},
#define QM_SCENE_MAKER(name, id, cls, ...) {id, Make<cls>},
    QM_SCENES(QM_FIRST_MAKER, QM_SCENE_MAKER)
#undef QM_FIRST_MAKER
#undef QM_SCENE_MAKER
};
static_assert(std::size(kMakers) == std::size(kScenes));

}  // namespace

std::unique_ptr<CScene> CreateScene(SceneId id) {
  // The first row is stored under kNoSceneId, so without this test the loop could match that id
  // and build the first scene instead of returning null.
  if (!NamesScene(id)) return nullptr;
  for (const Row& row : kMakers)
    if (row.id == id) return row.make();
  return nullptr;
}

std::unique_ptr<CScene> CreateFirstScene() { return kMakers[0].make(); }
