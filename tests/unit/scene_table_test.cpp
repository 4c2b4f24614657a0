// The scene table and the folder names against the scene ids: every id makes the scene that
// calls itself by that id, and names a folder of its own.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/scene_table.h"
#include "game/scene_base.h"
#include "game/scene.h"
#include "game/scene_ids.h"

TEST(SceneTable, EveryIdMakesTheSceneOfThatIdWithAFolderOfItsOwn) {
  std::set<std::string> folders;
  for (SceneId id = 0; id < kSceneCount; ++id) {
    SCOPED_TRACE(id);
    const auto scene = CreateScene(id);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(static_cast<CSceneBase*>(scene.get())->Id(), id);
    const std::string folder = SceneFolderName(id);
    EXPECT_FALSE(folder.empty());
    EXPECT_TRUE(folders.insert(folder).second) << folder << " names two scenes";
  }
  EXPECT_EQ(SceneFolderName(kChinaScene), std::string("china"));
  EXPECT_EQ(SceneFolderName(kSelectGameScene), std::string("selectgame"));
}

TEST(SceneTable, IdsOutsideTheTableNameNoScene) {
  for (const SceneId id : {-1, SCENE_STAY, kEndProgram, 1000}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(CreateScene(id), nullptr);
    EXPECT_EQ(SceneFolderName(id), std::string());
  }
  EXPECT_NE(SCENE_STAY, kEndProgram);
  EXPECT_GE(SCENE_STAY, kSceneCount);
  EXPECT_GE(kEndProgram, kSceneCount);
}
