#pragma once
// Emits particles into a UI particle attractor, one at a time, and hands every arrival to the
// caller (score trophies flying into the score field).
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <functional>

namespace vx {

class ParticleAttractor;
class ParticleSystem;

class ParticleAttractionSystem : public Component {
 public:
  /// Filled from the children when the builder leaves them empty.
  ParticleAttractor* attractor = nullptr;
  ParticleSystem* particleSystem = nullptr;

  /// Emits `amount` particles, `delay` seconds apart; `onAttracted` hears every arrival for as
  /// long as the returned subscription is held.
  [[nodiscard]] Subscription EmitParticle(int amount, float delay, std::function<void()> onAttracted);

  void Awake() override;

 private:
  void FindParts();
  Routine Emit(int amount, float delay);
};

}  // namespace vx
