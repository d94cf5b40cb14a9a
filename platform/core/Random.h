#pragma once
#include <cstdint>

namespace vx {

/// Deterministic generator (xoshiro128**, seeded through splitmix64): the same seed gives the
/// same sequence on every platform, which per-install shuffles rely on.
class SeededRandom {
 public:
  explicit SeededRandom(std::uint64_t seed = 0) { Seed(seed); }
  void Seed(std::uint64_t seed);
  std::uint32_t NextU32();
  /// Uniform integer in [min, max); returns min when max <= min.
  int Range(int min, int maxExclusive);
  /// Uniform float in [min, max].
  float Range(float min, float max);
  /// Uniform float in [0, 1].
  float Value();

 private:
  std::uint32_t s_[4] = {};
};

/// The one shared engine generator; tests seed it with InitState.
class Random {
 public:
  static void InitState(std::uint64_t seed) { Engine().Seed(seed); }
  static int Range(int min, int maxExclusive) { return Engine().Range(min, maxExclusive); }
  static float Range(float min, float max) { return Engine().Range(min, max); }
  static float Value() { return Engine().Value(); }
  static SeededRandom& Engine();
};

}  // namespace vx
