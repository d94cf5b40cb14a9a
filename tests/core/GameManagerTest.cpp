#include "core/DataManager.h"
#include "core/GameManager.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

using GameManagerTest = test::GameFixture;

// A phone may end a game in the background without another word: going there writes what
// changed since the last save; coming back writes nothing.
TEST_F(GameManagerTest, GoingToTheBackgroundWritesTheRecord) {
  GameManager::Instance();
  GameManager::GameData().Coins = 1234;  // changed, not saved
  engine().SetPaused(true);
  EXPECT_EQ(DataManager::Load().Coins, 1234);
  GameManager::GameData().Coins = 99;
  engine().SetPaused(false);
  EXPECT_EQ(DataManager::Load().Coins, 1234);
}

}  // namespace
}  // namespace vx
