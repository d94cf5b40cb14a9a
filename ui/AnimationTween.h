#pragma once
// Attention pulse: from the first frame the element swells to 1.1 and back twice, rests 2 s,
// and does it again for as long as it exists.
#include "platform/core/Component.h"
#include "platform/tween/TweenHandle.h"

namespace vx {

class AnimationTween : public Component {
 public:
  static constexpr float PulseScale = 1.1f;
  static constexpr float FirstLoopDuration = 0.3f;
  static constexpr float LoopDuration = 0.25f;
  static constexpr float Rest = 2.0f;
  /// Up, down, up, down.
  static constexpr int Loops = 4;

  /// The running pulse.
  TweenHandle tween;

  void Start() override;
  void OnDestroy() override { tween.Kill(); }

 private:
  void Pulse(float duration, float delay);
};

}  // namespace vx
