#pragma once
// Continuous spin: every frame the element turns by axis * speed * frame time * 50 degrees
// about its own axes. The canvas is flat: the z part turns the element in its plane, and the x
// and y parts show as the element's height and width following the cosine of their angle (a
// coin turning about its vertical axis). With `stepsPerSecond` set the turn is shown that many
// times a second instead of every frame, at the same speed: a large, faint element (a shine
// behind a dialog) then costs a window a redraw only at each step, not at every frame.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace vx {

class AutoRotate : public Component {
 public:
  static constexpr float DegreesPerUnit = 50;
  /// Steps a second for the slow shines behind the dialogs that wait for a tap: each spans most
  /// of the screen, and a window redraws all it covers at each step (about 9 ms of CPU at
  /// 1080 x 1920 in software), so this keeps such a screen under 5 % of a core.
  static constexpr float ShineSteps = 3;

  Vec3 axis{0, 1, 0};
  float speed = 1;
  /// Times a second the turn is shown; 0: every frame.
  float stepsPerSecond = 0;

  void ChangeAxis(Vec3 value) { axis = value; }
  /// Degrees turned so far about x, y and z.
  Vec3 angles() const { return angles_; }

  void Awake() override;
  void Update() override;

 private:
  Vec3 angles_{0, 0, 0};
  /// Turned since the last step shown.
  Vec3 pending_{0, 0, 0};
  float sinceStep_ = 0;
  Vec3 restScale_{1, 1, 1};
};

}  // namespace vx
