#include "skins/SkinButton.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <string>

namespace vx {

namespace {

constexpr Color LockedTint{0, 0, 0, 100 / 255.0f};

void SetActive(GameObject* obj, bool active) {
  if (obj) obj->SetActive(active);
}

void SetInteractable(Button* button, bool on) {
  if (button) button->interactable = on;
}

}  // namespace

std::string SkinButton::PercentText(float progress) {
  // nearbyint follows the default rounding mode: halves go to the even neighbour.
  return std::to_string(static_cast<int>(std::nearbyint(progress * 100.0f))) + "%";
}

void SkinButton::SetBackground(int state) {
  if (!background) return;
  switch (state) {
    case 0: background->sprite = selectedSprite; break;
    case 1: background->sprite = unlockedSprite; break;
    case 2: background->sprite = lockedSprite; break;
    default: break;
  }
}

void SkinButton::SetViewSelected(bool isSelected) {
  if (!selectedView) return;
  Tween::Kill(selectedView);
  if (isSelected) {
    selectedView->SetActive(true);
    Tween::DOScale(selectedView, 1, 0.3f).SetEase(Ease::OutBack);
  } else {
    Tween::DOScale(selectedView, 0, 0.1f).SetEase(Ease::InBack);
  }
}

void SkinButton::SetViewUnlocked() {
  SetActive(progressView, false);
  SetActive(unlockedAtView, false);
  SetActive(claimButton ? claimButton->gameObject() : nullptr, false);
  SetInteractable(selectButton, true);
  if (progressFill) progressFill->fillAmount = 1;
  if (icon) icon->color = Color::White();
}

void SkinButton::SetViewProgress(float progress) {
  SetInteractable(selectButton, false);
  if (icon) icon->color = LockedTint;
  SetActive(claimButton ? claimButton->gameObject() : nullptr, false);
  SetActive(unlockedAtView, true);
  if (!(progress > 0)) {
    if (progressFill) progressFill->fillAmount = 0;
    SetActive(progressView, false);
    return;
  }
  SetActive(progressView, true);
  if (progressFill) progressFill->fillAmount = progress;
  if (progressLabel) progressLabel->text = PercentText(progress);
}

void SkinButton::SetViewReadyToClaim() {
  SetInteractable(selectButton, true);
  SetInteractable(claimButton, true);
  SetActive(progressView, false);
  SetActive(unlockedAtView, false);
  if (progressFill) progressFill->fillAmount = 1;
  if (icon) icon->color = Color::White();
  SetActive(claimButton ? claimButton->gameObject() : nullptr, true);
}

void SkinButton::HandleClickEvent() {
  if (OnClick) OnClick(index);
}

void SkinButton::HandleUnlockEvent() {
  if (OnUnlockClick) OnUnlockClick(index);
}

}  // namespace vx
