#pragma once
// Base of every screen: a full-screen canvas shown and hidden by enabling its Canvas. The
// object stays active while hidden, so the screen's routines, timers and tweens keep running.
// Registers with UIManager when created; leaves it when destroyed, except while quitting.
#include "platform/core/Component.h"

#include <functional>

namespace vx {

class Canvas;

class CanvasController : public Component {
 public:
  /// One listener (assigning replaces it): false when the screen is shown, true when hidden.
  std::function<void(bool hidden)> OnToggle;
  /// The Canvas on the same object; found at creation when the builder left it unset.
  Canvas* canvas = nullptr;

  bool Enabled() const;

  virtual void Show();
  virtual void Hide();

  /// Subclasses extending these call the base first.
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationQuit() override { isQuitting_ = true; }

 private:
  bool isQuitting_ = false;
};

}  // namespace vx
