#include "ui/AlertDialog.h"

#include "platform/core/GameObject.h"
#include "platform/storage/ResourceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "ui/AlertManager.h"
#include "ui/AutoRotate.h"
#include "ui/BackControl.h"
#include "ui/BasicModal.h"
#include "ui/LayoutKit.h"
#include "ui/UiArt.h"

namespace vx {

using namespace LayoutKit;

namespace {

constexpr Color kAccent = UiArt::Blue;

}  // namespace

std::shared_ptr<Sprite> AlertDialog::FallbackIcon() { return Sprite::Circle(160); }

void AlertDialog::Build(AlertManager& alerts) {
  GameObject* root = alerts.gameObject();
  Canvas* canvas = root->GetComponent<Canvas>();
  if (!canvas) canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = SortingOrder;

  GameObject* alert = Stretched("Alert", root);

  GameObject* backdropObj = FullScreen("Backdrop", alert);
  auto* backdrop = backdropObj->AddComponent<Image>();
  backdrop->color = Color{0, 0, 0, 0};
  auto* backdropButton = backdropObj->AddComponent<Button>();
  backdropButton->transition = Selectable::Transition::None;
  backdropButton->onClick.Add([&alerts] { alerts.Dismiss(); });

  GameObject* panel = Child("Panel", alert, {0, 0}, {860, 700});
  auto* panelImage = panel->AddComponent<Image>();
  UiArt::Apply(*panelImage, UiArt::Panel, Color::White());

  alerts.titleLabel = Label("Title", panel, "", {0, 250}, {780, 100}, 64, Ink, DefaultFont, TextFit::Wrap);
  alerts.titleLabel->fontStyle = Text::Style::Bold;
  alerts.messageLabel = Label("Message", panel, "", {0, 90}, {780, 200}, 44, Ink, DefaultFont, TextFit::Wrap);

  GameObject* iconObj = Child("Icon", panel, {0, -100}, {150, 150});
  alerts.iconImg = iconObj->AddComponent<Image>();
  alerts.iconImg->preserveAspect = true;
  alerts.iconImg->raycastTarget = false;
  alerts.fallbackIcon = FallbackIcon();
  iconObj->SetActive(false);
  for (std::size_t i = 0; i < alerts.icons.size(); ++i) {
    if (!alerts.icons[i]) alerts.icons[i] = UiArt::Load(UiArt::AlertIcons[i]);
  }

  GameObject* spinner = Child("Spinner", panel, {0, -100}, {130, 130});
  auto* ring = spinner->AddComponent<Image>();
  if (!UiArt::Apply(*ring, UiArt::Spinner, kAccent)) {
    // Three quarters of a disc turning reads as "busy" without art.
    ring->sprite = alerts.fallbackIcon;
    ring->color = kAccent;
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Radial360;
    ring->fillAmount = 0.75f;
  }
  ring->raycastTarget = false;
  auto* spin = spinner->AddComponent<AutoRotate>();
  spin->axis = {0, 0, -1};  // clockwise
  spin->speed = 7.2f;       // one turn a second
  spinner->SetActive(false);
  alerts.loadingIcon = spinner;

  Button* okButton = SpriteButton("CloseButton", panel, UiArt::Button, {0, -265}, {360, 110}, Press::Tint);
  BackControl::Mark(okButton)->onClick.Add([&alerts] { alerts.Dismiss(); });
  GameObject* ok = okButton->gameObject();
  auto* okImage = ok->GetComponent<Image>();
  if (!okImage->sprite) okImage->color = kAccent;
  Text* okLabel = Label("Label", ok, "OK", {0, 0}, {360, 110}, 48, Color::White(), DefaultFont, TextFit::Wrap);
  okLabel->fontStyle = Text::Style::Bold;
  alerts.closeControl = ok;

  auto* modal = alert->AddComponent<BasicModal>();
  modal->backdrop = backdrop;
  modal->modal = panel;
  alerts.modal = modal;
  alert->SetActive(false);
}

}  // namespace vx
