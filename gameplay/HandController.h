#pragma once
#include "platform/core/Component.h"

namespace vx {

/// A hand picture that follows the pointer, pressing in a little while the pointer is down and
/// staying drawn above its siblings.
class HandController : public Component {
 public:
  static constexpr float PressedScale = 0.9f;
  static constexpr float PressSeconds = 0.2f;

  void Update() override;
};

}  // namespace vx
