#include "platform/ui/RectTransformUtility.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"

namespace vx {
namespace {

Vec2 Reference() {
  if (Engine* e = Engine::CurrentOrNull()) return e->referenceSize();
  return {1080, 1920};
}

Insets SafeInsets() {
  if (Engine* e = Engine::CurrentOrNull()) return e->safeInsets();
  return {};
}

bool IsOverlayRoot(const GameObject* obj) {
  if (obj->parent()) return false;
  for (const auto& c : obj->components()) {
    if (c->role() == Component::Role::Canvas) {
      return static_cast<const Canvas*>(c.get())->renderMode == RenderMode::ScreenSpaceOverlay;
    }
  }
  return false;
}

}  // namespace

// Placement of `obj` inside a parent whose own rectangle is `parentRect`.
static Affine2 Place(const GameObject* obj, const Rect& parentRect, Rect& localRect) {
  const RectTransform& t = obj->transform();
  float ax0 = parentRect.x + t.anchorMin.x * parentRect.width;
  float ay0 = parentRect.y + t.anchorMin.y * parentRect.height;
  float ax1 = parentRect.x + t.anchorMax.x * parentRect.width;
  float ay1 = parentRect.y + t.anchorMax.y * parentRect.height;
  if (t.bleed) {
    const Insets in = SafeInsets();
    ax0 -= in.left;
    ay0 -= in.bottom;
    ax1 += in.right;
    ay1 += in.top;
  }
  const float w = ax1 - ax0 + t.sizeDelta.x;
  const float h = ay1 - ay0 + t.sizeDelta.y;
  localRect = {-t.pivot.x * w, -t.pivot.y * h, w, h};
  const Vec2 pos{ax0 + (ax1 - ax0) * t.pivot.x + t.anchoredPosition.x + t.localPosition.x,
                 ay0 + (ay1 - ay0) * t.pivot.y + t.anchoredPosition.y + t.localPosition.y};
  return Affine2::TRS(pos, t.rotation, t.localScale.x, t.localScale.y);
}

Affine2 RectTransformUtility::PlaceInParent(const GameObject* obj, const Rect& parentRect, Rect& localRect) {
  if (IsOverlayRoot(obj)) {
    // The safe area: what the notch and the gesture bar leave (the whole canvas without them).
    const Rect safe = SafeInsets().Inside({0, 0, Reference().x, Reference().y});
    localRect = {-safe.width / 2, -safe.height / 2, safe.width, safe.height};
    return Affine2::Translate(safe.Center());
  }
  return Place(obj, parentRect, localRect);
}

static Affine2 LocalAndRect(const GameObject* obj, Rect& localRect) {
  Rect parentRect{0, 0, 0, 0};
  if (obj->parent()) parentRect = RectTransformUtility::LocalRect(obj->parent());
  return RectTransformUtility::PlaceInParent(obj, parentRect, localRect);
}

Rect RectTransformUtility::LocalRect(const GameObject* obj) {
  Rect r;
  LocalAndRect(obj, r);
  return r;
}

Vec2 RectTransformUtility::Size(const GameObject* obj) {
  const Rect r = LocalRect(obj);
  return {r.width, r.height};
}

Affine2 RectTransformUtility::LocalMatrix(const GameObject* obj) {
  Rect r;
  return LocalAndRect(obj, r);
}

Affine2 RectTransformUtility::WorldMatrix(const GameObject* obj) {
  // Walk down from the root so every level's parent rectangle is computed once.
  const GameObject* chain[64];
  int n = 0;
  for (const GameObject* o = obj; o && n < 64; o = o->parent()) chain[n++] = o;
  Affine2 m;
  Rect parentRect{0, 0, 0, 0};
  for (int i = n - 1; i >= 0; --i) {
    Rect r;
    m = m * PlaceInParent(chain[i], parentRect, r);
    parentRect = r;
  }
  return m;
}

Vec2 RectTransformUtility::WorldPosition(const GameObject* obj) {
  return WorldMatrix(obj).Apply({0, 0});
}

void RectTransformUtility::SetWorldPosition(GameObject* obj, Vec2 world) {
  const Vec2 current = WorldPosition(obj);
  Affine2 parent;
  if (obj->parent()) parent = WorldMatrix(obj->parent());
  const Vec2 delta = parent.Inverse().ApplyVector(world - current);
  obj->transform().anchoredPosition = obj->transform().anchoredPosition + delta;
}

std::array<Vec2, 4> RectTransformUtility::WorldCorners(const GameObject* obj) {
  const Rect r = LocalRect(obj);
  const Affine2 m = WorldMatrix(obj);
  return {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}),
          m.Apply({r.x + r.width, r.y + r.height}), m.Apply({r.x + r.width, r.y})};
}

Rect RectTransformUtility::WorldRect(const GameObject* obj) {
  const auto c = WorldCorners(obj);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 RectTransformUtility::WorldToLocal(const GameObject* obj, Vec2 world) {
  return WorldMatrix(obj).Inverse().Apply(world);
}

Vec2 RectTransformUtility::ScreenToWorld(Vec2 screen, const Camera* camera) {
  if (!camera) return screen;
  const Vec3 w = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  return {w.x, w.y};
}

Vec2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vec3 world) {
  if (!camera) return {world.x, world.y};
  const Vec3 s = camera->WorldToScreenPoint(world);
  return {s.x, s.y};
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const GameObject* rect, Vec2 screen,
                                                              const Camera* camera, Vec2& local) {
  const Affine2 m = WorldMatrix(rect);
  if (m.Determinant() == 0) return false;
  local = m.Inverse().Apply(ScreenToWorld(screen, camera));
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const GameObject* rect, Vec2 screen,
                                                        const Camera* camera) {
  Vec2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screen, camera, local)) return false;
  return LocalRect(rect).Contains(local);
}

}  // namespace vx
