#pragma once

namespace vx {

/// The per-install random seed, drawn once and kept in the preferences.
class RandomUtils {
 public:
  static int RandomSeed();
};

}  // namespace vx
