#pragma once
// The flag's hit test: an invisible graphic over the whole flag that takes its taps and hands
// each to the region the tap rule names (FlagTapRule), with the press shown on that region. The
// regions' own images take no taps.
#include "gameplay/FlagTapRule.h"
#include "platform/ui/Graphic.h"

#include <vector>

namespace vx {

class DyeArea;
class FlagZoom;
class GameObject;

class FlagTapSurface : public Graphic {
 public:
  /// The regions, in template order (the flag's own list).
  std::vector<DyeArea*> areas;
  FlagTapRule rule;
  /// The flag's zoom, on flags that offer it; its gestures paint nothing.
  FlagZoom* zoom = nullptr;

  /// The region a tap at `screen` paints, or null.
  DyeArea* AreaAt(Vec2 screen) const;
  /// What a tap at `screen` reaches when `hit` is what the raycast found there: the region the
  /// rule names when `hit` is a flag's surface, else `hit` itself.
  static GameObject* Resolve(GameObject* hit, Vec2 screen);

  void Populate(DrawContext&) override {}
  bool HitTestLocal(Vec2 local, const Rect& rect) const override;

  bool HandlesPointer() const override { return true; }
  void OnPointerDown(PointerEvent& e) override;
  void OnPointerUp(PointerEvent& e) override;
  void OnPointerClick(PointerEvent& e) override;

 private:
  /// Flag units (from the top-left, y down) of a point in this object's own space.
  Vec2 FlagPoint(Vec2 local, const Rect& rect) const;
  DyeArea* pressed_ = nullptr;
};

}  // namespace vx
