#include "platform/ui/Button.h"

namespace vx {

void Button::OnPointerClick(PointerEvent&) { Press(); }

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick();
}

}  // namespace vx
