#include "rewards/ParticleAttractionSystem.h"

#include "platform/log/Log.h"
#include "platform/ui/ParticleAttractor.h"
#include "platform/ui/ParticleSystem.h"

namespace vx {

void ParticleAttractionSystem::Awake() { FindParts(); }

void ParticleAttractionSystem::FindParts() {
  if (!attractor) attractor = GetComponentInChildren<ParticleAttractor>(true);
  if (!particleSystem) particleSystem = GetComponentInChildren<ParticleSystem>(true);
}

Subscription ParticleAttractionSystem::EmitParticle(int amount, float delay, std::function<void()> onAttracted) {
  FindParts();  // children added after creation
  StartRoutine(Emit(amount, delay));
  if (!attractor) {
    Log::Warning("[ParticleAttractionSystem] no attractor; arrivals are not reported");
    return {};
  }
  return attractor->onAttracted.Subscribe(std::move(onAttracted));
}

Routine ParticleAttractionSystem::Emit(int amount, float delay) {
  for (int i = 0; i < amount; ++i) {
    if (particleSystem) particleSystem->Emit(1);
    co_await WaitSeconds(delay);
  }
}

}  // namespace vx
