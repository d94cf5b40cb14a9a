#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace vx {

/// One cached leaderboard row.
struct LeaderboardData {
  std::int64_t score = 0;
  int rank = 0;
  std::optional<std::string> id;
  std::optional<std::string> username;

  bool operator==(const LeaderboardData&) const = default;
};

}  // namespace vx
