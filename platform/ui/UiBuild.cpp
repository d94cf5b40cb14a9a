#include "platform/ui/UiBuild.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

#include <string>

namespace vx::UiBuild {

GameObject* Child(std::string_view name, GameObject* parent, Vec2 position, Vec2 size, Vec2 anchor) {
  GameObject* obj = GameObject::Create(std::string(name), parent);
  RectTransform& t = obj->transform();
  t.anchorMin = t.anchorMax = anchor;
  t.anchoredPosition = position;
  t.sizeDelta = size;
  return obj;
}

Text* Label(std::string_view name, GameObject* parent, Vec2 position, Vec2 size, float fontSize, Color color) {
  auto* text = Child(name, parent, position, size)->AddComponent<Text>();
  text->fontSize = fontSize;
  text->color = color;
  text->alignment = TextAnchor::MiddleCenter;
  text->raycastTarget = false;
  return text;
}

}  // namespace vx::UiBuild
