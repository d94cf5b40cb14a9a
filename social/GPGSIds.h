#pragma once
#include <string>

namespace vx {

/// The games-service ids of the deployment.
struct GPGSIds {
  /// The one leaderboard (setting "games_service.leaderboard_id").
  static std::string leaderboard_leaderboard();
};

}  // namespace vx
