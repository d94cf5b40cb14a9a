#pragma once
// Taps go front to back: canvases with the higher sort order first, within a canvas the last
// drawn first (later siblings and children before their parents). A graphic is hit when it
// catches taps, the point is inside its (rotated, scaled) rectangle and every clipping mask
// above it, its own hit test agrees (image alpha threshold), and no canvas group above it
// lets taps pass. A scroll view's own rectangle is hit last of all its object holds (the
// hit then has no graphic), so drags and wheel turns anywhere over a list reach it.
#include "platform/core/Math.h"

#include <vector>

namespace vx {

class GameObject;
class Graphic;
class Canvas;

struct RaycastHit {
  GameObject* object = nullptr;
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
};

class Raycaster {
 public:
  /// Every hit under `screen`, front to back.
  static std::vector<RaycastHit> RaycastAll(Vec2 screen);
  /// The front hit's object, or null.
  static GameObject* RaycastTop(Vec2 screen);
};

}  // namespace vx
