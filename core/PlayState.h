#pragma once
// What the main scene plays and how it begins. Screens change it through
// GameContext::PlayRequest; the level controller and the game screen read it and carry the
// level counter and the kept paint from one visit of the main scene to the next.
#include "platform/core/Math.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vx {

struct FlagPack;  // levels/ reads it; the context only holds it

struct PlayState {
  /// The level controller's main level counter (GameController::currentLevel): the stored level
  /// when a controller starts, one more on every won level, packs included. Never wrapped.
  int currentLevel = 1;
  /// The pack being played (LevelService::activeFlagPack); null while the main levels are.
  std::shared_ptr<FlagPack> pack;
  /// The 1-based pack level being played (LevelService::packLevel).
  int packLevel = 0;
  /// The game screen skips its intro (GameCanvas::notFirstTime): set once a visit's first
  /// level is set up, cleared by a visit from the levels page or explore.
  bool quickStart = false;
  /// The level being set up follows straight on from a won one (set as a level is left: true
  /// after a win, false after a loss; a visit from the levels page or explore clears it).
  bool followsWin = false;
  /// The colours of the flag in play by region (GameController::SessionProgress), kept while
  /// the player visits another screen; null once a level ends.
  std::optional<std::vector<Color>> keptPaint = std::vector<Color>{};
  /// The level asset the kept paint belongs to: a flag of another level never takes it.
  std::string keptPaintLevel;
};

}  // namespace vx
