#include "rewards/PickupBurst.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ParticleAttractor.h"
#include "ui/UiArt.h"

namespace vx {

ParticleSystem* AddPickupBurst(GameObject* obj, std::string_view sprite, const PickupBurstLook& look) {
  auto* layer = obj->GetComponent<Canvas>() ? obj->GetComponent<Canvas>() : obj->AddComponent<Canvas>();
  layer->overrideSorting = true;
  layer->sortingOrder = PickupSortingOrder;
  auto* ps = obj->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->looping = false;
  ps->rateOverTime = 0;
  ps->simulationSpace = ParticleSystem::SimulationSpace::World;
  ps->shape = ParticleSystem::ShapeType::Circle;
  ps->radius = look.radius;
  ps->startSpeed = look.speed;
  ps->drag = 2.5f;
  ps->startSize = look.size;
  ps->startRotation = look.rotation;
  // Long enough that only the attractor ends a pickup's flight.
  ps->startLifetime = 10;
  ps->maxParticles = look.maxParticles;
  ps->sprite = UiArt::Load(sprite);
  ps->raycastTarget = false;
  return ps;
}

ParticleAttractor* AddPickupAttractor(GameObject* obj, ParticleSystem* burst, float delay) {
  auto* attractor = obj->AddComponent<ParticleAttractor>();
  attractor->particleSystem = burst;
  attractor->delay = delay;
  attractor->travelTime = 0.45f;
  return attractor;
}

}  // namespace vx
