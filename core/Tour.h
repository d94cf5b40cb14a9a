#pragma once
#include "core/GameData.h"

#include <cstdint>

namespace vx {

/// Which pass through the main level list a level number belongs to: 0 for levels 1-205,
/// 1 for 206-410, and so on.
struct Tour {
  /// The number of main levels, the one place it is written: level 206 opens the second tour.
  static constexpr int TotalLevels = 205;

  static int OfLevel(int level) {
    return static_cast<int>((static_cast<std::int64_t>(level) - 1) / TotalLevels);
  }
  /// The tour of the stored current level.
  static int GetTour() { return OfLevel(GameData::StoredCurrentLevel()); }
};

}  // namespace vx
