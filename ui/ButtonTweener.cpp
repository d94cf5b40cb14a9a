#include "ui/ButtonTweener.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"

namespace vx {

void ButtonTweener::Awake() {
  if (!tweenTarget) tweenTarget = gameObject();
  if (!button) button = GetComponent<Button>();
}

bool ButtonTweener::Allowed() {
  // The layout may add the button after this component.
  if (!button) button = GetComponent<Button>();
  return !button || button->IsInteractable();
}

void ButtonTweener::OnPointerDown(PointerEvent&) {
  if (!Allowed() || !tweenTarget) return;
  tween_.Kill();
  tweenTarget->transform().localScale = baseScale;
  tween_ = Tween::DOScale(tweenTarget, targetScale, downDuration).SetEase(downEase);
}

void ButtonTweener::OnPointerUp(PointerEvent&) {
  if (!Allowed() || !tweenTarget) return;
  tween_.Kill();
  tween_ = Tween::DOScale(tweenTarget, baseScale, upDuration).SetEase(upEase);
}

}  // namespace vx
