// No level may block a player: every main level and every pack level, loaded directly into a
// fresh main scene, is won through taps of the input layer.
#include "GameplayFixture.h"

namespace vx::test {
namespace {

class AllLevelsTest : public GameplayFixture {
 protected:
  /// Plays the level set up in a fresh main scene; the failure message names it.
  void WinCurrentLevel(const std::string& what, int expectLevel, int expectPack) {
    EnterMain();
    GameController* c = Controller();
    ASSERT_TRUE(c && c->levelData && c->ActiveFlag) << what << " did not set up";
    const std::string name = c->levelData->assetName;
    PaintFlag();
    EXPECT_EQ(GameManager::GameData().CurrentLevel(), expectLevel) << what << " " << name << " not won";
    if (expectPack > 0) {
      EXPECT_EQ(LevelService::Instance()->packLevel(), expectPack) << what << " " << name;
    }
    Advance(FlagController::JudgeDelay + FlagController::OutlineFadeDelay + FlagController::OutlineFadeSeconds + 0.05);
    EXPECT_TRUE(c->isWon()) << what << " " << name << " not judged a win";
  }
};

TEST_F(AllLevelsTest, EveryMainLevelIsWonByTaps) {
  const int total = static_cast<int>(LevelService::Instance()->GetLevelList()->list.size());
  ASSERT_EQ(total, 205);
  for (int level = 1; level <= total; ++level) {
    SetLevel(level);
    WinCurrentLevel("main level " + std::to_string(level), level + 1, 0);
    if (HasFailure()) return;
  }
  ExpectNoUnexpectedWarnings();
}

TEST_F(AllLevelsTest, EveryPackLevelIsWonByTaps) {
  SetLevel(30);
  int played = 0;
  for (const auto& pack : FlagPack::LoadAll()) {
    LevelService::Instance()->SetFlagPack(pack);
    const int size = static_cast<int>(pack->levels.list.size());
    for (int level = 1; level <= size; ++level) {
      LevelService::Instance()->SetFlagPack(pack);
      LevelService::Instance()->SetPackLevel(level);
      WinCurrentLevel(pack->id + " level " + std::to_string(level), 30, level + 1);
      if (HasFailure()) return;
      ++played;
    }
  }
  EXPECT_EQ(played, 63);  // 50 states and 13 provinces and territories
  ExpectNoUnexpectedWarnings();
}

}  // namespace
}  // namespace vx::test
