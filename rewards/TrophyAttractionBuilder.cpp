#include "platform/core/GameObject.h"
#include "rewards/ParticleAttractionSystem.h"
#include "rewards/PickupBurst.h"
#include "rewards/RewardTemplates.h"
#include "ui/LayoutKit.h"

namespace vx {

ParticleAttractionSystem* BuildTrophyAttraction(GameObject* parent, GameObject* target, Vec2 from, Vec2 landingAt) {
  GameObject* obj = LayoutKit::Child("TrophyAttraction", parent, from, {10, 10});
  ParticleSystem* ps =
      AddPickupBurst(obj, "UI/Trophy", {.radius = 60, .speed = {250, 600}, .size = {70, 90}, .maxParticles = 100});

  GameObject* landing = LayoutKit::Child("TrophyTarget", target ? target : parent, landingAt, {10, 10});
  ParticleAttractor* attractor = AddPickupAttractor(landing, ps, 0.35f);

  auto* system = obj->AddComponent<ParticleAttractionSystem>();
  system->particleSystem = ps;
  system->attractor = attractor;
  return system;
}

}  // namespace vx
