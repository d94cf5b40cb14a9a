#include "ui/BackControl.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "ui/UIManager.h"

namespace vx {

Button* BackControl::Mark(Button* button) {
  if (button && !button->gameObject()->GetComponent<BackControl>()) {
    button->gameObject()->AddComponent<BackControl>();
  }
  return button;
}

bool BackControl::Reachable() const {
  const Button* button = gameObject()->GetComponent<Button>();
  return button && button->isActiveAndEnabled() && button->IsInteractable() &&
         Input::WouldReach(gameObject());
}

bool BackControl::TryPress() {
  if (!Reachable()) return false;
  gameObject()->GetComponent<Button>()->Press();
  return true;
}

void BackControl::OnEnable() { UIManager::Instance()->AddBackControl(this); }

void BackControl::OnDisable() {
  // A registry already gone (engine teardown) is not made again.
  if (UIManager::HasInstance()) UIManager::Instance()->RemoveBackControl(this);
}

}  // namespace vx
