#pragma once
#include <cstdint>

namespace vx {

/// The walk the world map shows between two levels: the 1-based map part of the level just won
/// and of the next one. The level controller sets both before the map scene is entered.
struct MapWalk {
  std::int32_t CurrentCountry = 0;
  std::int32_t TargetCountry = 0;
  /// The map was opened from the home screen to look at: no walk, the walker stands at the
  /// next level's country, and its play button starts that level with the full intro.
  bool browse = false;
};

}  // namespace vx
