#include "rewards/LevelCompleteEventSystem.h"

#include "core/GameContext.h"

#include <gtest/gtest.h>

#include <vector>

namespace vx {
namespace {

TEST(LevelCompleteEventSystemTest, RaisesToEveryListenerAndNothingWithoutOne) {
  GameContext context;  // the events are the context's: a fresh one has no listeners
  GameContext::Scope scope(context);
  LevelCompleteEventSystem::CallOpenLevelCompleteScreen(20);  // no listener: no effect
  LevelCompleteEventSystem::CallLoadNextLevel();

  std::vector<int> opened;
  int loads = 0;
  const auto a = LevelCompleteEventSystem::OpenLevelCompleteScreen().Add([&](int c) { opened.push_back(c); });
  LevelCompleteEventSystem::OpenLevelCompleteScreen().Add([&](int c) { opened.push_back(-c); });
  const auto l = LevelCompleteEventSystem::LoadNextLevel().Add([&] { ++loads; });
  LevelCompleteEventSystem::CallOpenLevelCompleteScreen(20);
  LevelCompleteEventSystem::CallLoadNextLevel();
  EXPECT_EQ(opened, (std::vector<int>{20, -20}));
  EXPECT_EQ(loads, 1);

  LevelCompleteEventSystem::OpenLevelCompleteScreen().Remove(a);
  LevelCompleteEventSystem::LoadNextLevel().Remove(l);
  LevelCompleteEventSystem::CallOpenLevelCompleteScreen(5);
  LevelCompleteEventSystem::CallLoadNextLevel();
  EXPECT_EQ(opened, (std::vector<int>{20, -20, -5}));
  EXPECT_EQ(loads, 1);
}

}  // namespace
}  // namespace vx
