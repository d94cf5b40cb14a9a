#pragma once
// A screen's request to play, handed to GameContext::PlayRequest: which levels, whether the flag
// starts afresh, whether the game screen plays its intro, and whether to go now.
#include <memory>

namespace vx {

struct FlagPack;

struct LevelRequest {
  enum class Levels {
    AsTheyAre,  ///< whatever is being played: the main levels or the pack
    Main,       ///< the main levels at the stored current level
    Pack,       ///< `pack` at `packLevel`
  };
  Levels levels = Levels::AsTheyAre;
  std::shared_ptr<FlagPack> pack;
  int packLevel = 0;
  /// No session (no hints replayed; the level's set-up starts a new one) and no paint kept
  /// from an earlier visit.
  bool afresh = false;
  /// The game screen plays its full intro: the player comes from the levels page or explore.
  bool intro = false;
  /// Enter the main scene now; false only changes what it will play.
  bool enter = true;
};

}  // namespace vx
