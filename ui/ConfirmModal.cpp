#include "ui/ConfirmModal.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AudioManager.h"
#include "ui/BackControl.h"
#include "ui/LayoutKit.h"
#include "ui/UiArt.h"

namespace vx {

void ConfirmModal::OnEnable() { gameObject()->SetAsLastSibling(); }

void ConfirmModal::Confirm() {
  if (willDismiss() || !IsActive()) return;
  AudioManager::Instance()->PlayButton();
  Hide();
  if (OnConfirm) OnConfirm();
}

void ConfirmModal::Cancel() {
  if (willDismiss() || !IsActive()) return;
  AudioManager::Instance()->PlayBackButton();
  Hide();
}

using namespace LayoutKit;

ConfirmModal* ConfirmModal::Build(std::string_view name, GameObject* parent, std::string_view question,
                                  std::string_view message, std::string_view confirmText) {
  GameObject* root = Stretched(name, parent);
  root->SetActive(false);
  auto* modal = root->AddComponent<ConfirmModal>();

  GameObject* backdropObj = FullScreen("Backdrop", root);
  auto* backdrop = backdropObj->AddComponent<Image>();
  UiArt::Apply(*backdrop, "UI/White", {0, 0, 0, 0});
  auto* backdropButton = backdropObj->AddComponent<Button>();
  backdropButton->transition = Selectable::Transition::None;
  backdropButton->onClick.Add([modal] { modal->Cancel(); });

  constexpr Vec2 kPanel{880, 700};
  GameObject* panel = PopupPanel(root, kPanel, question, &modal->titleLabel);
  // The panel swallows taps so that only the backdrop around it cancels.
  panel->GetComponent<Image>()->raycastTarget = true;
  Picture("Icon", panel, "UI/Icons/Exclaim", {0, 120}, {130, 130}, {0.93f, 0.30f, 0.30f, 1});
  modal->messageLabel = Label("Message", panel, message, {0, -45}, {760, 150}, 44, Ink, FontBold, TextFit::Shrink);

  Button* cancel = SpriteButton("CancelButton", panel, "UI/Buttons/Button_Blue", {-200, -240}, {360, 130});
  Label("Label", cancel->gameObject(), "CANCEL", {0, 6}, {300, 90}, 52, Color::White(), FontBold, TextFit::Shrink);
  BackControl::Mark(cancel)->onClick.Add([modal] { modal->Cancel(); });
  modal->cancelButton = cancel->gameObject();

  Button* confirm = SpriteButton("ConfirmButton", panel, "UI/Buttons/Button_Red", {200, -240}, {360, 130});
  Label("Label", confirm->gameObject(), PopupTitle(confirmText), {0, 6}, {300, 90}, 52, Color::White(), FontBold,
        TextFit::Shrink);
  confirm->onClick.Add([modal] { modal->Confirm(); });
  modal->confirmButton = confirm->gameObject();

  Button* close = PopupClose(panel, kPanel);
  close->onClick.Add([modal] { modal->Cancel(); });
  modal->closeControl = close->gameObject();

  modal->backdrop = backdrop;
  modal->modal = panel;
  modal->backdropAlpha = 0.6f;
  return modal;
}

}  // namespace vx
