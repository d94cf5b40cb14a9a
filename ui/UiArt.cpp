/*
 * Probes the resource store before loading, so Apply can degrade to colour alone.
 */
#include "ui/UiArt.h"

#include "platform/storage/ResourceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

#include <string>

namespace vx {

std::shared_ptr<Sprite> UiArt::Load(std::string_view name) {
  // The store check needs the extension; Sprite::Load gets the bare name.
  if (!ResourceStore::Instance().Exists(std::string(name) + ".png")) return nullptr;
  return Sprite::Load(name);
}

bool UiArt::Apply(Image& image, std::string_view name, Color tint) {
  image.color = tint;
  image.sprite = Load(name);
  if (!image.sprite) return false;
  // A borderless sprite leaves the image's existing type unchanged.
  if (!image.sprite->border().IsZero()) image.type = Image::Type::Sliced;
  return true;
}

}  // namespace vx
