#pragma once
#include <cstdint>

namespace vx {

/// The walk the world map shows between two levels: the 1-based map part of the level just won
/// and of the next one. The level controller sets both before the map scene is entered.
struct MapWalk {
  std::int32_t CurrentCountry = 0;
  std::int32_t TargetCountry = 0;
};

}  // namespace vx
