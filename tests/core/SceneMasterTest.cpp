#include "core/LevelCompleteState.h"
#include "core/RandomUtils.h"
#include "core/SceneMaster.h"
#include "platform/storage/Prefs.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

class SceneMasterTest : public test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    std::map<int, SceneInfo> list;
    for (GameScene s : {GameScene::Loading, GameScene::Home, GameScene::Main, GameScene::Map, GameScene::Skins}) {
      list[static_cast<int>(s)] = {std::string(GameSceneName(s)), [](Scene&) {}};
    }
    engine().SetSceneList(list);
    engine().LoadScene(0);
    engine().ProcessSceneRequests();
  }
};

TEST_F(SceneMasterTest, EnterSceneLogsStoresPreviousAndLoadsAtFrameEnd) {
  SceneMaster::EnterScene(GameScene::Main);
  EXPECT_TRUE(SceneMaster::LevelLoading());
  EXPECT_TRUE(SceneMaster::CompareScene(GameScene::Loading));
  Frames(1);
  EXPECT_FALSE(SceneMaster::LevelLoading());
  EXPECT_TRUE(SceneMaster::CompareScene(GameScene::Main));

  GameContext::Current().levelComplete.CanShowProgressBar = true;
  SceneMaster::EnterScene(GameScene::Home);
  EXPECT_TRUE(log_.Contains("Enter scene: Home"));
  EXPECT_FALSE(GameContext::Current().levelComplete.CanShowProgressBar);
  EXPECT_EQ(SceneMaster::PreviousSceneIndex(), 2);
  Frames(1);
  SceneMaster::PreviousScene();
  Frames(1);
  EXPECT_TRUE(SceneMaster::CompareScene(GameScene::Main));
}

TEST_F(SceneMasterTest, ParamsSurviveASceneChange) {
  SceneMaster::EnterScene(GameScene::Skins);
  SceneMaster::SetSceneParams({"3", "map"});
  Frames(1);
  EXPECT_EQ(SceneMaster::Params(), (std::vector<std::string>{"3", "map"}));
  SceneMaster::ResetParams();
  EXPECT_TRUE(SceneMaster::Params().empty());
}

TEST_F(SceneMasterTest, ReloadKeepsPreviousSceneAndDoesNotLog) {
  SceneMaster::EnterScene(GameScene::Main);
  Frames(1);
  log_.Clear();
  SceneMaster::ReloadScene();
  Frames(1);
  EXPECT_FALSE(log_.Contains("Enter scene"));
  EXPECT_EQ(SceneMaster::PreviousSceneIndex(), 0);
  EXPECT_TRUE(SceneMaster::CompareScene(GameScene::Main));
}

TEST_F(SceneMasterTest, AdditiveLoadsAndExclusiveSet) {
  SceneMaster::AddScene(GameScene::Map);
  Frames(1);
  EXPECT_EQ(engine().LoadedScenes().size(), 2u);
  SceneMaster::AddScene(GameScene::Map);  // already loaded: nothing
  Frames(1);
  EXPECT_EQ(engine().LoadedScenes().size(), 2u);
  SceneMaster::LoadScenesAdditivelyExclusive(GameScene::Loading, {GameScene::Home, GameScene::Skins});
  Frames(1);
  std::vector<int> indices;
  for (Scene* s : engine().LoadedScenes()) indices.push_back(s->buildIndex());
  EXPECT_EQ(indices, (std::vector<int>{0, 1, 7}));
}

TEST_F(SceneMasterTest, RandomSeedIsDrawnOnceAndKept) {
  EXPECT_FALSE(Prefs::HasKey("RandomSeed"));
  const int seed = RandomUtils::RandomSeed();
  EXPECT_GE(seed, 0);
  EXPECT_LE(seed, 99999);
  EXPECT_EQ(RandomUtils::RandomSeed(), seed);
  Prefs::Close();
  Prefs::Open(dataFolder() / "prefs.json");
  EXPECT_EQ(RandomUtils::RandomSeed(), seed);
}

}  // namespace
}  // namespace vx
