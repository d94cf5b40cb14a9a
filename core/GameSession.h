#pragma once
#include <string>
#include <utility>
#include <vector>

namespace vx {

/// The level in progress and the colours already revealed on it by hints.
struct GameSession {
  explicit GameSession(int level, std::string list = {}) : level(level), list(std::move(list)) {}

  int level;
  /// The list the level belongs to: empty for the main levels, else the pack's id. Hints bought
  /// on a pack level are never replayed on the main level of the same number, nor the other way.
  std::string list;
  /// Colour indices revealed by hints, in the order used.
  std::vector<int> hints;

  bool operator==(const GameSession&) const = default;
};

}  // namespace vx
