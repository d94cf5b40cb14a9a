#pragma once
// Scrolls a list so that a point or an item is centred in the viewport, at once or with an
// ease-out over frames.
#include "platform/core/Math.h"
#include "platform/routine/Routine.h"

namespace vx {

class GameObject;
class ScrollRect;

class ScrollViewFocusFunctions {
 public:
  /// The normalised position that centres `focusPoint` (content units from its lower-left
  /// corner). Axes whose content fits the viewport keep their position.
  static Vec2 CalculateFocusedScrollPosition(const ScrollRect& scrollView, Vec2 focusPoint);
  static Vec2 CalculateFocusedScrollPosition(const ScrollRect& scrollView, const GameObject& item,
                                             Vec2 customOffset);
  static void FocusAtPoint(ScrollRect& scrollView, Vec2 focusPoint);
  static void FocusOnItem(ScrollRect& scrollView, const GameObject& item);
  static void FocusOnItemWithOffset(ScrollRect& scrollView, const GameObject& item, Vec2 offset);
  /// Run with Component::StartRoutine; `speed` is the share of the way per unscaled second.
  static Routine FocusAtPointCoroutine(ScrollRect* scrollView, Vec2 focusPoint, float speed);
  static Routine FocusOnItemCoroutine(ScrollRect* scrollView, const GameObject* item, float speed);

 private:
  static Routine Animate(ScrollRect* scrollView, Vec2 target, float speed);
};

}  // namespace vx
