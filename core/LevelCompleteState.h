#pragma once
#include <cstdint>

namespace vx {

/// Process-wide flags of the level-complete screen's pack progress bar. They live below the
/// screen so that scene flow can clear them without depending on the rewards code.
struct LevelCompleteState {
  static inline bool CanShowProgressBar = false;
  static inline std::int32_t CurrentLevel = 0;
  static inline std::int32_t MaxLevel = 0;
};

}  // namespace vx
