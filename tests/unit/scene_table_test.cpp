// The scene table (media/scene_list.h) against what is made of it: every id makes the scene
// that calls itself by that id, with a folder of its own; the ids the profile files keep stay
// where they are; the first row makes the first scene; the games, the menu's grid and the
// borders are the table's; and a game that the table does not know as one says so instead of
// playing without its sounds. The figures that grow with the table are taken from it, so a
// new row needs no change here.
#include "app/scene_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>

#include "game/game_base.h"
#include "game/scene.h"
#include "game/scene_base.h"
#include "game/scene_ids.h"
#include "media/asset_table.h"
#include "media/game_list.h"
#include "screens/splash.h"

TEST(SceneTable, EveryIdMakesTheSceneOfThatIdWithAFolderOfItsOwn) {
  std::set<std::string> folders;
  for (const SceneFacts& facts : kScenes) {
    if (facts.id == kNoSceneId) continue;
    SCOPED_TRACE(facts.id);
    ASSERT_TRUE(NamesScene(facts.id));
    const auto scene = CreateScene(facts.id);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(static_cast<CSceneBase*>(scene.get())->Id(), facts.id);
    const std::string folder = SceneFolderName(facts.id);
    EXPECT_EQ(folder, facts.folder);
    EXPECT_TRUE(folders.insert(folder).second) << folder << " names two scenes";
    // A table kept per scene id has a slot for every id.
    EXPECT_LT(facts.id, kSceneSlots);
  }
  EXPECT_TRUE(NamesScene(kSceneSlots - 1));  // one past the highest id, no more
}

// The ids 0 to 18 are fixed (the profile files keep games by id): they never move.
TEST(SceneTable, TheIdsTheFilesKeepStayWhereTheyAre) {
  const char* const fixed[] = {"menu",     "china", "house",      "blocks",        "orchestra",
                               "sea",      "piano", "egypt",      "shop",          "safari",
                               "breakout", "login", "newprofile", "enterpassword", "numbertest",
                               "settings", "stats", "results",    "selectgame"};
  for (SceneId id = 0; id < static_cast<SceneId>(std::size(fixed)); ++id) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(NamesScene(id));
    EXPECT_EQ(std::string(SceneFolderName(id)), fixed[id]);
  }
  EXPECT_EQ(kChinaScene, 1);
  EXPECT_EQ(kNumberTestScene, 14);
  EXPECT_EQ(kSelectGameScene, 18);
}

TEST(SceneTable, TheFirstRowMakesTheFirstScene) {
  const auto first = CreateFirstScene();
  ASSERT_NE(first, nullptr);
  EXPECT_NE(dynamic_cast<CSplash*>(first.get()), nullptr);
  EXPECT_EQ(std::string(FirstScene().folder), "splash");
  EXPECT_FALSE(NamesScene(FirstScene().id));  // no id names it
}

TEST(SceneTable, IdsOutsideTheTableNameNoScene) {
  for (const SceneId id : {-1, SCENE_STAY, kEndProgram, kSplashScene, kSceneSlots, 1000}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(NamesScene(id));
    EXPECT_EQ(CreateScene(id), nullptr);
    EXPECT_EQ(SceneFolderName(id), std::string());
  }
  EXPECT_NE(SCENE_STAY, kEndProgram);
}

// What the rest of the program takes from the table, as the Parts fix it.
TEST(SceneTable, TheGamesTheGridAndTheBordersAreTheTables) {
  EXPECT_EQ(games::kFirst, kChinaScene);
  EXPECT_EQ(games::kLast, kSafariScene);
  EXPECT_EQ(games::kSlots, 10);
  for (int g = games::kFirst; g <= games::kLast; ++g) {
    EXPECT_TRUE(NamesGame(g));
    EXPECT_EQ(games::MenuPlace(g), g - 1) << g;
    EXPECT_EQ(games::AtMenuPlace(g - 1), g) << g;
  }
  EXPECT_FALSE(games::IsTrained(kBreakOutScene));
  EXPECT_TRUE(NamesGame(kBreakOutScene));
  EXPECT_TRUE(NamesGame(kNumberTestScene));
  EXPECT_FALSE(NamesGame(kMenuScene));
  // The asset table names a border for every framed row and for no other.
  std::set<int> framed;
  for (const SceneFacts& facts : kScenes)
    if (facts.Framed()) framed.insert(facts.id);
  const std::set<int> borders(assets::chrome::kBorderScenes.begin(),
                              assets::chrome::kBorderScenes.end());
  EXPECT_EQ(borders, framed);
  EXPECT_EQ(borders.size(), assets::chrome::kBorderScenes.size());
  // Of the scenes the files keep, the nine trained games and the number test are framed.
  std::set<int> framedOfTheFixed;
  for (const int id : framed)
    if (id <= kSelectGameScene) framedOfTheFixed.insert(id);
  EXPECT_EQ(framedOfTheFixed, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 14}));
}

namespace {

// A game whose id no game row of the table has.
class UnknownGame : public CGameBase {
 public:
  explicit UnknownGame(SceneId id) : CGameBase(id) {}
  void Load() override {}
  void Draw() override {}
};

}  // namespace

TEST(SceneTable, AGameTheTableDoesNotKnowSaysSo) {
  // The id the next new scene would take: past the table's last row and the reserved ids.
  const SceneId nextId = std::max(kSceneSlots, kSplashScene + 1);
  for (const SceneId id : {nextId, kSettingsScene}) {
    SCOPED_TRACE(id);
    testing::internal::CaptureStderr();
    const UnknownGame game(id);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("scene " + std::to_string(id) + " is no game of the scene table"),
              std::string::npos)
        << err;
  }
  testing::internal::CaptureStderr();
  const UnknownGame lamps(kChinaScene);
  EXPECT_EQ(testing::internal::GetCapturedStderr().find("scene table"), std::string::npos);
}
