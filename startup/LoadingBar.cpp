#include "startup/LoadingBar.h"

#include "platform/tween/Tween.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

#include <cfenv>
#include <cmath>

namespace vx {

std::string LoadingBar::Percent(float value) {
  // nearbyint follows the current rounding mode, which is to-nearest-even by default.
  const auto percent = static_cast<long>(std::nearbyint(static_cast<double>(value) * 100.0));
  return std::to_string(percent) + "%";
}

void LoadingBar::StartTextTween(float value, float duration, float delay) {
  textTween_ = Tween::ToFloat(this, currentValue, value, duration, [this](float v) {
    currentValue = v;
    if (progressLabel) progressLabel->text = Percent(v);
  });
  if (delay > 0) textTween_.SetDelay(delay);
}

void LoadingBar::UpdateProgress(float value) {
  if (slider) {
    // Every move of the slider, a waiting creep included, ends at once.
    Tween::Complete(slider);
    DOValue(slider, value, StepDuration).SetEase(Ease::OutFlash);
  }
  if (textTween_.IsActive()) textTween_.Kill();
  StartTextTween(value, StepDuration, 0);
}

void LoadingBar::SmoothProgress(float value, float duration, float delay) {
  // A move still running goes on: the creep reads its start once its delay is over.
  if (slider) DOValue(slider, value, duration).SetEase(Ease::OutFlash).SetDelay(delay);
  if (textTween_.IsActive()) textTween_.Complete();
  StartTextTween(value, duration, delay);
}

}  // namespace vx
