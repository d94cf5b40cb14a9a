#include "home/NavbarItem.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace vx {

void NavbarItem::Toggle(bool value) {
  isActive = value;
  Refresh();
}

void NavbarItem::Refresh() {
  // A quick second switch must not leave half of the previous motion running.
  for (auto& t : tweens_) t.Kill();
  tweens_.clear();
  const bool on = isActive;
  if (bgImage) {
    tweens_.push_back(DOFade(bgImage, on ? 1.0f : 0.0f, 0.05f));
    tweens_.push_back(Tween::DOLocalMoveY(bgImage->gameObject(), on ? -30.0f : -10.0f, on ? 0.1f : 0.2f));
  }
  if (label) {
    GameObject* obj = label->gameObject();
    if (on) {
      obj->SetActive(true);
      tweens_.push_back(Tween::DOScale(obj, 1.0f, 0.3f).SetEase(Ease::OutBack));
    } else {
      tweens_.push_back(Tween::DOScale(obj, 0.0f, 0.1f).SetEase(Ease::InBack));
      obj->SetActive(false);
    }
  }
  if (icon) {
    tweens_.push_back(Tween::DOLocalMoveY(icon, on ? 50.0f : 0.0f, 0.2f));
    tweens_.push_back(Tween::DOScale(icon, on ? 1.2f : 1.0f, 0.2f).SetEase(on ? Ease::OutBack : Ease::InBack));
  }
  if (layoutElement) {
    LayoutElement* cell = layoutElement;
    if (on) cell->flexibleWidth = 1.1f;
    tweens_.push_back(Tween::To<Vec2>(
        cell, [cell] { return Vec2{cell->flexibleWidth, cell->flexibleHeight}; },
        [cell](Vec2 v) {
          cell->flexibleWidth = v.x;
          cell->flexibleHeight = v.y;
        },
        on ? Vec2{1.3f, 1} : Vec2{1, 1}, 0.2f));
  }
}

}  // namespace vx
