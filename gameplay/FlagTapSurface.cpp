#include "gameplay/FlagTapSurface.h"

#include "gameplay/DyeArea.h"
#include "gameplay/FlagZoom.h"
#include "platform/core/GameObject.h"
#include "platform/input/PointerEvent.h"
#include "platform/ui/RectTransformUtility.h"

namespace vx {

Vec2 FlagTapSurface::FlagPoint(Vec2 local, const Rect& rect) const {
  return {local.x - rect.x, rect.y + rect.height - local.y};
}

bool FlagTapSurface::HitTestLocal(Vec2 local, const Rect& rect) const {
  return rule.RegionAt(FlagPoint(local, rect)) >= 0;
}

DyeArea* FlagTapSurface::AreaAt(Vec2 screen) const {
  const GameObject* self = gameObject();
  const Vec2 local = RectTransformUtility::WorldToLocal(self, screen);
  const int k = rule.RegionAt(FlagPoint(local, RectTransformUtility::LocalRect(self)));
  return k >= 0 && k < static_cast<int>(areas.size()) ? areas[static_cast<std::size_t>(k)] : nullptr;
}

GameObject* FlagTapSurface::Resolve(GameObject* hit, Vec2 screen) {
  const auto* surface = hit ? hit->GetComponent<FlagTapSurface>() : nullptr;
  if (!surface) return hit;
  DyeArea* area = surface->AreaAt(screen);
  return area ? area->gameObject() : nullptr;
}

void FlagTapSurface::OnPointerDown(PointerEvent& e) {
  if (pressed_) pressed_->ToggleHighlight(false);
  pressed_ = AreaAt(e.pressPosition);
  if (pressed_) pressed_->ToggleHighlight(true);
}

void FlagTapSurface::OnPointerUp(PointerEvent&) {
  if (pressed_) pressed_->ToggleHighlight(false);
}

void FlagTapSurface::OnPointerClick(PointerEvent& e) {
  DyeArea* area = pressed_;
  pressed_ = nullptr;
  if (!area || !e.eligibleForClick) return;
  if (zoom && zoom->TakesTap(e)) return;
  area->Tap();
}

}  // namespace vx
