#pragma once
// The text of "games_service.json", the simulated games service's leaderboard: the local
// player's id and name, and every player's id, name and score.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

struct GamesServiceFile {
  struct Player {
    std::string id;
    std::string name;
    std::int64_t score = 0;
  };

  static constexpr std::size_t MaxFileBytes = 4u << 20;
  static constexpr int MaxDepth = 8;

  std::string leaderboardId;
  std::string localId;
  std::string localName;
  std::vector<Player> players;

  /// Reads a file's text. False, with the reason, when it is no JSON object within the bounds or
  /// has no usable local player; otherwise true, players with a wrong-typed field left out with a
  /// warning and `dropped` (when given) telling whether any was.
  static bool Parse(std::string_view text, GamesServiceFile& out, std::string* error, bool* dropped = nullptr);
  std::string Serialize() const;
};

}  // namespace vx
