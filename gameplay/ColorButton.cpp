#include "gameplay/ColorButton.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace vx {

vx::Color ColorButton::Color() const { return colorImage ? colorImage->color : vx::Color::Clear(); }

void ColorButton::Initialize(vx::Color color) {
  if (colorImage) colorImage->color = color;
}

void ColorButton::SetSymbol(std::shared_ptr<Sprite> picture) {
  if (!symbol) return;
  const bool shown = picture != nullptr;
  symbol->sprite = std::move(picture);
  symbol->gameObject()->SetActive(shown);
}

void ColorButton::SetView(bool isActive) {
  if (!outline) return;
  Tween::Kill(outline);
  if (isActive) {
    Tween::DOScale(outline, 1, 0.2f).SetEase(Ease::OutBack);
  } else {
    Tween::DOScale(outline, 0, 0.1f).SetEase(Ease::InBack);
  }
}

}  // namespace vx
