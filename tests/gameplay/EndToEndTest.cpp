// A level as a player meets it: the full intro, painting by taps, the verdict, the coins of
// the level-complete screen and the world map, with nothing unexpected in the log.
#include "GameplayFixture.h"

#include "map/MapController.h"

namespace vx::test {
namespace {

class EndToEndTest : public GameplayFixture {};

TEST_F(EndToEndTest, AWonLevelGoesThroughTheLevelCompleteScreenToTheMap) {
  RemoteConfig::Update([&](RemoteSnapshot& v) { v.CoinLevelComplete = 25; });
  EnterMain();
  ASSERT_EQ(ActiveScene(), "Main");
  ASSERT_NE(Controller(), nullptr);
  const int country = Controller()->currentCountry;
  EXPECT_EQ(GameManager::GameState(), GameState::Playing);
  EXPECT_GT(PaintFlag(), 0);
  EXPECT_EQ(GameManager::GameData().CurrentLevel(), 2);
  EXPECT_EQ(GameManager::GameState(), GameState::Finished);
  Advance(Verdict + 0.05);
  EXPECT_TRUE(Controller()->isWon());
  EXPECT_TRUE(Continue());
  RunUntilSceneLeaves();
  EXPECT_EQ(ActiveScene(), "Map");
  EXPECT_EQ(GameManager::GameState(), GameState::Home);
  EXPECT_EQ(MapController::CurrentCountry(), country);
  EXPECT_EQ(GameManager::GameData().Coins, 25);
  EXPECT_TRUE(log_.Contains("Level start: Level_1 at General"));
  EXPECT_TRUE(log_.Contains("Level complete: Level_1 at General"));
  ExpectNoUnexpectedWarnings();
}

}  // namespace
}  // namespace vx::test
