#pragma once
#include "platform/core/Component.h"
#include "platform/tween/TweenHandle.h"

namespace vx {

class Slider;
class Text;

/// The start-up progress bar: the slider eases with out-flash while the percentage label counts
/// on its own tween.
class LoadingBar : public Component {
 public:
  static constexpr float StepDuration = 0.75f;

  Slider* slider = nullptr;
  Text* progressLabel = nullptr;
  float currentValue = 0;

  /// Finishes every slider move, then animates slider and label to `value` over 0.75 s.
  void UpdateProgress(float value);
  /// Animates to `value` over `duration` after `delay`; a running label tween jumps to its end.
  void SmoothProgress(float value, float duration, float delay);

  /// The label text for a value: percent rounded to nearest, halves to even.
  static std::string Percent(float value);

 private:
  void StartTextTween(float value, float duration, float delay);
  TweenHandle textTween_;
};

}  // namespace vx
