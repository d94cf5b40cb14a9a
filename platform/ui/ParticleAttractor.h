#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace vx {

class ParticleSystem;

/// Pulls the particles of one system to this object's position: once a particle is `delay`
/// seconds old it flies from where it is to the target over `travelTime` (the target may move
/// meanwhile) and is removed on arrival, raising onAttracted once for every particle. Particles
/// being pulled do not die of old age, so every emitted particle arrives.
class ParticleAttractor : public Component {
 public:
  ParticleSystem* particleSystem = nullptr;
  float delay = 0.3f;
  float travelTime = 0.5f;
  /// Curve of the flight (0..1 -> 0..1); null = ease-in quad.
  std::function<float(float)> ease;
  Event<> onAttracted;

  void LateUpdate() override;
  /// Arrivals since creation.
  int arrivals() const { return arrivals_; }

 private:
  int arrivals_ = 0;
};

}  // namespace vx
