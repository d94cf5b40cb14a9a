#pragma once
#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

#include <cstdint>
#include <vector>

namespace vx {

/// Swings a transform field around its start value through random waypoints and back to it.
class ShakeTween final : public Tween {
 public:
  enum class Field { Position, Scale, Rotation };

  ShakeTween(GameObject* target, Field field, float duration, Vec3 strength, int vibrato,
             float randomness, bool snapping, bool fadeOut, ShakeRandomness mode);

 protected:
  void Startup() override;
  void Apply(float eased, std::int64_t loop) override;

 private:
  Vec3 Read() const;
  void Write(Vec3 v) const;

  GameObject* object_;  ///< alive whenever Startup/Apply run (the base checks the target)
  Field field_;
  Vec3 strength_;
  int vibrato_;
  float randomness_;
  bool snapping_;
  bool fadeOut_;
  ShakeRandomness mode_;
  Vec3 origin_;
  /// Offsets from the origin; the first and the last are zero. Made once, at startup.
  std::vector<Vec3> points_;
};

}  // namespace vx
