#pragma once
// The reward pickups (coins, hints, score trophies) that burst out of a point, float, and are
// then drawn into their counter by an attractor.
#include "platform/ui/ParticleSystem.h"

#include <string_view>

namespace vx {

class GameObject;
class ParticleAttractor;

/// Pickups fly over every screen and dialog of the game on their way to a counter, below the
/// alert dialog only: a reward that lands behind a card is a reward the player never sees.
inline constexpr int PickupSortingOrder = 500;

struct PickupBurstLook {
  float radius = 40;
  MinMax speed{350, 800};
  MinMax size{70, 92};
  MinMax rotation{0};
  int maxParticles = 200;
};

/// A particle system on `obj` that emits only when told (`Emit`), in world space so that the
/// pickups stay put while their screen moves, and lives until an attractor takes them. `obj`
/// becomes a canvas of its own drawn at PickupSortingOrder. Not a tap target.
ParticleSystem* AddPickupBurst(GameObject* obj, std::string_view sprite, const PickupBurstLook& look = {});

/// An attractor on `obj` that draws the particles of `burst` into it after `delay` seconds, each
/// over 0.45 s.
ParticleAttractor* AddPickupAttractor(GameObject* obj, ParticleSystem* burst, float delay);

}  // namespace vx
