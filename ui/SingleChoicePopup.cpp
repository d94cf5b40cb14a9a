#include "ui/SingleChoicePopup.h"

#include "platform/storage/ResourceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/LayoutKit.h"
#include "ui/UiArt.h"

namespace vx {

using namespace LayoutKit;

namespace {

GameObject* Build(GameObject* parent) {
  GameObject* root = Stretched("SingleChoicePopup", parent);
  auto* dim = root->AddComponent<Image>();
  dim->color = Color{0, 0, 0, 0.5f};  // also swallows taps meant for the screen below

  GameObject* panel = Child("Panel", root, {0, 0}, {860, 640});
  auto* panelImage = panel->AddComponent<Image>();
  UiArt::Apply(*panelImage, UiArt::Panel, Color::White());

  Text* title = Label("Title", panel, "", {0, 220}, {780, 100}, 64, Ink, DefaultFont, TextFit::Wrap);
  title->fontStyle = Text::Style::Bold;
  Text* content = Label("Content", panel, "", {0, 30}, {780, 260}, 44, Ink, DefaultFont, TextFit::Wrap);

  Button* button = SpriteButton("Button", panel, UiArt::Button, {0, -220}, {420, 120}, Press::TintAndSqueeze);
  GameObject* buttonObj = button->gameObject();
  auto* buttonImage = buttonObj->GetComponent<Image>();
  if (!buttonImage->sprite) buttonImage->color = UiArt::Blue;
  Text* buttonText =
      Label("Label", buttonObj, "", {0, 0}, {420, 120}, 48, Color::White(), DefaultFont, TextFit::Wrap);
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
