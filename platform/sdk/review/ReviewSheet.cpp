#include "platform/sdk/review/ReviewSheet.h"

#include "platform/core/GameObject.h"
#include "platform/storage/ResourceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"

#include <string>

namespace vx {

namespace {

// The system's own look, not the game's.
constexpr Color kScrim{0, 0, 0, 0.45f};
constexpr Color kSheet{0.97f, 0.97f, 0.98f, 1};
constexpr Color kInk{0.12f, 0.13f, 0.15f, 1};
constexpr Color kMuted{0.42f, 0.45f, 0.50f, 1};
constexpr Color kStarOff{0.80f, 0.82f, 0.86f, 1};
constexpr Color kStarOn{0.98f, 0.74f, 0.10f, 1};
constexpr Color kAccent{0.10f, 0.45f, 0.91f, 1};
constexpr float kSheetHeight = 640;

using UiBuild::Label;

/// A picture from the content store when it is there, else a plain disc.
std::shared_ptr<Sprite> Art(std::string_view name) {
  if (ResourceStore::Instance().Exists(std::string(name) + ".png")) return Sprite::Load(name);
  return Sprite::Circle(96);
}

}  // namespace

ReviewSheet::~ReviewSheet() {
  if (GameObject* g = root_.Get()) GameObject::Destroy(g);
}

void ReviewSheet::Build() {
  GameObject* root = GameObject::Create("ReviewSheet");
  GameObject::DontDestroyOnLoad(root);
  root->transform().StretchToParent();
  root->AddComponent<Canvas>()->sortingOrder = SortingOrder;
  GameObject* scrim = GameObject::Create("Scrim", root);
  scrim->transform().StretchToParent();
  scrim->AddComponent<Image>()->color = kScrim;  // catches the taps meant for the game

  GameObject* card = UiBuild::Child("Card", root, {0, 0}, {0, kSheetHeight});
  auto& t = card->transform();
  t.anchorMin = {0, 0};
  t.anchorMax = {1, 0};
  t.pivot = {0.5f, 0};
  card->AddComponent<Image>()->color = kSheet;

  auto* icon = UiBuild::Child("AppIcon", card, {-380, 220}, {130, 130})->AddComponent<Image>();
  icon->sprite = Art("UI/AppIcon");
  icon->raycastTarget = false;
  Text* app = Label("AppName", card, {70, 245}, {700, 70}, 50, kInk);
  app->text = "Vexaloo";
  app->alignment = TextAnchor::MiddleLeft;
  app->fontStyle = Text::Style::Bold;
  Text* note = Label("Note", card, {70, 190}, {700, 50}, 34, kMuted);
  note->text = "Rate this app \u00b7 Reviews are public";
  note->alignment = TextAnchor::MiddleLeft;

  stars_.clear();
  const std::shared_ptr<Sprite> star = Art("UI/Icons/Star");
  for (int i = 0; i < Stars; ++i) {
    GameObject* obj = UiBuild::Child("Star" + std::to_string(i + 1), card, {(i - 2) * 170.0f, 40}, {130, 130});
    auto* image = obj->AddComponent<Image>();
    image->sprite = star;
    image->color = kStarOff;
    obj->AddComponent<Button>()->onClick.Add([this, i] { Choose(i + 1); });
    stars_.emplace_back(image);
  }

  GameObject* later = UiBuild::Child("NotNow", card, {-230, -170}, {380, 120});
  later->AddComponent<Image>()->color = Color{1, 1, 1, 0.01f};
  later->AddComponent<Button>()->onClick.Add([this] { Close(0); });
  Label("Label", later, {0, 0}, {380, 120}, 44, kAccent)->text = "Not now";

  GameObject* submit = UiBuild::Child("Submit", card, {230, -170}, {380, 120});
  submit->AddComponent<Image>()->color = kAccent;
  submit_ = submit->AddComponent<Button>();
  submit_->onClick.Add([this] { Close(chosen_); });
  Label("Label", submit, {0, 0}, {380, 120}, 44, Color::White())->text = "Submit";
  root_ = root;
}

void ReviewSheet::Show(std::function<void(int)> closed) {
  if (!root_) Build();
  closed_ = std::move(closed);
  Choose(0);
  root_->SetActive(true);
  root_->SetAsLastSibling();
}

void ReviewSheet::Choose(int stars) {
  chosen_ = stars;
  for (int i = 0; i < static_cast<int>(stars_.size()); ++i) {
    if (Image* img = stars_[i].Get()) img->color = i < stars ? kStarOn : kStarOff;
  }
  if (Button* b = submit_.Get()) b->interactable = stars > 0;
}

void ReviewSheet::Close(int stars) {
  if (!IsShowing()) return;
  root_->SetActive(false);
  auto closed = std::move(closed_);
  closed_ = nullptr;
  if (closed) closed(stars);
}

bool ReviewSheet::IsShowing() const {
  GameObject* g = root_.Get();
  return g && g->activeSelf();
}

}  // namespace vx
