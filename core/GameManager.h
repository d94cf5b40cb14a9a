#pragma once
#include "core/GameContext.h"
#include "core/GameData.h"
#include "core/GameScene.h"
#include "core/Singleton.h"
#include "core/Tour.h"

namespace vx {

class GameController;
class PaletteController;

/// Owner of the player's progress record and a few process-wide values.
class GameManager : public Singleton<GameManager> {
 public:
  static constexpr int TotalLevels = Tour::TotalLevels;

  /// The context's record; loaded from the save file on first read if no manager has loaded it.
  static vx::GameData& GameData();
  /// (CurrentLevel - 1) / 205: 0 for levels 1-205, 1 for 206-410, ...
  static int GetTour();

  static bool IsLoadingComplete() { return GameContext::Current().isLoadingComplete; }
  static void SetIsLoadingComplete(bool v) { GameContext::Current().isLoadingComplete = v; }
  static vx::GameState GameState() { return GameContext::Current().gameState; }
  static void SetGameState(vx::GameState s) { GameContext::Current().gameState = s; }

  vx::GameController* GameController() const { return gameController_; }
  void SetGameController(vx::GameController* c) { gameController_ = c; }
  vx::PaletteController* PaletteController() const { return paletteController_; }
  void SetPaletteController(vx::PaletteController* c) { paletteController_ = c; }
  vx::GameMode GameMode() const { return gameMode_; }
  void SetGameMode(vx::GameMode m) { gameMode_ = m; }

  void Awake() override;
  /// Going to the background writes the record: a phone may end a backgrounded game without
  /// another word, and whatever changed since the last save would be lost.
  void OnApplicationPause(bool paused) override;

 private:

  vx::GameController* gameController_ = nullptr;
  vx::PaletteController* paletteController_ = nullptr;
  vx::GameMode gameMode_ = vx::GameMode::Multiplayer;
};

}  // namespace vx
