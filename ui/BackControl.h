#pragma once
// Marks the control that goes back from where it stands: a screen's back button, a dialog's
// close or cancel. "Back" (Escape on the desktop, a phone's back key) presses the latest shown
// of these that a tap could reach now, so the top dialog's close goes before anything beneath
// it, a screen's back goes when nothing covers it, and nothing happens where no such control
// shows: a dialog with no way out, the home screen, a screen that blocks input.
#include "platform/core/Component.h"

namespace vx {

class Button;

class BackControl : public Component {
 public:
  /// Puts the mark on the button's object; the button comes back for chaining.
  static Button* Mark(Button* button);

  /// A tap at the control's centre would reach it now and its button takes taps.
  bool Reachable() const;
  /// Presses the button as a tap would, when it is reachable; false otherwise.
  bool TryPress();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace vx
