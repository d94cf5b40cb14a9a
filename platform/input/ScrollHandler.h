#pragma once

namespace vx {

class PointerEvent;

/// Mixed into components that take the mouse wheel (a zoomable map). The input module gives
/// each wheel turn to the nearest one above the object under the pointer.
class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  /// `amount` is in wheel notches, positive away from the player (zoom in, scroll up).
  virtual void OnScroll(PointerEvent& e, float amount) = 0;
};

}  // namespace vx
