// The real main scene and the map scene together: the self-playing driver wins levels and gets
// through the map's play button after each of them.
#include "gameplay/Autoplay.h"
#include "gameplay/GameplayFixture.h"
#include "map/MapScene.h"

namespace vx::test {
namespace {

class MapAutoplayTest : public GameplayFixture {};

TEST_F(MapAutoplayTest, DriverPlaysThroughTheMapBetweenLevels) {
  std::map<int, SceneInfo> list;
  RegisterMainScene(list);
  for (GameScene s : {GameScene::Loading, GameScene::Home, GameScene::ModeTransition, GameScene::Leaderboard,
                      GameScene::Skins, GameScene::SkinUnlock, GameScene::Levels}) {
    list[static_cast<int>(s)] = {std::string(GameSceneName(s)), [](Scene&) {}};
  }
  RegisterMapScene(list);
  engine().SetSceneList(std::move(list));
  Autoplay::Start(4);
  SceneMaster::EnterScene(GameScene::Main);
  int mapVisits = 0;
  std::string last;
  for (int i = 0; i < 60 * 300 && Autoplay::ExitCode() == Autoplay::Running; ++i) {
    Frames(1);
    const std::string now = ActiveScene();
    if (now != last && now == "Map") ++mapVisits;
    last = now;
  }
  EXPECT_EQ(Autoplay::ExitCode(), 0);
  EXPECT_EQ(mapVisits, 4);
  EXPECT_EQ(GameManager::GameData().CurrentLevel(), 5);
}

}  // namespace
}  // namespace vx::test
