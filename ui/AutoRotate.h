#pragma once
// Continuous spin: every frame the element turns by axis * speed * frame time * 50 degrees
// about its own axes. The canvas is flat: the z part turns the element in its plane, and the x
// and y parts show as the element's height and width following the cosine of their angle (a
// coin turning about its vertical axis).
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace vx {

class AutoRotate : public Component {
 public:
  static constexpr float DegreesPerUnit = 50;

  Vec3 axis{0, 1, 0};
  float speed = 1;

  void ChangeAxis(Vec3 value) { axis = value; }
  /// Degrees turned so far about x, y and z.
  Vec3 angles() const { return angles_; }

  void Awake() override;
  void Update() override;

 private:
  Vec3 angles_{0, 0, 0};
  Vec3 restScale_{1, 1, 1};
};

}  // namespace vx
