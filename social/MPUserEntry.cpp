#include "social/MPUserEntry.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace vx {

void MPUserEntry::SetUsername(const std::string& userName) {
  if (nameLabel) nameLabel->text = userName;
}

void MPUserEntry::SetView(const std::string& userName, bool isWinner, bool isSelf) {
  SetUsername(userName);
  if (bgImage) bgImage->sprite = bgVariants[isSelf ? 0 : 1];
  if (iconImage) iconImage->sprite = iconVariants[isWinner ? 0 : 1];
}

void MPUserEntry::Animate(float delay) {
  const float start = delay + LeadIn;
  if (canvasGroup) {
    CanvasGroup* group = canvasGroup;
    group->alpha = 0;
    Tween::To<float>(group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.0f,
                     FadeSeconds)
        .SetDelay(start);
  }
  GameObject* obj = gameObject();
  obj->transform().localScale = {StartScale, StartScale, 1};
  Tween::DOScale(obj, 1, ShrinkSeconds).SetEase(Ease::OutBack).SetDelay(start);
}

}  // namespace vx
