#include "gameplay/HandController.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransformUtility.h"

namespace vx {

void HandController::Update() {
  GameObject* self = gameObject();
  const Canvas* canvas = self->GetComponentInParent<Canvas>();
  const Camera* cam = canvas ? canvas->EffectiveCamera() : nullptr;
  RectTransformUtility::SetWorldPosition(self, RectTransformUtility::ScreenToWorld(Input::mousePosition(), cam));
  if (Input::GetMouseButtonDown(0)) {
    Tween::Kill(self);
    Tween::DOScale(self, PressedScale, PressSeconds);
  } else if (Input::GetMouseButtonUp(0)) {
    Tween::Kill(self);
    Tween::DOScale(self, 1, PressSeconds);
  }
  if (self->parent() && self->SiblingIndex() != static_cast<int>(self->parent()->childCount()) - 1) {
    self->SetAsLastSibling();
  }
}

}  // namespace vx
