#include "ui/RatingModal.h"

#include "core/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/ReviewService.h"
#include "ui/BackControl.h"
#include "ui/LayoutKit.h"
#include "ui/StarRatingInput.h"
#include "ui/UiArt.h"

#include <string>

namespace vx {

void RatingModal::OnEnable() {
  gameObject()->SetAsLastSibling();
  if (rateButton) rateButton->interactable = false;
  if (rateInput) {
    Button* rate = rateButton;
    rateInput->OnRatingChange = [rate](int rating) {
      if (rate) rate->interactable = rating > 0;
    };
  }
}

void RatingModal::Rate() {
  Prefs::SetInt(PrefKey::ReviewShown, 1);
  if (rateInput && rateInput->Rating() > StoreReviewAbove) ReviewService::Instance()->RequestReview();
  Hide();
}

void RatingModal::Dismiss() {
  ReviewService::Instance()->NoteDismissed();
  Hide();
}

// ---- Layout ----

using namespace LayoutKit;

RatingModal* RatingModal::Build(GameObject* parent) {
  GameObject* root = Stretched("RatingModal", parent);
  root->SetActive(false);  // starts hidden
  auto* backdrop = FullScreen("Backdrop", root)->AddComponent<Image>();
  backdrop->color = {0, 0, 0, 0};

  constexpr Vec2 kPanel{900, 820};
  GameObject* panel = PopupPanel(root, kPanel, "ENJOYING VEXALOO?");
  Label("Message", panel, "Tap a star to rate the game", {0, 180}, {800, 80}, 46, Ink, FontBold, TextFit::Wrap);
  auto* row = Child("Stars", panel, {0, 10}, {800, 150})->AddComponent<StarRatingInput>();
  for (int i = 0; i < 5; ++i) {
    Button* star = SpriteButton("Star" + std::to_string(i + 1), row->gameObject(), "UI/Star_Empty",
                                {(i - 2) * 160.0f, 0}, {140, 140}, Press::Squeeze);
    Picture("Filled", star->gameObject(), "UI/Star_Filled", {0, 0}, {140, 140})->gameObject()->SetActive(false);
    star->onClick.Add([row, i] { row->SetRating(i + 1); });
    row->stars.push_back(star->gameObject());
  }

  auto* modal = root->AddComponent<RatingModal>();
  Button* rate =
      SpriteButton("RateButton", panel, "UI/Buttons/Button_Green", {0, -250}, {460, 150}, Press::TintAndSqueeze);
  Label("Label", rate->gameObject(), "RATE", {0, 6}, {400, 110}, 60, Color::White(), FontBold, TextFit::Wrap);
  rate->onClick.Add([modal] { modal->Rate(); });
  // Closing asks again in a later run, until it was closed often enough to count as an answer.
  PopupClose(panel, kPanel)->onClick.Add([modal] { modal->Dismiss(); });

  modal->backdrop = backdrop;
  modal->modal = panel;
  modal->rateButton = rate;
  modal->rateInput = row;
  return modal;
}

}  // namespace vx
