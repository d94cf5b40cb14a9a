// Layout of the daily gift: a card with three gift boxes over a dimmed backdrop, what the boxes
// may hold under them, the prize behind the boxes, and the collect part that appears once a box
// has burst open. After collecting, the card shows what was collected until it closes.
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/DailyGiftModal.h"
#include "ui/LayoutKit.h"
#include "ui/AutoRotate.h"
#include "ui/UiArt.h"

#include <string>

namespace vx {

using namespace LayoutKit;

namespace {

constexpr const char* BoxColours[3] = {"Red", "Blue", "Purple"};
constexpr float BoxSpacing = 300;
constexpr Vec2 BoxSize{280, 280};
/// Where the boxes stand and the opened one bursts, in the card.
constexpr float BoxY = 150;
constexpr Vec2 CardSize{960, 1120};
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

  auto* backdrop = FullScreen("Backdrop", root)->AddComponent<Image>();
  backdrop->color = {0, 0, 0, 0.6f};  // catches the taps meant for the screen behind
  GameObject* panel = Picture("Panel", root, UiArt::Panel, {0, 0}, CardSize)->gameObject();
  GameObject* header = Picture("Header", panel, "UI/Ribbon_Purple", {0, CardSize.y / 2 - 30}, {900, 220})->gameObject();
  Label("Label", header, "DAILY GIFT", {0, 14}, {700, 110}, 72);

  auto* modal = root->AddComponent<DailyGiftModal>();
  modal->backdrop = backdrop;
  modal->modal = panel;

  // The question above the boxes and what they may hold under them; both go once a box is picked.
  auto* select = Child("SelectGroup", panel, {0, 0}, CardSize)->AddComponent<CanvasGroup>();
  Label("Label", select->gameObject(), "PICK A GIFT!", {0, 345}, {800, 110}, 64, Ink);
  GameObject* teaser = Picture("Teaser", select->gameObject(), "UI/Panels/Inner", {0, -215}, {800, 250})->gameObject();
  Picture("Hint", teaser, "UI/Hint", {-290, 0}, {150, 150});
  Text* inside = Label("Label", teaser, "Every box holds\n1, 2 or 3 hints", {70, 0}, {560, 200}, 54, Ink, FontMedium,
                       TextFit::Shrink);
  inside->alignment = TextAnchor::MiddleLeft;
  modal->selectGroup = select;

  for (int i = 0; i < 3; ++i) {
    const std::string colour = BoxColours[i];
    GameObject* box = Child("Gift_" + std::to_string(i), panel, {(i - 1) * BoxSpacing, BoxY}, BoxSize);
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

  // After the boxes: the invisible burst box must not catch the taps meant for the buttons.
  auto* claim = Child("ClaimGroup", panel, {0, 0}, CardSize)->AddComponent<CanvasGroup>();
  claim->alpha = 0;
  claim->interactable = false;
  claim->blocksRaycasts = false;
  modal->claimGroup = claim;
  GameObject* claimObj = claim->gameObject();
  // The burst's light stays behind the prize, and behind the check once it is collected.
  GameObject* shine = Picture("Shine", claimObj, "UI/Shine", {0, BoxY}, {640, 640}, {1, 0.9f, 0.5f, 0.6f})->gameObject();
  auto* spin = shine->AddComponent<AutoRotate>();
  spin->axis = {0, 0, 1};
  spin->speed = 0.3f;
  spin->stepsPerSecond = AutoRotate::ShineSteps;

  GameObject* prize = Child("Prize", claimObj, {0, BoxY}, {300, 300});
  Picture("Hint", prize, "UI/Hint", {0, 0}, {260, 260});
  prize->transform().localScale = {0, 0, 1};  // grows out of the burst box
  modal->prizeView = prize;
  // Outside the prize, so that the amount stays on the card while the bulb flies off.
  modal->prizeLabel = Label("PrizeLabel", claimObj, "", {0, -40}, {700, 110}, 80, Ink);
  Text* doubled = Label("DoublePrizeLabel", claimObj, "", {0, -40}, {700, 110}, 80, {0.95f, 0.45f, 0.1f, 1});
  doubled->color.a = 0;
  doubled->transform().localScale = {0, 0, 1};
  modal->doublePrizeLabel = doubled;

  Button* collect = SpriteButton("CollectButton", claimObj, "UI/Buttons/Button_Green", {0, -200}, {600, 160});
  Label("Label", collect->gameObject(), "COLLECT", {0, 8}, {500, 110}, 64);
  collect->transform().localScale = {0, 0, 1};
  collect->onClick.Add([modal] { modal->Claim(false); });
  modal->claimButton = collect;
  Button* twice = SpriteButton("DoubleButton", claimObj, "UI/Buttons/Button_Orange", {0, -385}, {600, 160});
  Picture("AdBadge", twice->gameObject(), "UI/AdBadge", {-205, 8}, {112, 80});
  OneLine(Label("Label", twice->gameObject(), "COLLECT x2", {50, 8}, {400, 110}, 58, Color::White(), FontBold,
                TextFit::Shrink));
  twice->transform().localScale = {0, 0, 1};
  twice->onClick.Add([modal] { modal->ClaimDouble(); });
  modal->claimDoubleButton = twice;

  // Takes the bulb's and the buttons' places once the hints are on their way.
  GameObject* collected = Child("CollectedView", claimObj, {0, 0}, CardSize);
  Picture("Check", collected, "UI/Alert/Success", {0, BoxY}, {240, 240});
  Text* later = Label("Message", collected, "Come back tomorrow\nfor a new gift!", {0, -290}, {800, 200}, 58, Ink,
                      FontMedium, TextFit::Shrink);
  later->alignment = TextAnchor::MiddleCenter;
  collected->SetActive(false);
  modal->collectedView = collected;

  root->SetActive(true);
  modal->Show();
  return root;
}

}  // namespace vx
