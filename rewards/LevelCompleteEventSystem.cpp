#include "rewards/LevelCompleteEventSystem.h"

namespace vx {

void LevelCompleteEventSystem::CallOpenLevelCompleteScreen(int coinOfLevel) {
  if (!OpenLevelCompleteScreen().Empty()) OpenLevelCompleteScreen()(coinOfLevel);
}

void LevelCompleteEventSystem::CallLoadNextLevel() {
  if (!LoadNextLevel().Empty()) LoadNextLevel()();
}

}  // namespace vx
