#pragma once
#include <cstdint>
#include <string_view>

namespace vx {

/// Screens of the game; each value is the scene's index in the scene list.
enum class GameScene : std::int32_t {
  Loading = 0,
  Home = 1,
  Main = 2,
  Map = 3,
  ModeTransition = 4,
  Leaderboard = 5,
  Skins = 7,
  SkinUnlock = 8,
  Levels = 9,
  /// The race against a bot, entered from the levels page.
  Race = 10,
};

enum class GameMode : std::int32_t { Singleplayer = 0, Multiplayer = 1 };

enum class GameState : std::int32_t { Home = 0, Playing = 1, Finished = 2 };

/// The enumeration name, or the number as text for a value outside it.
std::string_view GameSceneName(GameScene scene);

}  // namespace vx
