#include "platform/core/GameObject.h"
#include "platform/ui/ParticleAttractor.h"
#include "platform/ui/ParticleSystem.h"
#include "rewards/ParticleAttractionSystem.h"
#include "rewards/RewardTemplates.h"
#include "ui/UiArt.h"

namespace vx {

ParticleAttractionSystem* BuildTrophyAttraction(GameObject* parent, GameObject* target, Vec2 from, Vec2 landingAt) {
  GameObject* obj = GameObject::Create("TrophyAttraction", parent);
  obj->transform().anchoredPosition = from;
  obj->transform().sizeDelta = {10, 10};
  auto* ps = obj->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->looping = false;
  ps->rateOverTime = 0;
  ps->simulationSpace = ParticleSystem::SimulationSpace::World;
  ps->shape = ParticleSystem::ShapeType::Circle;
  ps->radius = 60;
  ps->startSpeed = MinMax(250, 600);
  ps->drag = 2.5f;
  ps->startSize = MinMax(70, 90);
  ps->startLifetime = 10;
  ps->maxParticles = 100;
  ps->sprite = UiArt::Load("UI/Trophy");
  ps->raycastTarget = false;

  GameObject* landing = GameObject::Create("TrophyTarget", target ? target : parent);
  landing->transform().anchoredPosition = landingAt;
  landing->transform().sizeDelta = {10, 10};
  auto* attractor = landing->AddComponent<ParticleAttractor>();
  attractor->particleSystem = ps;
  attractor->delay = 0.35f;
  attractor->travelTime = 0.45f;

  auto* system = obj->AddComponent<ParticleAttractionSystem>();
  system->particleSystem = ps;
  system->attractor = attractor;
  return system;
}

}  // namespace vx
