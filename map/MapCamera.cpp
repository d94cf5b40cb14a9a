#include "map/MapCamera.h"

#include "platform/core/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Camera.h"

namespace vx {
namespace {

Vec3 TargetPoint(const GameObject& obj) {
  const Vec2 p = obj.transform().anchoredPosition;
  return {p.x, p.y, 0};
}

}  // namespace

Vec3 MapCamera::Position() const { return camera ? camera->position() : Vec3{}; }

void MapCamera::SetTarget(GameObject* newTarget) {
  target = newTarget;
  if (target && camera) camera->SetPosition(TargetPoint(*target) + mainOffset);
}

void MapCamera::LateUpdate() {
  if (!target || !camera || held) return;
  const bool moving = activeOffset != 0;
  const Vec3 offset = moving ? movingOffset : mainOffset;
  const float t = Clamp01(Time::deltaTime() * (moving ? MovingFactor : RestingFactor));
  const Vec3 p = camera->position();
  camera->SetPosition(p + (TargetPoint(*target) + offset - p) * t);
}

}  // namespace vx
