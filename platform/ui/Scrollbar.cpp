#include "platform/ui/Scrollbar.h"

#include "platform/core/GameObject.h"
#include "platform/input/PointerEvent.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransformUtility.h"

namespace vx {

void Scrollbar::SetValue(float v) {
  v = Clamp01(v);
  const bool changed = v != value_;
  value_ = v;
  UpdateVisuals();
  if (changed) onValueChanged(value_);
}

void Scrollbar::SetValueWithoutNotify(float v) {
  value_ = Clamp01(v);
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  if (!handleRect) return;
  const float s = Clamp01(size);
  const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const float v = reverse ? 1 - value_ : value_;
  const float lo = v * (1 - s);
  auto& t = handleRect->transform();
  if (direction == Direction::LeftToRight || direction == Direction::RightToLeft) {
    t.anchorMin.x = lo;
    t.anchorMax.x = lo + s;
  } else {
    t.anchorMin.y = lo;
    t.anchorMax.y = lo + s;
  }
}

void Scrollbar::OnBeginDrag(PointerEvent& e) { OnDrag(e); }

void Scrollbar::OnDrag(PointerEvent& e) {
  if (!IsInteractable()) return;
  GameObject* area = handleRect && handleRect->parent() ? handleRect->parent() : gameObject();
  Canvas* canvas = area->GetComponentInParent<Canvas>();
  Vec2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(
          area, e.position, canvas ? canvas->EffectiveCamera() : nullptr, local)) {
    return;
  }
  const Rect r = RectTransformUtility::LocalRect(area);
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  const float len = (vertical ? r.height : r.width) * (1 - Clamp01(size));
  if (len <= 0) return;
  const float pos = vertical ? local.y - r.y : local.x - r.x;
  float t = (pos - (vertical ? r.height : r.width) * Clamp01(size) * 0.5f) / len;
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
  SetValue(t);
}

void Scrollbar::OnEndDrag(PointerEvent&) {}

}  // namespace vx
