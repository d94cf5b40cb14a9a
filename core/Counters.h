#pragma once
// The ranges of the counters kept in the save file and the preferences, and the arithmetic that
// keeps them there: a sum stops at the range's ends instead of wrapping round.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace vx {

struct Counters {
  static constexpr int MaxInt = std::numeric_limits<int>::max();
  static constexpr int MinInt = std::numeric_limits<int>::min();
  /// The highest level number, main or pack: thousands of tours past any player, and far enough
  /// from the integer's end that a level's next one is still a level.
  static constexpr int MaxLevel = 1'000'000;

  /// a + b, held within [lo, hi].
  static constexpr int Add(int a, int b, int lo = 0, int hi = MaxInt) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(std::clamp<std::int64_t>(sum, lo, hi));
  }
  /// The level after `level`; the last one stays the last.
  static constexpr int NextLevel(int level) { return Add(level, 1, 1, MaxLevel); }
};

}  // namespace vx
