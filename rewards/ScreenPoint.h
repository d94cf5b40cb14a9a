#pragma once
// Screen points of canvas objects. Overlay canvases are laid out in screen units already; objects
// under a world-space canvas (or under none) go through the camera that shows them.
#include "platform/core/Math.h"

namespace vx {

class GameObject;

namespace ScreenPoint {

/// Where the object's pivot is on the screen.
Vec2 Of(const GameObject* obj);
/// Moves the object so that its pivot lands on `screen`.
void Place(GameObject* obj, Vec2 screen);

}  // namespace ScreenPoint
}  // namespace vx
