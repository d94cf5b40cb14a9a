#include "ui/LayoutKit.h"

#include "platform/core/GameObject.h"
#include "platform/render/Letterbox.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "ui/BackControl.h"
#include "ui/ButtonTweener.h"
#include "ui/UiArt.h"

#include <algorithm>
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

GameObject* FullScreen(std::string_view name, GameObject* parent) {
  GameObject* obj = Stretched(name, parent);
  obj->transform().bleed = true;
  return obj;
}

namespace {

// Moves one axis of a point-anchored object to the anchor `to` (0 or 1) of a parent as long as
// the design canvas along that axis, keeping its place on the design canvas.
void Repin(RectTransform& t, int axis, float to) {
  const float length = axis == 0 ? Letterbox::Design.x : Letterbox::Design.y;
  float& min = axis == 0 ? t.anchorMin.x : t.anchorMin.y;
  float& max = axis == 0 ? t.anchorMax.x : t.anchorMax.y;
  float& pos = axis == 0 ? t.anchoredPosition.x : t.anchoredPosition.y;
  pos += (min - to) * length;
  min = max = to;
}

// Stretches one axis of a point-anchored object across its parent, with the distances to both
// edges it has on the design canvas.
void Grow(RectTransform& t, int axis) {
  const float length = axis == 0 ? Letterbox::Design.x : Letterbox::Design.y;
  float& min = axis == 0 ? t.anchorMin.x : t.anchorMin.y;
  float& max = axis == 0 ? t.anchorMax.x : t.anchorMax.y;
  float& pos = axis == 0 ? t.anchoredPosition.x : t.anchoredPosition.y;
  float& size = axis == 0 ? t.sizeDelta.x : t.sizeDelta.y;
  const float pivot = axis == 0 ? t.pivot.x : t.pivot.y;
  // Its edges on the design canvas, from the parent's low edge.
  const float low = min * length + pos - pivot * size;
  const float high = low + size;
  min = 0;
  max = 1;
  size = high - low - length;
  pos = low + pivot * (high - low) - pivot * length;
}

}  // namespace

GameObject* PinTop(GameObject* obj) {
  Repin(obj->transform(), 1, 1);
  return obj;
}
GameObject* PinBottom(GameObject* obj) {
  Repin(obj->transform(), 1, 0);
  return obj;
}
GameObject* PinLeft(GameObject* obj) {
  Repin(obj->transform(), 0, 0);
  return obj;
}
GameObject* PinRight(GameObject* obj) {
  Repin(obj->transform(), 0, 1);
  return obj;
}
GameObject* GrowTall(GameObject* obj) {
  Grow(obj->transform(), 1);
  return obj;
}
GameObject* GrowWide(GameObject* obj) {
  Grow(obj->transform(), 0);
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

std::string PopupTitle(std::string_view title) {
  std::string out(title);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

GameObject* PopupPanel(GameObject* root, Vec2 size, std::string_view title, Text** titleLabel, GameObject** ribbon) {
  GameObject* panel = Child("Panel", root, {0, 0}, size);
  auto* image = panel->AddComponent<Image>();
  UiArt::Apply(*image, UiArt::Panel, Color::White());
  // The ribbon's ends (its tails) stop 130 units short of the panel's sides: the close control
  // sits in the corner beside them.
  const float width = std::max(360.0f, std::min(size.x - 260, 760.0f));
  GameObject* band = Picture("Title", panel, PopupRibbon, {0, size.y / 2 - 10}, {width, PopupRibbonHeight})->gameObject();
  Text* label = Label("Label", band, PopupTitle(title), {0, 14}, {width - 140, 100}, 58, Color::White(), FontBold,
                      TextFit::Shrink);
  OneLine(label);
  band->SetActive(!title.empty());
  if (titleLabel) *titleLabel = label;
  if (ribbon) *ribbon = band;
  return panel;
}

Button* PopupClose(GameObject* panel, Vec2 size) {
  Button* close = SpriteButton("CloseButton", panel, "UI/IconButtons/Close", {size.x / 2 - 66, size.y / 2 - 66},
                               {104, 104}, Press::TintAndSqueeze);
  return BackControl::Mark(close);
}

}  // namespace vx::LayoutKit
