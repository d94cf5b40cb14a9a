#include "ui/NoConnectionModal.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UiArt.h"

namespace vx {

void NoConnectionModal::OnEnable() {
  if (waitingText) waitingText->transform().localScale = {1, 1, 1};
  if (connectedText) connectedText->SetActive(false);
  gameObject()->SetAsLastSibling();
}

void NoConnectionModal::OnConnected() {
  if (connectedText) {
    connectedText->SetActive(true);
    connectedText->transform().localScale = {0, 0, 0};
    Tween::DOScale(connectedText, 1.0f, 0.5f).SetEase(Ease::OutBack);
  }
  if (waitingText) Tween::DOScale(waitingText, 0.0f, 0.3f);
  Invoke("Hide", HideDelay, [this] { Hide(); });
}

namespace {
Text* Message(const char* name, GameObject* parent, const char* text, Color color) {
  GameObject* obj = GameObject::Create(name, parent);
  obj->transform().sizeDelta = {760, 260};
  auto* label = obj->AddComponent<Text>();
  label->text = text;
  label->fontSize = 52;
  label->alignment = TextAnchor::MiddleCenter;
  label->color = color;
  label->raycastTarget = false;
  return label;
}
}  // namespace

NoConnectionModal* NoConnectionModal::Build(GameObject* parent) {
  GameObject* root = GameObject::Create("NoConnectionModal", parent);
  root->transform().StretchToParent();
  GameObject* backdropObj = GameObject::Create("Backdrop", root);
  backdropObj->transform().StretchToParent();
  auto* backdrop = backdropObj->AddComponent<Image>();
  backdrop->color = Color{0, 0, 0, 0};

  GameObject* panel = GameObject::Create("Panel", root);
  panel->transform().sizeDelta = {860, 560};
  UiArt::Apply(*panel->AddComponent<Image>(), UiArt::Panel, Color::White());
  Text* title = Message("Title", panel, "No connection", UiArt::Ink);
  title->fontSize = 64;
  title->fontStyle = Text::Style::Bold;
  title->gameObject()->transform().anchoredPosition = {0, 170};
  Text* waiting = Message("WaitingText", panel, "Please check your internet connection.\nWaiting for the network...", UiArt::Ink);
  waiting->gameObject()->transform().anchoredPosition = {0, -40};
  Text* connected = Message("ConnectedText", panel, "Connected!", UiArt::Blue);
  connected->fontSize = 72;
  connected->fontStyle = Text::Style::Bold;
  connected->gameObject()->transform().anchoredPosition = {0, -40};

  auto* modal = root->AddComponent<NoConnectionModal>();
  modal->backdrop = backdrop;
  modal->modal = panel;
  modal->backdropAlpha = 0.5f;
  modal->waitingText = waiting->gameObject();
  modal->connectedText = connected->gameObject();
  root->SetActive(false);
  return modal;
}

}  // namespace vx
