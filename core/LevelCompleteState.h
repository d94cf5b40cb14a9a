#pragma once
#include <cstdint>

namespace vx {

/// The level-complete screen's pack progress bar: whether it shows and what it counts. It lives
/// in the game context, below the screen, so that scene flow can clear it without the rewards code.
struct LevelCompleteState {
  bool CanShowProgressBar = false;
  std::int32_t CurrentLevel = 0;
  std::int32_t MaxLevel = 0;
};

}  // namespace vx
