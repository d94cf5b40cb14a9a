#pragma once
#include "platform/core/Component.h"

#include <functional>

namespace vx {

class GameObject;

/// A button that shows a lock area while locked. Clicks reach OnClick either way: the owner
/// decides what a click on a locked button means.
class LockableButton : public Component {
 public:
  GameObject* lockArea = nullptr;
  bool isLocked = false;
  std::function<void()> OnClick;

  void ToggleLock(bool value);
  /// Bound to the button.
  void HandleClickEvent();
};

}  // namespace vx
