#include "rewards/ScreenPoint.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransformUtility.h"

namespace vx::ScreenPoint {

namespace {
const Camera* CameraFor(const GameObject* obj) {
  if (auto* canvas = obj->GetComponentInParent<Canvas>()) {
    return canvas->rootCanvas()->EffectiveCamera();
  }
  return Camera::main();
}
}  // namespace

Vec2 Of(const GameObject* obj) {
  if (!obj) return {0, 0};
  const Vec2 world = RectTransformUtility::WorldPosition(obj);
  return RectTransformUtility::WorldToScreenPoint(CameraFor(obj), {world.x, world.y, 0});
}

void Place(GameObject* obj, Vec2 screen) {
  if (!obj) return;
  RectTransformUtility::SetWorldPosition(obj, RectTransformUtility::ScreenToWorld(screen, CameraFor(obj)));
}

}  // namespace vx::ScreenPoint
