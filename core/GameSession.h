#pragma once
#include <vector>

namespace vx {

/// The level in progress and the colours already revealed on it by hints.
struct GameSession {
  explicit GameSession(int level) : level(level) {}

  int level;
  /// Colour indices revealed by hints, in the order used.
  std::vector<int> hints;

  bool operator==(const GameSession&) const = default;
};

}  // namespace vx
