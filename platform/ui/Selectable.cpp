#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace vx {
namespace {
Color Mul(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }
}  // namespace

bool Selectable::IsInteractable() const {
  return interactable && CanvasGroup::GroupsAllowInteraction(gameObject());
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
  ApplyTransition(true);
}

void Selectable::OnDisable() {
  pressed_ = false;
  ApplyTransition(true);
}

void Selectable::OnPointerDown(PointerEvent&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  ApplyTransition(false);
}

void Selectable::OnPointerUp(PointerEvent&) {
  pressed_ = false;
  ApplyTransition(false);
}

void Selectable::ApplyTransition(bool instant) {
  const int state = !IsInteractable() ? 2 : (pressed_ ? 1 : 0);
  if (state == lastState_ && !instant) return;
  lastState_ = state;
  const bool tintOn = transition == Transition::ColorTint || transition == Transition::ColorTintAndScale;
  const bool scaleOn = transition == Transition::Scale || transition == Transition::ColorTintAndScale;
  if (tintOn) {
    const Color target = Mul(state == 2 ? colors.disabledColor
                                        : (state == 1 ? colors.pressedColor : colors.normalColor),
                             colors.colorMultiplier);
    tintFrom_ = tint_;
    tintTo_ = target;
    tintT_ = (instant || colors.fadeDuration <= 0) ? 1 : 0;
    if (tintT_ >= 1) tint_ = target;
    if (targetGraphic) targetGraphic->transitionTint = tint_;
  }
  if (scaleOn) {
    auto& s = gameObject()->transform().localScale;
    if (state == 1 && !scaled_) {
      baseScale_ = s;
      s = baseScale_ * pressedScale;
      scaled_ = true;
    } else if (state != 1 && scaled_) {
      s = baseScale_;
      scaled_ = false;
    }
  }
}

void Selectable::Update() {
  const int state = !IsInteractable() ? 2 : (pressed_ ? 1 : 0);
  if (state != lastState_) ApplyTransition(false);
  if (tintT_ < 1) {
    tintT_ = std::min(1.0f, tintT_ + Time::unscaledDeltaTime() / colors.fadeDuration);
    tint_ = Lerp(tintFrom_, tintTo_, tintT_);
    if (targetGraphic) targetGraphic->transitionTint = tint_;
  }
}

}  // namespace vx
