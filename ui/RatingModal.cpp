#include "ui/RatingModal.h"

#include "platform/core/GameObject.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/ReviewService.h"
#include "ui/ButtonTweener.h"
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
  Prefs::SetInt(ReviewShownKey, 1);
  if (rateInput && rateInput->Rating() > StoreReviewAbove) ReviewService::Instance()->RequestReview();
  Hide();
}

// ---- Layout ----

namespace {

constexpr std::string_view kFont = "Fonts/Quicksand-Bold";

GameObject* Child(const std::string& name, GameObject* parent, Vec2 position, Vec2 size) {
  GameObject* obj = GameObject::Create(name, parent);
  obj->transform().anchoredPosition = position;
  obj->transform().sizeDelta = size;
  return obj;
}

Image* Picture(const std::string& name, GameObject* parent, std::string_view sprite, Vec2 position, Vec2 size) {
  auto* image = Child(name, parent, position, size)->AddComponent<Image>();
  UiArt::Apply(*image, sprite, Color::White());
  image->raycastTarget = false;
  return image;
}

Text* Label(const std::string& name, GameObject* parent, std::string_view text, Vec2 position, Vec2 size,
            float fontSize, Color color) {
  auto* label = Child(name, parent, position, size)->AddComponent<Text>();
  label->text = std::string(text);
  label->font = std::string(kFont);
  label->fontSize = fontSize;
  label->color = color;
  label->alignment = TextAnchor::MiddleCenter;
  label->raycastTarget = false;
  return label;
}

Button* ArtButton(const std::string& name, GameObject* parent, std::string_view sprite, Vec2 position, Vec2 size) {
  GameObject* obj = Child(name, parent, position, size);
  UiArt::Apply(*obj->AddComponent<Image>(), sprite, Color::White());
  auto* button = obj->AddComponent<Button>();
  obj->AddComponent<ButtonTweener>();
  return button;
}

}  // namespace

RatingModal* RatingModal::Build(GameObject* parent) {
  GameObject* root = GameObject::Create("RatingModal", parent);
  root->SetActive(false);  // starts hidden
  root->transform().StretchToParent();
  GameObject* backdropObj = GameObject::Create("Backdrop", root);
  backdropObj->transform().StretchToParent();
  auto* backdrop = backdropObj->AddComponent<Image>();
  backdrop->color = {0, 0, 0, 0};

  GameObject* panel = Child("Panel", root, {0, 0}, {900, 820});
  UiArt::Apply(*panel->AddComponent<Image>(), UiArt::Panel, Color::White());
  GameObject* header = Picture("Header", panel, "UI/Panels/Header_Purple", {0, 335}, {900, 150})->gameObject();
  Label("Title", header, "ENJOYING VEXALOO?", {0, 5}, {800, 100}, 60, Color::White());
  Label("Message", panel, "Tap a star to rate the game", {0, 160}, {800, 80}, 46, UiArt::Ink);

  auto* row = Child("Stars", panel, {0, 0}, {800, 150})->AddComponent<StarRatingInput>();
  for (int i = 0; i < 5; ++i) {
    Button* star = ArtButton("Star" + std::to_string(i + 1), row->gameObject(), "UI/Star_Empty",
                             {(i - 2) * 160.0f, 0}, {140, 140});
    star->transition = Selectable::Transition::None;
    Picture("Filled", star->gameObject(), "UI/Star_Filled", {0, 0}, {140, 140})->gameObject()->SetActive(false);
    star->onClick.Add([row, i] { row->SetRating(i + 1); });
    row->stars.push_back(star->gameObject());
  }

  auto* modal = root->AddComponent<RatingModal>();
  Button* rate = ArtButton("RateButton", panel, "UI/Buttons/Button_Green", {0, -250}, {460, 150});
  Label("Label", rate->gameObject(), "RATE", {0, 6}, {400, 110}, 60, Color::White());
  rate->onClick.Add([modal] { modal->Rate(); });
  // Closing asks again on a later level; only rating ends the prompting.
  Button* close = ArtButton("CloseButton", panel, "UI/IconButtons/Close", {390, 360}, {120, 120});
  close->onClick.Add([modal] { modal->Hide(); });

  modal->backdrop = backdrop;
  modal->modal = panel;
  modal->rateButton = rate;
  modal->rateInput = row;
  return modal;
}

}  // namespace vx
