#pragma once
// The events between components that hold no reference to each other. The folder that raises
// each one names it with a class-wide accessor; the context owns them, so a fresh context has no
// listeners left from an earlier one.
#include "platform/core/Event.h"

namespace vx {

struct GameEvents {
  /// LevelCompleteEventSystem::OpenLevelCompleteScreen: the level controller opens the
  /// level-complete screen with the level's coins.
  Event<int> openLevelCompleteScreen;
  /// LevelCompleteEventSystem::LoadNextLevel: the level-complete screen is done.
  Event<> loadNextLevel;
  /// LevelsPage::OnOpenExplore and OnCloseExplore: the flag-pack browser opens and closes.
  Event<> openExplore;
  Event<> closeExplore;
  /// FlagPackItemLocked::UnlockWithCoins: a pack was bought with coins.
  Event<> unlockWithCoins;
  /// AdService::ReloadAppOpenAd: the app came back to the foreground.
  Event<> reloadAppOpenAd;
  /// AdjustManager::Initialized: the attribution SDK was started.
  Event<> attributionInitialized;
};

}  // namespace vx
