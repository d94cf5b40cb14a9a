#include "map/MapPart.h"

#include "map/FlagPicture.h"
#include "map/MapData.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiTweens.h"

namespace vx {

const std::string& MapPart::Name() const {
  static const std::string empty;
  return data ? data->name : empty;
}

Rect MapPart::Box() const {
  const Vec2 centre = transform().anchoredPosition;
  const Vec2 size = transform().sizeDelta;
  return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

float MapPart::PicturePixels() const {
  const Vec2 size = transform().sizeDelta;
  return size.x * size.y * Density() * Density();
}

void MapPart::ShowShape() {
  if (!meshRenderer || !data) return;
  if (!meshRenderer->sprite && !filled_) meshRenderer->SetSprite(data->mask);
  meshRenderer->SetEnabled(true);
}

void MapPart::SetView(Color color) {
  ShowShape();
  if (meshRenderer) meshRenderer->color = color;
}

void MapPart::Highlight(Color color) {
  if (!meshRenderer || !data) return;
  highlighted_ = true;
  // The shape appears clear and takes the colour, so the country lights up out of the map.
  if (!filled_) {
    ShowShape();
    meshRenderer->color = {color.r, color.g, color.b, 0};
  }
  DOColor(meshRenderer, color, HighlightDuration).SetDelay(HighlightDelay);
}

void MapPart::FillWithFlag() {
  if (!data || fillLevel.empty()) return;
  filled_ = true;
  pending_ = true;
  if (FlagPicture::HasFilledPart(*data, fillLevel, Density())) PaintPending();
}

void MapPart::PaintPending() {
  if (!pending_) return;
  pending_ = false;
  if (!meshRenderer) return;
  if (auto sprite = FlagPicture::FilledPart(*data, maskScale, fillLevel, Density())) {
    meshRenderer->sprite = std::move(sprite);
    if (!highlighted_) meshRenderer->color = Color::White();
    meshRenderer->SetEnabled(true);
  }
}

}  // namespace vx
