#include "ui/SingleChoicePopup.h"

#include "platform/storage/ResourceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/ButtonTweener.h"
#include "ui/UiArt.h"

namespace vx {

namespace {

Text* Label(const char* name, GameObject* parent, Vec2 position, Vec2 size, float fontSize) {
  GameObject* obj = GameObject::Create(name, parent);
  obj->transform().anchoredPosition = position;
  obj->transform().sizeDelta = size;
  auto* text = obj->AddComponent<Text>();
  text->fontSize = fontSize;
  text->alignment = TextAnchor::MiddleCenter;
  text->color = UiArt::Ink;
  text->raycastTarget = false;
  return text;
}

GameObject* Build(GameObject* parent) {
  GameObject* root = GameObject::Create("SingleChoicePopup", parent);
  root->transform().StretchToParent();
  auto* dim = root->AddComponent<Image>();
  dim->color = Color{0, 0, 0, 0.5f};  // also swallows taps meant for the screen below

  GameObject* panel = GameObject::Create("Panel", root);
  panel->transform().sizeDelta = {860, 640};
  auto* panelImage = panel->AddComponent<Image>();
  UiArt::Apply(*panelImage, UiArt::Panel, Color::White());

  Text* title = Label("Title", panel, {0, 220}, {780, 100}, 64);
  title->fontStyle = Text::Style::Bold;
  Text* content = Label("Content", panel, {0, 30}, {780, 260}, 44);

  GameObject* buttonObj = GameObject::Create("Button", panel);
  buttonObj->transform().anchoredPosition = {0, -220};
  buttonObj->transform().sizeDelta = {420, 120};
  auto* buttonImage = buttonObj->AddComponent<Image>();
  if (!UiArt::Apply(*buttonImage, UiArt::Button, Color::White())) buttonImage->color = UiArt::Blue;
  auto* button = buttonObj->AddComponent<Button>();
  buttonObj->AddComponent<ButtonTweener>();
  Text* buttonText = Label("Label", buttonObj, {0, 0}, {420, 120}, 48);
  buttonText->color = Color::White();
  buttonText->fontStyle = Text::Style::Bold;

  auto* popup = root->AddComponent<SingleChoicePopup>();
  popup->title = title;
  popup->content = content;
  popup->buttonText = buttonText;
  button->onClick.Add([h = Handle<SingleChoicePopup>(popup)] {
    if (h) h->PerformButtonAction();
  });
  return root;
}

}  // namespace

void SingleChoicePopup::Init(const SingleChoicePopupParameters& parameters) {
  Popup::Init(parameters);
  if (buttonText) buttonText->text = parameters.ButtonText();
  onButtonClick_ = parameters.OnButtonClick();
}

void SingleChoicePopup::PerformButtonAction() {
  if (onButtonClick_) onButtonClick_();
  if (popupObject_) popupObject_->SetActive(false);
}

void SingleChoicePopup::RegisterTemplate() {
  ResourceStore::Instance().RegisterTemplate(std::string(TemplateName), Build);
}

}  // namespace vx
