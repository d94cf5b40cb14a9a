// Layout of the daily gift: a panel with three gift boxes over a dimmed backdrop, the prize
// behind the boxes, and the collect part that appears once a box has burst open.
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/DailyGiftModal.h"
#include "rewards/RewardsWidgets.h"
#include "ui/AutoRotate.h"
#include "ui/UiArt.h"

#include <string>

namespace vx {

using namespace RewardsWidgets;

namespace {

constexpr const char* BoxColours[3] = {"Red", "Blue", "Purple"};
constexpr float BoxSpacing = 300;
constexpr Vec2 BoxSize{260, 260};
/// Above the home screen's canvases, below the alert dialog.
constexpr int SortingOrder = 150;

}  // namespace

GameObject* DailyGiftModal::Build(GameObject* parent) {
  GameObject* root = GameObject::Create(std::string(TemplateName), parent);
  root->SetActive(false);  // wired before its first activation
  root->transform().StretchToParent();
  auto* canvas = root->AddComponent<Canvas>();
  canvas->overrideSorting = parent != nullptr;
  canvas->sortingOrder = SortingOrder;

  auto* backdrop = Stretched("Backdrop", root)->AddComponent<Image>();
  backdrop->color = {0, 0, 0, 0.6f};  // catches the taps meant for the screen behind
  GameObject* panel = Picture("Panel", root, UiArt::Panel, {0, 0}, {960, 1280})->gameObject();
  GameObject* header = Picture("Header", panel, "UI/Ribbon_Purple", {0, 600}, {900, 220})->gameObject();
  Label("Label", header, "DAILY GIFT", {0, 14}, {700, 110}, 72);

  auto* modal = root->AddComponent<DailyGiftModal>();
  modal->backdrop = backdrop;
  modal->modal = panel;

  auto* select = Child("SelectGroup", panel, {0, 360}, {900, 140})->AddComponent<CanvasGroup>();
  Label("Label", select->gameObject(), "PICK A GIFT!", {0, 0}, {900, 120}, 64, Ink);
  modal->selectGroup = select;

  GameObject* prize = Child("Prize", panel, {0, 60}, {600, 600});
  GameObject* shine = Picture("Shine", prize, "UI/Shine", {0, 40}, {620, 620}, {1, 0.9f, 0.5f, 0.6f})->gameObject();
  auto* spin = shine->AddComponent<AutoRotate>();
  spin->axis = {0, 0, 1};
  spin->speed = 0.3f;
  Picture("Hint", prize, "UI/Hint", {0, 40}, {260, 260});
  modal->prizeLabel = Label("PrizeLabel", prize, "", {0, -200}, {600, 110}, 80, Ink);
  Text* doubled = Label("DoublePrizeLabel", prize, "", {0, -200}, {600, 110}, 80, {0.95f, 0.45f, 0.1f, 1});
  doubled->color.a = 0;
  doubled->transform().localScale = {0, 0, 1};
  modal->doublePrizeLabel = doubled;
  prize->transform().localScale = {0, 0, 1};  // grows out of the burst box
  modal->prizeView = prize;

  for (int i = 0; i < 3; ++i) {
    const std::string colour = BoxColours[i];
    GameObject* box = Child("Gift_" + std::to_string(i), panel, {(i - 1) * BoxSpacing, 60}, BoxSize);
    auto* body = box->AddComponent<Image>();
    UiArt::Apply(*body, "UI/Gifts/Gift_" + colour + "_Box", Color::White());
    box->AddComponent<CanvasGroup>();
    // The lid comes first: the reveal swells it on its own.
    GameObject* lid = Stretched("Lid", box);
    auto* lidImage = lid->AddComponent<Image>();
    UiArt::Apply(*lidImage, "UI/Gifts/Gift_" + colour + "_Lid", Color::White());
    lidImage->raycastTarget = false;
    auto* button = box->AddComponent<Button>();
    button->transition = Selectable::Transition::None;
    modal->giftButtons.push_back(button);
  }

  auto* claim = Child("ClaimGroup", panel, {0, -420}, {900, 400})->AddComponent<CanvasGroup>();
  claim->alpha = 0;
  claim->interactable = false;
  claim->blocksRaycasts = false;
  modal->claimGroup = claim;
  Button* collect = SpriteButton("CollectButton", claim->gameObject(), "UI/Buttons/Button_Green", {0, 90}, {560, 170});
  Label("Label", collect->gameObject(), "COLLECT", {0, 8}, {480, 110}, 64);
  collect->transform().localScale = {0, 0, 1};
  collect->onClick.Add([modal] { modal->Claim(false); });
  modal->claimButton = collect;
  Button* twice = SpriteButton("DoubleButton", claim->gameObject(), "UI/Buttons/Button_Orange", {0, -100}, {560, 170});
  Picture("AdBadge", twice->gameObject(), "UI/AdBadge", {-190, 8}, {100, 100});
  Label("Label", twice->gameObject(), "COLLECT x2", {45, 8}, {420, 110}, 58);
  twice->transform().localScale = {0, 0, 1};
  twice->onClick.Add([modal] { modal->ClaimDouble(); });
  modal->claimDoubleButton = twice;

  root->SetActive(true);
  modal->Show();
  return root;
}

}  // namespace vx
