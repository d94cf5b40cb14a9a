#include "platform/ui/ScrollRect.h"

#include "platform/core/GameObject.h"
#include "platform/input/PointerEvent.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vx {
namespace {

float Axis(Vec2 v, int a) { return a == 0 ? v.x : v.y; }
void SetAxis(Vec2& v, int a, float x) { (a == 0 ? v.x : v.y) = x; }

float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return overStretching;
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
         (overStretching < 0 ? -1.0f : 1.0f);
}

// The damped spring the elastic return uses (critically damped, reaching the target in about
// `smoothTime`).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float exp = 1.0f / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float out = target + (change + temp) * exp;
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = dt > 0 ? (out - target) / dt : 0;
  }
  return out;
}

}  // namespace

GameObject* ScrollRect::viewportObject() const { return viewport ? viewport : gameObject(); }

void ScrollRect::Bounds(Rect& view, Rect& cb) const {
  GameObject* vp = viewportObject();
  view = RectTransformUtility::LocalRect(vp);
  if (!content) {
    cb = view;
    return;
  }
  const Affine2 m = RectTransformUtility::WorldMatrix(vp).Inverse() *
                    RectTransformUtility::WorldMatrix(content);
  const Rect lr = RectTransformUtility::LocalRect(content);
  const Vec2 c[4] = {m.Apply({lr.x, lr.y}), m.Apply({lr.x + lr.width, lr.y}),
                     m.Apply({lr.x, lr.y + lr.height}), m.Apply({lr.x + lr.width, lr.y + lr.height})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  // Content smaller than the view behaves as if it were as large, grown around its pivot.
  const Vec2 pivot = content->transform().pivot;
  if (x1 - x0 < view.width) {
    const float d = view.width - (x1 - x0);
    x0 -= d * pivot.x;
    x1 += d * (1 - pivot.x);
  }
  if (y1 - y0 < view.height) {
    const float d = view.height - (y1 - y0);
    y0 -= d * pivot.y;
    y1 += d * (1 - pivot.y);
  }
  cb = {x0, y0, x1 - x0, y1 - y0};
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset{0, 0};
  if (movementType == MovementType::Unrestricted || !content) return offset;
  Rect view, cb;
  Bounds(view, cb);
  if (horizontal) {
    const float mn = cb.x + delta.x, mx = cb.x + cb.width + delta.x;
    if (mn > view.x) offset.x = view.x - mn;
    else if (mx < view.x + view.width) offset.x = view.x + view.width - mx;
  }
  if (vertical) {
    const float mn = cb.y + delta.y, mx = cb.y + cb.height + delta.y;
    if (mx < view.y + view.height) offset.y = view.y + view.height - mx;
    else if (mn > view.y) offset.y = view.y - mn;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 p) {
  if (!content) return;
  Vec2& ap = content->transform().anchoredPosition;
  if (!horizontal) p.x = ap.x;
  if (!vertical) p.y = ap.y;
  ap = p;
}

Vec2 ScrollRect::normalizedPosition() const {
  Rect view, cb;
  Bounds(view, cb);
  Vec2 out{0, 0};
  for (int a = 0; a < 2; ++a) {
    const float vs = a == 0 ? view.width : view.height;
    const float cs = a == 0 ? cb.width : cb.height;
    const float vmin = a == 0 ? view.x : view.y;
    const float cmin = a == 0 ? cb.x : cb.y;
    if (cs <= vs + 0.001f) {
      SetAxis(out, a, vmin > cmin ? 1.0f : 0.0f);
    } else {
      SetAxis(out, a, (vmin - cmin) / (cs - vs));
    }
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
  SetHorizontalNormalizedPosition(p.x);
  SetVerticalNormalizedPosition(p.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
  if (!content) return;
  Rect view, cb;
  Bounds(view, cb);
  const float hidden = cb.width - view.width;
  const float contentMin = view.x - v * hidden;
  content->transform().anchoredPosition.x += contentMin - cb.x;
  UpdateScrollbars();
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
  if (!content) return;
  Rect view, cb;
  Bounds(view, cb);
  const float hidden = cb.height - view.height;
  const float contentMin = view.y - v * hidden;
  content->transform().anchoredPosition.y += contentMin - cb.y;
  UpdateScrollbars();
}

void ScrollRect::UpdateScrollbars() {
  if (!horizontalScrollbar && !verticalScrollbar) return;
  Rect view, cb;
  Bounds(view, cb);
  const Vec2 n = normalizedPosition();
  if (horizontalScrollbar) {
    horizontalScrollbar->size = cb.width > 0 ? Clamp01(view.width / cb.width) : 1;
    horizontalScrollbar->SetValueWithoutNotify(n.x);
  }
  if (verticalScrollbar) {
    verticalScrollbar->size = cb.height > 0 ? Clamp01(view.height / cb.height) : 1;
    verticalScrollbar->SetValueWithoutNotify(n.y);
  }
}

void ScrollRect::Start() {
  Handle<Component> self(this);
  if (horizontalScrollbar) {
    horizontalScrollbar->onValueChanged.Add([self, this](float v) {
      if (self) SetHorizontalNormalizedPosition(v);
    });
  }
  if (verticalScrollbar) {
    verticalScrollbar->onValueChanged.Add([self, this](float v) {
      if (self) SetVerticalNormalizedPosition(v);
    });
  }
  UpdateScrollbars();
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {0, 0};
}

void ScrollRect::OnInitializePotentialDrag(PointerEvent&) { velocity_ = {0, 0}; }

static bool ToViewportLocal(const ScrollRect& s, Vec2 screen, Vec2& local) {
  GameObject* vp = s.viewportObject();
  Canvas* canvas = vp->GetComponentInParent<Canvas>();
  return RectTransformUtility::ScreenPointToLocalPointInRectangle(
      vp, screen, canvas ? canvas->EffectiveCamera() : nullptr, local);
}

void ScrollRect::OnBeginDrag(PointerEvent& e) {
  if (!isActiveAndEnabled() || !content) return;
  if (!ToViewportLocal(*this, e.position, pointerStartLocal_)) return;
  contentStartPosition_ = content->transform().anchoredPosition;
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEvent& e) {
  if (!dragging_ || !content) return;
  Vec2 local;
  if (!ToViewportLocal(*this, e.position, local)) return;
  const Vec2 pointerDelta = local - pointerStartLocal_;
  Vec2 position = contentStartPosition_ + pointerDelta;
  const Vec2 current = content->transform().anchoredPosition;
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  const Vec2 offset = CalculateOffset(position - current);
  position = position + offset;
  if (movementType == MovementType::Elastic) {
    Rect view, cb;
    Bounds(view, cb);
    if (offset.x != 0) position.x = position.x - RubberDelta(offset.x, view.width);
    if (offset.y != 0) position.y = position.y - RubberDelta(offset.y, view.height);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEvent&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEvent&, float amount) {
  if (!isActiveAndEnabled() || !content || dragging_ || amount == 0) return;
  velocity_ = {0, 0};
  // Away from the player shows the start of the list: the content moves down (or right).
  const float step = amount * WheelStep * scrollSensitivity;
  Vec2 delta{0, 0};
  if (vertical) {
    delta.y = -step;
  } else if (horizontal) {
    delta.x = step;
  }
  const Vec2 current = content->transform().anchoredPosition;
  Vec2 position = current + delta;
  // The wheel stops at the ends whatever the movement type: no rubber band to come back from.
  if (movementType != MovementType::Unrestricted) position = position + CalculateOffset(delta);
  SetContentAnchoredPosition(position);
  prevPosition_ = content->transform().anchoredPosition;
  UpdateScrollbars();
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  const float dt = Time::unscaledDeltaTime();
  const Vec2 offset = CalculateOffset({0, 0});
  if (!dragging_ && (offset.x != 0 || offset.y != 0 || velocity_.x != 0 || velocity_.y != 0) && dt > 0) {
    Vec2 position = content->transform().anchoredPosition;
    for (int a = 0; a < 2; ++a) {
      if ((a == 0 && !horizontal) || (a == 1 && !vertical)) {
        SetAxis(velocity_, a, 0);
        continue;
      }
      if (movementType == MovementType::Elastic && Axis(offset, a) != 0) {
        float speed = Axis(velocity_, a);
        const float p = Axis(position, a);
        SetAxis(position, a, SmoothDamp(p, p + Axis(offset, a), speed, elasticity, dt));
        if (std::fabs(speed) < 1) speed = 0;
        SetAxis(velocity_, a, speed);
      } else if (inertia) {
        float v = Axis(velocity_, a) * std::pow(decelerationRate, dt);
        if (std::fabs(v) < 1) v = 0;
        SetAxis(velocity_, a, v);
        SetAxis(position, a, Axis(position, a) + v * dt);
      } else {
        SetAxis(velocity_, a, 0);
      }
    }
    if (movementType == MovementType::Clamped) {
      const Vec2 o = CalculateOffset(position - content->transform().anchoredPosition);
      position = position + o;
    }
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia && dt > 0) {
    const Vec2 newVelocity = (content->transform().anchoredPosition - prevPosition_) / dt;
    velocity_ = Lerp(velocity_, newVelocity, std::min(1.0f, dt * 10));
  }
  prevPosition_ = content->transform().anchoredPosition;
  UpdateScrollbars();
  const Vec2 n = normalizedPosition();
  if (!(n == lastNotified_)) {
    lastNotified_ = n;
    onValueChanged(n);
  }
}

}  // namespace vx
