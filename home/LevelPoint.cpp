#include "home/LevelPoint.h"

#include "core/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>

namespace vx {

void LevelPoint::SetView(int level, std::shared_ptr<Sprite> bgSprite, bool canInteract) {
  if (hidden) return;
  if (levelLabel) {
    levelLabel->text = std::to_string(level);
    levelLabel->color = canInteract ? Color::White() : LockedLabel;
  }
  if (background) background->sprite = std::move(bgSprite);
  if (button) button->interactable = canInteract;
  if (glowImage) {
    glowImage->gameObject()->SetActive(true);
    glowImage->color.a = canInteract ? 1.0f : 0.0f;
  }
  if (level > GameManager::TotalLevels) ToggleRewardObject(false);
}

void LevelPoint::ToggleRewardObject(bool value) {
  if (rewardObj) rewardObj->SetActive(value);
}

void LevelPoint::ToggleReady(bool value) {
  if (!value) return;
  if (readyToPlayObj) readyToPlayObj->SetActive(true);
  // A rebuilt path pulses the same point again: one pulse, not two fighting.
  Tween::Kill(gameObject());
  gameObject()->transform().localScale = {1, 1, 1};
  Tween::DOScale(gameObject(), PulseScale, PulseDuration).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

void LevelPoint::Hide() {
  if (hidden) return;
  if (glowImage) glowImage->gameObject()->SetActive(false);
  if (background) {
    shownBackground_ = background->color;
    background->color = Color::Clear();
  }
  if (levelLabel) levelLabel->color = Color::Clear();
  hidden = true;
}

void LevelPoint::Reveal() {
  if (!hidden) return;
  hidden = false;
  if (glowImage) glowImage->gameObject()->SetActive(true);
  if (background) background->color = shownBackground_;
  // SetView writes the label's colour.
}

}  // namespace vx
