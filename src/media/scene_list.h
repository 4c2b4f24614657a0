// The scenes of the program, one row each: the one table of what the program and its data
// build know about a scene. The ids (kMenuScene, ...), the folder names, which class the frame
// makes for an id (app/scene_table.cpp), the games the profile keeps (media/game_list.h), the
// borders and the intro music the asset table names, the menu's grid, and the data generator's
// list of scenes (assets/tools/scenes.py reads this file) all come from QM_SCENES.
//
// A row: SCENE(name, id, class, folder, kind, intro music, border, menu place)
//   name, id     the scene's SceneId, what Update returns to go to it (0 to 18 are fixed: the
//                profile files keep games by id; 19, 20 and 21 are SCENE_STAY,
//                kEndProgram and the splash's own id; a new scene takes 22 and up)
//   class        the class the frame makes for the id
//   folder       the scene's name in data paths: gfx/<folder>/, speech/<lang>/<folder>/,
//                sfx/intro/<folder>.mp3, and assets/<folder>/ for a game's data sources
//   kind         kScreen: a screen of the shell; kTrainedGame: a memory game of the
//                programme (the menu offers it, the profile and the statistics keep its
//                progress by its id); kRewardGame: the day's reward; kTest: the number test.
//                A game of any kind has a folder of its own sounds and speech.
//   intro music  kIntroMusic: sfx/intro/<folder>.mp3 is made and played when the scene starts
//   border       kChromeBorder: played in the common frame, whose border
//                gfx/interface/border<id>.png the chrome's generator draws; kOwnBorder: the
//                same, with a border the game's own data module draws; kNoBorder: no frame
//   menu place   where a trained game stands in the menu's 3 x 3 grid (0 top left, row by
//                row), and in the game selection and the statistics overview
// The first row, FIRST(class, folder, intro music, border), is the scene the run starts with,
// which no id names: the entry makes it.
//
// The rows go by id. The checks below keep the table whole: a row that breaks one stops the
// build with the rule it breaks; a kind outside these is a compile error here and a stop in
// the data build.
#pragma once

#include <array>
#include <cstddef>
#include <iterator>

// clang-format off
#define QM_SCENES(FIRST, SCENE)                                                                 \
  /*    class                  folder           intro music    border */                          \
  FIRST(CSplash,               "splash",        kIntroMusic,   kNoBorder)                         \
  /*    name               id  class                  folder           kind          intro music    border         menu place */ \
  SCENE(kMenuScene,         0, CMenu,                 "menu",          kScreen,      kIntroMusic,   kNoBorder,     kNoMenuPlace) \
  SCENE(kChinaScene,        1, CChina,                "china",         kTrainedGame, kIntroMusic,   kChromeBorder, 0)            \
  SCENE(kHouseScene,        2, CHouse,                "house",         kTrainedGame, kIntroMusic,   kChromeBorder, 1)            \
  SCENE(kBlocksScene,       3, CBlocks,               "blocks",        kTrainedGame, kIntroMusic,   kChromeBorder, 2)            \
  SCENE(kOrchestraScene,    4, COrchestra,            "orchestra",     kTrainedGame, kIntroMusic,   kChromeBorder, 3)            \
  SCENE(kSeaScene,          5, CSea,                  "sea",           kTrainedGame, kIntroMusic,   kChromeBorder, 4)            \
  SCENE(kPianoScene,        6, CPiano,                "piano",         kTrainedGame, kIntroMusic,   kChromeBorder, 5)            \
  SCENE(kEgyptScene,        7, CEgypt,                "egypt",         kTrainedGame, kIntroMusic,   kChromeBorder, 6)            \
  SCENE(kShopScene,         8, CShop,                 "shop",          kTrainedGame, kIntroMusic,   kChromeBorder, 7)            \
  SCENE(kSafariScene,       9, CSafari,               "safari",        kTrainedGame, kIntroMusic,   kOwnBorder,    8)            \
  SCENE(kBreakOutScene,    10, CBreakOut,             "breakout",      kRewardGame,  kIntroMusic,   kNoBorder,     kNoMenuPlace) \
  SCENE(kLoginScene,       11, CLogin,                "login",         kScreen,      kNoIntroMusic, kNoBorder,     kNoMenuPlace) \
  SCENE(kNewProfileScene,  12, CNewProfile,           "newprofile",    kScreen,      kNoIntroMusic, kNoBorder,     kNoMenuPlace) \
  SCENE(kPasswordScene,    13, CEnterPassword,        "enterpassword", kScreen,      kNoIntroMusic, kNoBorder,     kNoMenuPlace) \
  SCENE(kNumberTestScene,  14, CNumberTest,           "numbertest",    kTest,        kNoIntroMusic, kChromeBorder, kNoMenuPlace) \
  SCENE(kSettingsScene,    15, CMainSettingsMenu,     "settings",      kScreen,      kNoIntroMusic, kNoBorder,     kNoMenuPlace) \
  SCENE(kStatScene,        16, CStatScreen,           "stats",         kScreen,      kNoIntroMusic, kNoBorder,     kNoMenuPlace) \
  SCENE(kResultScene,      17, CResultScreen,         "results",       kScreen,      kNoIntroMusic, kNoBorder,     kNoMenuPlace) \
  SCENE(kSelectGameScene,  18, CSelectGame,           "selectgame",    kScreen,      kNoIntroMusic, kNoBorder,     kNoMenuPlace)
// clang-format on

// The id of a scene, as Update returns it.
using SceneId = int;

enum class SceneKind { kFirstScene, kScreen, kTrainedGame, kRewardGame, kTest };
enum class IntroMusic { kNoIntroMusic, kIntroMusic };
enum class SceneBorder { kNoBorder, kChromeBorder, kOwnBorder };
inline constexpr int kNoMenuPlace = -1;
inline constexpr SceneId kNoSceneId = -1;  // the first scene's: no id names it

#define QM_SCENE_NAME(name, id, ...) inline constexpr SceneId name = id;
#define QM_FIRST_SCENE_NAME(...)
QM_SCENES(QM_FIRST_SCENE_NAME, QM_SCENE_NAME)
#undef QM_FIRST_SCENE_NAME
#undef QM_SCENE_NAME

// A row of the table.
struct SceneFacts {
  SceneId id;
  const char* folder;
  SceneKind kind;
  IntroMusic introMusic;
  SceneBorder border;
  int menuPlace;

  // A game of any kind, with a folder of its own sounds and speech.
  constexpr bool IsGame() const {
    return kind == SceneKind::kTrainedGame || kind == SceneKind::kRewardGame ||
           kind == SceneKind::kTest;
  }
  // Played in the common frame of the games.
  constexpr bool Framed() const { return border != SceneBorder::kNoBorder; }
  constexpr bool HasIntroMusic() const { return introMusic == IntroMusic::kIntroMusic; }
};

// The rows, the first scene first, then by id.
// clang-format off
inline constexpr SceneFacts kScenes[] = {
#define QM_FIRST_SCENE_FACTS(cls, folder, music, border) \
  {kNoSceneId, folder, SceneKind::kFirstScene, IntroMusic::music, SceneBorder::border, kNoMenuPlace},
#define QM_SCENE_FACTS(name, id, cls, folder, kind, music, border, place) \
  {id, folder, SceneKind::kind, IntroMusic::music, SceneBorder::border, place},
    QM_SCENES(QM_FIRST_SCENE_FACTS, QM_SCENE_FACTS)
#undef QM_FIRST_SCENE_FACTS
#undef QM_SCENE_FACTS
};
// clang-format on

// The length of a table kept per scene id: one past the highest id (ids without a row name
// no scene).
inline constexpr int kSceneSlots = kScenes[std::size(kScenes) - 1].id + 1;

// The row of the scene `id`; null where no scene has that id.
constexpr const SceneFacts* FindScene(SceneId id) {
  if (id < 0) return nullptr;
  for (const SceneFacts& scene : kScenes)
    if (scene.id == id) return &scene;
  return nullptr;
}
// The row of the scene the run starts with.
constexpr const SceneFacts& FirstScene() { return kScenes[0]; }

// Whether `id` names a scene of the table.
constexpr bool NamesScene(SceneId id) { return FindScene(id) != nullptr; }
// Whether `id` names a game of any kind.
constexpr bool NamesGame(SceneId id) { return NamesScene(id) && FindScene(id)->IsGame(); }
// The folder name of a scene (its name in data paths); empty for an id that names none.
constexpr const char* SceneFolderName(SceneId id) {
  return NamesScene(id) ? FindScene(id)->folder : "";
}

// The number of scenes for which `is` holds, and their ids in the table's order.
using SceneTest = bool (SceneFacts::*)() const;
constexpr int CountScenes(SceneTest is) {
  int n = 0;
  for (const SceneFacts& scene : kScenes) n += (scene.*is)() ? 1 : 0;
  return n;
}
template <int N>
constexpr std::array<SceneId, N> ScenesWhere(SceneTest is) {
  std::array<SceneId, N> ids{};
  std::size_t at = 0;
  for (const SceneFacts& scene : kScenes)
    if ((scene.*is)() && at < ids.size()) ids[at++] = scene.id;
  return ids;
}

// ---- the rules of the table ---------------------------------------------------------------
namespace scene_rules {

constexpr bool FirstRowOnly() {
  for (std::size_t i = 0; i < std::size(kScenes); ++i)
    if ((kScenes[i].kind == SceneKind::kFirstScene) != (i == 0)) return false;
  return true;
}

constexpr bool IdsAscendFromZero() {
  if (kScenes[1].id != 0) return false;
  for (std::size_t i = 2; i < std::size(kScenes); ++i)
    if (kScenes[i].id <= kScenes[i - 1].id) return false;
  return true;
}

constexpr bool SameText(const char* a, const char* b) {
  while (*a && *a == *b) ++a, ++b;
  return *a == *b;
}

constexpr bool FoldersArePathNames() {
  for (std::size_t i = 0; i < std::size(kScenes); ++i) {
    const char* f = kScenes[i].folder;
    if (!*f) return false;
    for (const char* c = f; *c; ++c)
      if (!((*c >= 'a' && *c <= 'z') || (*c >= '0' && *c <= '9'))) return false;
    for (std::size_t j = 0; j < i; ++j)
      if (SameText(f, kScenes[j].folder)) return false;
  }
  return true;
}

constexpr int CountOf(SceneKind kind) {
  int n = 0;
  for (const SceneFacts& scene : kScenes) n += scene.kind == kind ? 1 : 0;
  return n;
}

constexpr bool TrainedGamesFollowOneAnother() {
  int first = -1, last = -1;
  for (const SceneFacts& scene : kScenes) {
    if (scene.kind != SceneKind::kTrainedGame) continue;
    if (first < 0) first = scene.id;
    if (last >= 0 && scene.id != last + 1) return false;
    last = scene.id;
  }
  return first >= 1;  // slot 0 of the tables kept per game is the programme's own
}

constexpr bool MenuPlacesAreTheTrainedGames() {
  const int count = CountOf(SceneKind::kTrainedGame);
  for (const SceneFacts& scene : kScenes) {
    if (scene.kind != SceneKind::kTrainedGame) {
      if (scene.menuPlace != kNoMenuPlace) return false;
      continue;
    }
    if (scene.menuPlace < 0 || scene.menuPlace >= count) return false;
    for (const SceneFacts& other : kScenes)
      if (&other != &scene && other.menuPlace == scene.menuPlace) return false;
  }
  return true;
}

constexpr bool TrainedGamesAreFramed() {
  for (const SceneFacts& scene : kScenes)
    if (scene.kind == SceneKind::kTrainedGame && !scene.Framed()) return false;
  return true;
}

constexpr bool OnlyGamesAreFramed() {
  for (const SceneFacts& scene : kScenes)
    if (scene.Framed() && !scene.IsGame()) return false;
  return true;
}

static_assert(FirstRowOnly(), "the first scene is the table's first row, and its only FIRST");
static_assert(IdsAscendFromZero(), "the scenes' ids go up from 0, row by row, each once");
static_assert(FoldersArePathNames(), "every scene has a folder of its own: a-z and 0-9");
static_assert(CountOf(SceneKind::kTrainedGame) >= 1 && TrainedGamesFollowOneAnother(),
              "the trained games have ids one after another from 1 up: the profile and the "
              "statistics keep them by id");
static_assert(CountOf(SceneKind::kTrainedGame) <= 9, "the menu's grid has nine places");
static_assert(MenuPlacesAreTheTrainedGames(),
              "each trained game has a menu place of its own, 0 to the count less one; no other "
              "scene has one");
static_assert(TrainedGamesAreFramed(), "a trained game is played in the common frame");
static_assert(OnlyGamesAreFramed(), "only a game is played in the common frame");

}  // namespace scene_rules
