#include "ui/LayoutKit.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/ButtonTweener.h"
#include "ui/UiArt.h"

#include <string>

namespace vx::LayoutKit {

GameObject* Child(std::string_view name, GameObject* parent, Vec2 position, Vec2 size) {
  GameObject* obj = GameObject::Create(std::string(name), parent);
  obj->transform().anchoredPosition = position;
  obj->transform().sizeDelta = size;
  return obj;
}

GameObject* Stretched(std::string_view name, GameObject* parent) {
  GameObject* obj = GameObject::Create(std::string(name), parent);
  obj->transform().StretchToParent();
  return obj;
}

Image* Picture(std::string_view name, GameObject* parent, std::string_view sprite, Vec2 position, Vec2 size,
               Color tint) {
  auto* image = Child(name, parent, position, size)->AddComponent<Image>();
  UiArt::Apply(*image, sprite, tint);
  image->raycastTarget = false;
  return image;
}

Text* Label(std::string_view name, GameObject* parent, std::string_view text, Vec2 position, Vec2 size,
            float fontSize, Color color) {
  auto* label = Child(name, parent, position, size)->AddComponent<Text>();
  label->text = std::string(text);
  label->font = std::string(FontBold);
  label->fontSize = fontSize;
  label->color = color;
  label->alignment = TextAnchor::MiddleCenter;
  label->horizontalOverflow = Text::Wrap::Overflow;
  label->raycastTarget = false;
  return label;
}

Button* SpriteButton(std::string_view name, GameObject* parent, std::string_view sprite, Vec2 position, Vec2 size) {
  GameObject* obj = Child(name, parent, position, size);
  auto* image = obj->AddComponent<Image>();
  UiArt::Apply(*image, sprite, Color::White());
  auto* button = obj->AddComponent<Button>();
  button->transition = Selectable::Transition::None;
  obj->AddComponent<ButtonTweener>();
  return button;
}

}  // namespace vx::LayoutKit
