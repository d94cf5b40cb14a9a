#include "platform/ui/Slider.h"

#include "platform/core/GameObject.h"
#include "platform/input/PointerEvent.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransformUtility.h"

#include <cmath>

namespace vx {

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  return Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) { SetValue(Lerp(minValue, maxValue, Clamp01(t))); }
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = v < lo ? lo : (v > hi ? hi : v);
  if (wholeNumbers) v = std::round(v);
  const bool changed = v != value_;
  value_ = v;
  UpdateVisuals();
  if (changed && notify) onValueChanged(value_);
}

void Slider::Start() { UpdateVisuals(); }

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const int axis = (direction == Direction::BottomToTop || direction == Direction::TopToBottom) ? 1 : 0;
  if (fillRect) {
    auto& ft = fillRect->transform();
    Vec2 mn{0, 0}, mx{1, 1};
    if (axis == 0) {
      (reverse ? mn.x : mx.x) = reverse ? 1 - t : t;
    } else {
      (reverse ? mn.y : mx.y) = reverse ? 1 - t : t;
    }
    ft.anchorMin = mn;
    ft.anchorMax = mx;
  }
  if (handleRect) {
    auto& ht = handleRect->transform();
    const float p = reverse ? 1 - t : t;
    if (axis == 0) {
      ht.anchorMin.x = ht.anchorMax.x = p;
    } else {
      ht.anchorMin.y = ht.anchorMax.y = p;
    }
  }
}

void Slider::SetFromPointer(Vec2 screen) {
  // The bar the value runs along: the fill's parent, else the slider itself.
  GameObject* area = fillRect && fillRect->parent() ? fillRect->parent() : gameObject();
  Canvas* canvas = area->GetComponentInParent<Canvas>();
  Vec2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(
          area, screen, canvas ? canvas->EffectiveCamera() : nullptr, local)) {
    return;
  }
  const Rect r = RectTransformUtility::LocalRect(area);
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  float t = vertical ? (r.height > 0 ? (local.y - r.y) / r.height : 0)
                     : (r.width > 0 ? (local.x - r.x) / r.width : 0);
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEvent& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnBeginDrag(PointerEvent& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}
void Slider::OnDrag(PointerEvent& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}
void Slider::OnEndDrag(PointerEvent&) {}

}  // namespace vx
