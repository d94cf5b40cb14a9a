#pragma once
#include "platform/core/Math.h"

namespace vx {

class GameObject;

/// One pointer (mouse or finger) as the components hit by it see it. Positions are in screen
/// space = canvas units of the reference canvas, origin lower left, y up.
class PointerEvent {
 public:
  int pointerId = 0;            ///< 0 = mouse / first finger
  Vec2 position;                ///< where the pointer is now
  Vec2 pressPosition;           ///< where it went down
  Vec2 delta;                   ///< movement since the last event
  GameObject* pointerPress = nullptr;         ///< the object that took the press
  GameObject* pointerCurrentRaycast = nullptr;  ///< top object under the pointer now
  GameObject* pointerDrag = nullptr;          ///< the object receiving drag events
  bool dragging = false;
  /// Cleared when a drag starts on another object: the release then does not click.
  bool eligibleForClick = true;
  int clickCount = 0;
  double pressTime = 0;         ///< unscaled time of the press
  /// Set by a handler to stop the event bubbling further up.
  bool used = false;
};

}  // namespace vx
