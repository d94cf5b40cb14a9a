#include "ui/LayoutKit.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "ui/ButtonTweener.h"
#include "ui/UiArt.h"

#include <string>

namespace vx::LayoutKit {

GameObject* Child(std::string_view name, GameObject* parent, Vec2 position, Vec2 size, Vec2 anchor) {
  return UiBuild::Child(name, parent, position, size, anchor);
}

GameObject* Stretched(std::string_view name, GameObject* parent) {
  GameObject* obj = GameObject::Create(std::string(name), parent);
  obj->transform().StretchToParent();
  return obj;
}

Image* Picture(std::string_view name, GameObject* parent, std::string_view sprite, Vec2 position, Vec2 size,
               Color tint) {
  auto* image = Child(name, parent, position, size)->AddComponent<Image>();
  if (!sprite.empty()) UiArt::Apply(*image, sprite, tint);
  image->raycastTarget = false;
  return image;
}

Text* Label(std::string_view name, GameObject* parent, std::string_view text, Vec2 position, Vec2 size,
            float fontSize, Color color, std::string_view font, TextFit fit) {
  auto* label = Child(name, parent, position, size)->AddComponent<Text>();
  label->text = std::string(text);
  label->font = std::string(font);
  label->fontSize = fontSize;
  label->color = color;
  label->alignment = TextAnchor::MiddleCenter;
  label->horizontalOverflow = fit == TextFit::Overflow ? Text::Wrap::Overflow : Text::Wrap::Wrap;
  if (fit == TextFit::Shrink) {
    label->resizeTextForBestFit = true;
    label->resizeTextMaxSize = fontSize;
    label->resizeTextMinSize = fontSize * 0.5f;
  }
  label->raycastTarget = false;
  return label;
}

Button* SpriteButton(std::string_view name, GameObject* parent, std::string_view sprite, Vec2 position, Vec2 size,
                     Press press, Vec2 anchor) {
  GameObject* obj = Child(name, parent, position, size, anchor);
  UiArt::Apply(*obj->AddComponent<Image>(), sprite, Color::White());
  auto* button = obj->AddComponent<Button>();
  switch (press) {
    case Press::Squeeze: button->transition = Selectable::Transition::None; break;
    case Press::Scale: button->transition = Selectable::Transition::Scale; break;
    case Press::Tint:
    case Press::TintAndSqueeze: button->transition = Selectable::Transition::ColorTint; break;
  }
  if (press == Press::Squeeze || press == Press::TintAndSqueeze) obj->AddComponent<ButtonTweener>();
  return button;
}

}  // namespace vx::LayoutKit
