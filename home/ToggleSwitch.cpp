#include "home/ToggleSwitch.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"
#include "services/AudioManager.h"

namespace vx {

void ToggleSwitch::SetValue(bool value) {
  isOn = value;
  UpdateView(false);
}

void ToggleSwitch::Toggle() {
  isOn = !isOn;
  UpdateView(true);
  if (onValueChange) onValueChange(isOn);
  AudioManager::Instance()->PlayButton();
}

void ToggleSwitch::UpdateView(bool animated) {
  const Color knobColor = isOn ? knobActiveColor : knobDefaultColor;
  const Color trackColor = isOn ? backgroundActiveColor : backgroundDefaultColor;
  const float x = isOn ? -leftValue : leftValue;
  if (knob) {
    Tween::Kill(knob->gameObject());
    Tween::Kill(knob);
    if (animated) {
      Tween::DOLocalMoveX(knob->gameObject(), x, AnimationDuration);
      DOColor(knob, knobColor, AnimationDuration);
    } else {
      knob->gameObject()->transform().localPosition.x = x;
      knob->color = knobColor;
    }
  }
  if (background) {
    Tween::Kill(background);
    if (animated) {
      DOColor(background, trackColor, AnimationDuration);
    } else {
      background->color = trackColor;
    }
  }
}

}  // namespace vx
