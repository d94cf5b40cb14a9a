#pragma once
// The two events between the level controller and the level-complete screen, which
// never hold references to each other: the controller opens the screen with the level's coins,
// the screen asks for the next level once its count-up is over.
#include "core/GameContext.h"
#include "platform/core/Event.h"

namespace vx {

class LevelCompleteEventSystem {
 public:
  LevelCompleteEventSystem() = delete;

  /// Raised with the coin reward of the level just won.
  [[nodiscard]] static Event<int>& OpenLevelCompleteScreen() {
    return GameContext::Current().events.openLevelCompleteScreen;
  }
  /// Raised when the level-complete screen is done.
  [[nodiscard]] static Event<>& LoadNextLevel() { return GameContext::Current().events.loadNextLevel; }

  /// Raises OpenLevelCompleteScreen when anyone listens; otherwise nothing happens.
  static void CallOpenLevelCompleteScreen(int coinOfLevel);
  /// Raises LoadNextLevel when anyone listens; otherwise nothing happens.
  static void CallLoadNextLevel();
};

}  // namespace vx
