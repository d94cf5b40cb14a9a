#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/RectTransform.h"

namespace vx {

class Graphic;

/// Base of controls that react to the pointer (button, slider, input field): the interactable
/// flag, canvas-group gating, and the press transition on a target graphic.
class Selectable : public Component {
 public:
  enum class Transition { None, ColorTint, Scale, ColorTintAndScale };
  struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;  ///< unscaled seconds
  };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  /// Scale of the target object while pressed (Scale transitions).
  float pressedScale = 0.95f;
  /// Tinted by ColorTint; defaults to the graphic on the same object.
  Graphic* targetGraphic = nullptr;

  /// Interactable and allowed by every canvas group above.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnPointerDown(PointerEvent& e) override;
  void OnPointerUp(PointerEvent& e) override;
  bool HandlesPointer() const override { return true; }

 protected:
  bool pressed_ = false;

 private:
  void ApplyTransition(bool instant);
  Color tint_{1, 1, 1, 1};
  Color tintFrom_{1, 1, 1, 1};
  Color tintTo_{1, 1, 1, 1};
  float tintT_ = 1;
  Vec3 baseScale_{1, 1, 1};
  bool scaled_ = false;
  int lastState_ = -1;
};

}  // namespace vx
