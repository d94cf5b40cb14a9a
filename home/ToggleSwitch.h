#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <functional>

namespace vx {

class Image;

/// The animated on/off switch of the settings: the knob slides across a coloured track.
class ToggleSwitch : public Component {
 public:
  static constexpr float AnimationDuration = 0.2f;

  Image* knob = nullptr;
  Image* background = nullptr;
  Color knobDefaultColor = Color::White();
  Color knobActiveColor = Color::White();
  Color backgroundDefaultColor{0.75f, 0.75f, 0.78f, 1};
  Color backgroundActiveColor{0.30f, 0.78f, 0.40f, 1};
  /// The knob's local X when off; when on it sits at the negation.
  float leftValue = -40;
  /// Called after a user toggle with the new value.
  std::function<void(bool)> onValueChange;
  bool isOn = false;

  /// Sets the value and the look at once, without calling back.
  void SetValue(bool value);
  /// Bound to the switch: flips it, animates, calls back, clicks.
  void Toggle();

 private:
  void UpdateView(bool animated);
};

}  // namespace vx
