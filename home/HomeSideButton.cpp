#include "home/HomeSideButton.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace vx {

void HomeSideButton::Unlock() {
  unlocked_ = true;
  if (fieldImage) fieldImage->color = Color::White();
  if (lockedIcon) lockedIcon->SetActive(false);
  if (defaultIcon) defaultIcon->SetActive(true);
  if (lockImage) lockImage->gameObject()->SetActive(false);
  if (fxObject) fxObject->SetActive(true);
  SetLabel(UnlockedLabel);
}

void HomeSideButton::SetLabel(std::string_view value) {
  if (label) label->text = std::string(value);
}

}  // namespace vx
