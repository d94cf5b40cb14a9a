#include "ui/NoConnectionModal.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/LayoutKit.h"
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

using namespace LayoutKit;

NoConnectionModal* NoConnectionModal::Build(GameObject* parent) {
  GameObject* root = Stretched("NoConnectionModal", parent);
  auto* backdrop = FullScreen("Backdrop", root)->AddComponent<Image>();
  backdrop->color = Color{0, 0, 0, 0};

  GameObject* panel = PopupPanel(root, {860, 560}, "NO CONNECTION");
  constexpr Vec2 kMessageSize{760, 260};
  Text* waiting = Label("WaitingText", panel, "Please check your internet connection.\nWaiting for the network...",
                        {0, -30}, kMessageSize, 50, Ink, FontBold, TextFit::Shrink);
  Text* connected =
      Label("ConnectedText", panel, "Connected!", {0, -30}, kMessageSize, 72, UiArt::Blue, FontBold, TextFit::Wrap);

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
