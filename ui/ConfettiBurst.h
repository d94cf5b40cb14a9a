#pragma once
// The confetti the celebrations share: three burst systems (rectangles, stars, circles) in the
// game's colour pairs, built inactive under "Confetti" and started by playing their systems.
#include "platform/core/Math.h"

namespace vx {

class GameObject;

struct ConfettiBurst {
  Vec2 at{0, 0};
  int piecesPerKind = 24;  ///< pieces of each kind in the one burst
  float width = 600;       ///< the band the pieces start from
  float maxSpeed = 1000;
  int maxParticles = 50;   ///< per kind

  /// The confetti group under `parent`, inactive.
  GameObject* Build(GameObject* parent) const;
};

}  // namespace vx
