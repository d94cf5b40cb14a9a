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

  // The pop-ups' one look: the title on the ribbon, the message, the result or the spinner, OK.
  GameObject* panel = PopupPanel(alert, {860, 700}, "ALERT", &alerts.titleLabel, &alerts.titleBar);
  alerts.messageLabel = Label("Message", panel, "", {0, 110}, {780, 190}, 46, Ink, FontBold, TextFit::Shrink);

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

  Button* okButton = SpriteButton("CloseButton", panel, UiArt::Button, {0, -250}, {400, 130}, Press::TintAndSqueeze);
  BackControl::Mark(okButton)->onClick.Add([&alerts] { alerts.Dismiss(); });
  GameObject* ok = okButton->gameObject();
  auto* okImage = ok->GetComponent<Image>();
  if (!okImage->sprite) okImage->color = kAccent;
  Label("Label", ok, "OK", {0, 6}, {340, 100}, 56, Color::White(), FontBold, TextFit::Shrink);
  alerts.closeControl = ok;

  auto* modal = alert->AddComponent<BasicModal>();
  modal->backdrop = backdrop;
  modal->modal = panel;
  alerts.modal = modal;
  alert->SetActive(false);
}

}  // namespace vx
