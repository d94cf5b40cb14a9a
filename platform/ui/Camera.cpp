#include "platform/ui/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransformUtility.h"

#include <algorithm>
#include <vector>

namespace vx {
namespace {
std::vector<Camera*>& Registry() {
  static std::vector<Camera*> all;
  return all;
}
Vec2 Reference() {
  if (Engine* e = Engine::CurrentOrNull()) return e->referenceSize();
  return {1080, 1920};
}
}  // namespace

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : Registry()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->isMain) return c;
    if (!first) first = c;
  }
  return first;
}

void Camera::OnEnable() { Registry().push_back(this); }
void Camera::OnDisable() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

Vec3 Camera::position() const {
  const Vec2 p = RectTransformUtility::WorldPosition(gameObject());
  return {p.x, p.y, gameObject()->transform().localPosition.z};
}

void Camera::SetPosition(Vec3 p) {
  RectTransformUtility::SetWorldPosition(gameObject(), {p.x, p.y});
  gameObject()->transform().localPosition.z = p.z;
}

float Camera::pixelWidth() const { return Reference().x; }
float Camera::pixelHeight() const { return Reference().y; }

Affine2 Camera::WorldToScreenMatrix() const {
  const Vec2 ref = Reference();
  const float s = orthographicSize > 0 ? (ref.y * 0.5f) / orthographicSize : 1.0f;
  const Vec3 p = position();
  return {s, 0, 0, s, ref.x * 0.5f - p.x * s, ref.y * 0.5f - p.y * s};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Vec2 w = WorldToScreenMatrix().Inverse().Apply({screen.x, screen.y});
  return {w.x, w.y, position().z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec2 s = WorldToScreenMatrix().Apply({world.x, world.y});
  return {s.x, s.y, world.z - position().z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
  const Vec2 ref = Reference();
  return {screen.x / ref.x, screen.y / ref.y, screen.z};
}

}  // namespace vx
