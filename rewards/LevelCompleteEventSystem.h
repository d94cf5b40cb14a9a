#pragma once
// The two process-wide events between the level controller and the level-complete screen, which
// never hold references to each other: the controller opens the screen with the level's coins,
// the screen asks for the next level once its count-up is over.
#include "platform/core/Event.h"

namespace vx {

class LevelCompleteEventSystem {
 public:
  LevelCompleteEventSystem() = delete;

  /// Raised with the coin reward of the level just won.
  static inline Event<int> OpenLevelCompleteScreen;
  /// Raised when the level-complete screen is done.
  static inline Event<> LoadNextLevel;

  /// Raises OpenLevelCompleteScreen when anyone listens; otherwise nothing happens.
  static void CallOpenLevelCompleteScreen(int coinOfLevel);
  /// Raises LoadNextLevel when anyone listens; otherwise nothing happens.
  static void CallLoadNextLevel();
};

}  // namespace vx
