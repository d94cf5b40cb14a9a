#pragma once
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace vx {

/// A tappable control: onClick fires on a release over the pressed button while it is
/// interactable (and no drag of another object started in between).
class Button : public Selectable {
 public:
  Event<> onClick;

  void OnPointerClick(PointerEvent& e) override;
  /// Fires onClick as a tap would (when interactable).
  void Press();
};

}  // namespace vx
