#pragma once

namespace vx {

class PointerEvent;

/// Mixed into components that want drags (scroll views, sliders). The input module finds the
/// nearest one above the pressed object; a drag starts once the pointer has moved more than
/// Input::dragThreshold canvas units.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  /// At press time, before any movement (e.g. to stop inertia).
  virtual void OnInitializePotentialDrag(PointerEvent& /*e*/) {}
  virtual void OnBeginDrag(PointerEvent& e) = 0;
  virtual void OnDrag(PointerEvent& e) = 0;
  virtual void OnEndDrag(PointerEvent& e) = 0;
};

}  // namespace vx
