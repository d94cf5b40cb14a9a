#pragma once
#include <cstdint>

namespace vx {

/// The world map's walk: from the country of the level just won to the next one. Set by the
/// level controller before it enters the map scene.
class MapController {
 public:
  static inline std::int32_t CurrentCountry = 0;
  static inline std::int32_t TargetCountry = 0;
};

}  // namespace vx
