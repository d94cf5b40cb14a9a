#include "platform/ui/ParticleAttractor.h"

#include "platform/core/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectTransformUtility.h"

namespace vx {

void ParticleAttractor::LateUpdate() {
  ParticleSystem* ps = particleSystem;
  if (!ps || !ps->gameObject()) return;
  ps->SetHeldByAttractor(true);
  const float dt = ps->useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  const Vec2 world = RectTransformUtility::WorldPosition(gameObject());
  const Vec2 target = ps->simulationSpace == ParticleSystem::SimulationSpace::World
                          ? world
                          : RectTransformUtility::WorldMatrix(ps->gameObject()).Inverse().Apply(world);
  auto& parts = ps->particles();
  int arrived = 0;
  std::size_t w = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    Particle& p = parts[i];
    if (!p.attracted && p.age() >= delay) {
      p.attracted = true;
      p.attractFrom = p.position;
      p.attractTime = 0;
    }
    if (p.attracted) {
      p.attractTime += dt;
      const float t = travelTime > 0 ? Clamp01(p.attractTime / travelTime) : 1;
      const float e = ease ? ease(t) : t * t;
      p.position = Lerp(p.attractFrom, target, e);
      p.velocity = {0, 0};
      if (t >= 1) {
        ++arrived;
        continue;
      }
    }
    if (w != i) parts[w] = p;
    ++w;
  }
  parts.resize(w);
  arrivals_ += arrived;
  for (int i = 0; i < arrived; ++i) onAttracted();
}

}  // namespace vx
