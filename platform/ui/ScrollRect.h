#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/input/DragHandler.h"
#include "platform/input/ScrollHandler.h"

namespace vx {

class GameObject;
class Scrollbar;

/// A scroll view: `content` moves (through its anchored position) inside `viewport` (its own
/// object when null) under drags, keeps moving with inertia after a release, and is pulled
/// back elastically (or clamped) when it runs past its ends; the mouse wheel moves it by
/// WheelStep a notch, never past its ends. Normalised position 0 = left / bottom, 1 = right / top.
/// Its own rectangle catches presses and wheel turns that nothing in front of it takes, so a
/// list scrolls from any part of it, cards that take no taps and gaps between them included.
class ScrollRect : public Component, public DragHandler, public ScrollHandler {
 public:
  /// Canvas units one wheel notch moves the content (times `scrollSensitivity`).
  static constexpr float WheelStep = 160;


  enum class MovementType { Unrestricted, Elastic, Clamped };

  GameObject* content = nullptr;
  GameObject* viewport = nullptr;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;       ///< seconds to settle back when over-scrolled
  bool inertia = true;
  float decelerationRate = 0.135f;  ///< velocity factor kept per second
  float scrollSensitivity = 1;
  Scrollbar* horizontalScrollbar = nullptr;
  Scrollbar* verticalScrollbar = nullptr;
  Event<Vec2> onValueChanged;

  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float v);
  void SetVerticalNormalizedPosition(float v);
  /// Canvas units per second.
  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {0, 0}; }
  bool isDragging() const { return dragging_; }

  /// The viewport's object (its own when `viewport` is null).
  GameObject* viewportObject() const;

  /// Links the scrollbars: dragging one scrolls the view.
  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnInitializePotentialDrag(PointerEvent& e) override;
  void OnBeginDrag(PointerEvent& e) override;
  void OnDrag(PointerEvent& e) override;
  void OnEndDrag(PointerEvent& e) override;
  /// A wheel turn: positive notches show what lies above (or to the left on a sideways list).
  void OnScroll(PointerEvent& e, float amount) override;
  /// Scroll views take the press themselves only so that drags find them; no clicks.
  bool HandlesPointer() const override { return false; }

 private:
  /// Content bounds and viewport bounds in viewport space.
  void Bounds(Rect& view, Rect& contentBounds) const;
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetContentAnchoredPosition(Vec2 p);
  void UpdateScrollbars();
  Vec2 velocity_{0, 0};
  bool dragging_ = false;
  Vec2 pointerStartLocal_{0, 0};
  Vec2 contentStartPosition_{0, 0};
  Vec2 prevPosition_{0, 0};
  Vec2 lastNotified_{-1, -1};
};

}  // namespace vx
