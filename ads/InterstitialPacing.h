#pragma once
// The between-levels interstitial rule the level controller applies when the player leaves a
// finished level.
#include <functional>

namespace vx {

class AdService;

class InterstitialPacing {
 public:
  InterstitialPacing() = delete;

  /// `level` is the level counter: after a win it already names the next level, after a loss
  /// it still names the lost one. `next` runs exactly once, after an interstitial or at once.
  static void LeaveLevel(AdService& ads, bool won, int level, std::function<void()> next);
};

}  // namespace vx
