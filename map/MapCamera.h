#pragma once
// The map's camera: follows a target with a resting offset, or closer and faster while the
// target walks.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace vx {

class Camera;
class GameObject;

class MapCamera : public Component {
 public:
  static constexpr float RestingFactor = 5;
  static constexpr float MovingFactor = 15;

  GameObject* target = nullptr;
  Vec3 mainOffset{0, -160, 0};
  Vec3 movingOffset{0, -110, 0};
  /// 0 resting, non-zero while following a walking target.
  int activeOffset = 0;
  /// The player holds the view (zoomed or panned): the camera stays where it is put.
  bool held = false;
  Camera* camera = nullptr;

  /// Follows `newTarget`, jumping to it at once.
  void SetTarget(GameObject* newTarget);
  void SetOffset(bool isMoving) { activeOffset = isMoving ? 1 : 0; }
  Vec3 Position() const;
  void LateUpdate() override;
};

}  // namespace vx
