#include "home/LockableButton.h"

#include "platform/core/GameObject.h"

namespace vx {

void LockableButton::ToggleLock(bool value) {
  isLocked = value;
  if (lockArea) lockArea->SetActive(value);
}

void LockableButton::HandleClickEvent() {
  if (OnClick) OnClick();
}

}  // namespace vx
