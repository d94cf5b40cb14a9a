#pragma once
#include "platform/core/Event.h"
#include "platform/input/DragHandler.h"
#include "platform/ui/Selectable.h"

namespace vx {

class GameObject;

/// A bar with a value: the fill object's anchors follow the value, the handle moves along.
/// Dragging or pressing on it sets the value while interactable.
class Slider : public Selectable, public DragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  GameObject* fillRect = nullptr;
  GameObject* handleRect = nullptr;
  Event<float> onValueChanged;

  float value() const { return value_; }
  /// Clamps (and rounds for wholeNumbers); fires onValueChanged when it changed.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void Start() override;
  void OnPointerDown(PointerEvent& e) override;
  void OnBeginDrag(PointerEvent& e) override;
  void OnDrag(PointerEvent& e) override;
  void OnEndDrag(PointerEvent& e) override;

  /// Writes the value into the fill and handle anchors (also done on every change).
  void UpdateVisuals();

 private:
  void SetFromPointer(Vec2 screen);
  void Set(float v, bool notify);
  float value_ = 0;
};

}  // namespace vx
