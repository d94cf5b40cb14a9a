#include "rewards/ParticleMove.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

namespace vx {

void ParticleMove::Start() {
  if (mainParticleSystem) particles_.reserve(static_cast<std::size_t>(std::max(0, mainParticleSystem->maxParticles)));
}

void ParticleMove::Emit(int count) { StartRoutine(EmitRoutine(count)); }

Routine ParticleMove::EmitRoutine(int count) {
  for (int i = 0; i < count; ++i) {
    if (mainParticleSystem) mainParticleSystem->Emit(1);
    co_await WaitSeconds(emitInterval);
  }
  co_await WaitSeconds(startDelay);
  StartSteering();
}

void ParticleMove::StartSteering() {
  startTime_ = Time::time();
  count_ = mainParticleSystem ? mainParticleSystem->GetParticles(particles_) : 0;
  if (count_ > 0) isStarted_ = true;
  const Vec2 target = targetp ? RectTransformUtility::WorldPosition(targetp) : Vec2{0, 0};
  targetPos_ = {target.x, target.y, offset};
  Log::Info("Target: ({:.2f}, {:.2f}, {:.2f})", targetPos_.x, targetPos_.y, targetPos_.z);
}

void ParticleMove::LateUpdate() {
  if (!isStarted_ || count_ == 0 || !mainParticleSystem) return;
  // The buffer is in the system's simulation space.
  Vec2 target{targetPos_.x, targetPos_.y};
  if (mainParticleSystem->simulationSpace == ParticleSystem::SimulationSpace::Local) {
    target = mainParticleSystem->SimulationToWorld().Inverse().Apply(target);
  }
  const float elapsed = static_cast<float>(Time::time() - startTime_);
  const float dt = Time::deltaTime();
  bool anyLeft = false;
  for (int i = 0; i < count_; ++i) {
    Particle& p = particles_[static_cast<std::size_t>(i)];
    const float moveStart = moveInterval * static_cast<float>(i);
    if (elapsed >= moveStart) {
      const Vec2 to = target - p.position;
      const float dist = std::sqrt(to.x * to.x + to.y * to.y);
      const float step = particleMoveSpeed * dt;
      p.position = dist <= step ? target : p.position + to * (step / dist);
      p.velocity = {0, 0};
      p.angularVelocity = 0;
      if (elapsed > moveStart + scaleDownDelay) p.startSize = std::max(0.0f, p.startSize - scaleDownSpeed * dt);
    }
    anyLeft = anyLeft || p.startSize > 0;
  }
  mainParticleSystem->SetParticles(particles_, count_);
  if (!anyLeft) {
    // Every particle has shrunk away: nothing is left to steer.
    mainParticleSystem->Clear();
    isStarted_ = false;
  }
}

}  // namespace vx
