#pragma once
// Emits particles one by one, lets them drift, then steers them to a target one after another
// and shrinks them away.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/ParticleSystem.h"

#include <vector>

namespace vx {

class GameObject;

class ParticleMove : public Component {
 public:
  ParticleSystem* mainParticleSystem = nullptr;
  float emitInterval = 0.075f;   ///< between two emissions
  float moveInterval = 0.1f;     ///< particle i starts moving this times i after the start
  float scaleDownDelay = 2;      ///< after its move starts, a particle starts shrinking
  float startDelay = 2;          ///< between the last emission and the steering
  float scaleDownSpeed = 8;      ///< size units lost per second
  float particleMoveSpeed = 5;   ///< world units per second
  GameObject* targetp = nullptr;
  /// The target's depth.
  float offset = 0;

  void Emit(int count);
  /// Takes effect at the next start of steering.
  void SetTarget(GameObject* target) { targetp = target; }

  bool isStarted() const { return isStarted_; }
  Vec3 targetPos() const { return targetPos_; }

  void Start() override;
  /// After the particle system's own step, so the steering has the last word in the frame.
  void LateUpdate() override;

 private:
  Routine EmitRoutine(int count);
  void StartSteering();

  std::vector<Particle> particles_;
  int count_ = 0;
  Vec3 targetPos_{0, 0, 0};
  double startTime_ = 0;
  bool isStarted_ = false;
};

}  // namespace vx
