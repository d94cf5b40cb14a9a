#pragma once
#include "platform/core/Event.h"
#include "platform/input/DragHandler.h"
#include "platform/ui/Selectable.h"

namespace vx {

class GameObject;

/// A scroll position bar (value 0..1, handle size 0..1), linked from a ScrollRect.
class Scrollbar : public Selectable, public DragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  Direction direction = Direction::BottomToTop;
  GameObject* handleRect = nullptr;
  float size = 0.2f;
  Event<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  void UpdateVisuals();

  void OnBeginDrag(PointerEvent& e) override;
  void OnDrag(PointerEvent& e) override;
  void OnEndDrag(PointerEvent& e) override;

 private:
  float value_ = 0;
};

}  // namespace vx
