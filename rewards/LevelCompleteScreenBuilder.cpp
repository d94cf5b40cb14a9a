// Layout of the level-complete screen: the coin counter top right, the title ribbon under it,
// the flag just painted in its frame over rays of light, the pack progress bar, the two reward
// buttons and the coin particles. The screen covers the game screen whole: nothing of the game
// shows through behind the buttons.
#include "map/FactsCard.h"
#include "platform/core/GameObject.h"
#include "platform/storage/ResourceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleAttractor.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "rewards/CoinsComponent.h"
#include "rewards/LevelCompleteScreen.h"
#include "rewards/PickupBurst.h"
#include "rewards/RewardTemplates.h"
#include "ui/LayoutKit.h"
#include "rewards/TrophyFlag.h"
#include "ui/AutoRotate.h"
#include "ui/UiArt.h"

#include <string>

namespace vx {

using namespace LayoutKit;

namespace {

/// Opaque: the game's own "WELL DONE!" ribbon sits where the reward buttons are.
constexpr Color kBackdrop{0.13f, 0.10f, 0.21f, 1};
/// Centre of the trophy flag, and the largest size of its picture.
constexpr Vec2 kTrophyCentre{0, 215};
constexpr Vec2 kTrophyBox{760, 480};

Slider* BuildProgressBar(GameObject* group, Text*& label) {
  label = Label("Label", group, "0/0", {0, 62}, {600, 70}, 52);
  GameObject* bar = Child("Slider", group, {0, -10}, {720, 48});  // the art's own height
  Image* frame = bar->AddComponent<Image>();
  UiArt::Apply(*frame, "UI/Progress_Frame", Color::White());
  frame->raycastTarget = false;
  GameObject* area = Stretched("FillArea", bar);
  area->transform().sizeDelta = {-10, -10};
  GameObject* fill = Stretched("Fill", area);
  UiArt::Apply(*fill->AddComponent<Image>(), "UI/Progress_Fill", Color::White());
  fill->GetComponent<Image>()->raycastTarget = false;
  auto* slider = bar->AddComponent<Slider>();
  slider->interactable = false;
  slider->transition = Selectable::Transition::None;
  slider->fillRect = fill;
  slider->SetValueWithoutNotify(0);
  return slider;
}

/// The coin counter: a pill in the top right corner, under a phone's status bar, with the coin
/// icon and the total; a long total shrinks to stay in the pill.
CoinsComponent* BuildCounter(GameObject* root, Text*& total, Image*& icon) {
  GameObject* pill = Child("CoinCounter", root, {-205, -140}, {330, 104});
  pill->transform().anchorMin = pill->transform().anchorMax = {1, 1};
  // The counters' own plate is as dark as this screen (#1E1734 on #211A36): a lighter purple
  // shows the pill, and white on it reads at 7:1.
  UiArt::Apply(*pill->AddComponent<Image>(), "UI/WhiteRounded", {0.33f, 0.27f, 0.53f, 1});
  pill->GetComponent<Image>()->raycastTarget = false;
  icon = Picture("CoinIcon", pill, "UI/Coin", {-135, 0}, {120, 120});
  total = OneLine(Label("Total", pill, "0", {35, 0}, {220, 90}, 54, Color::White(), FontBold, TextFit::Shrink));
  total->alignment = TextAnchor::MiddleRight;
  return pill->AddComponent<CoinsComponent>();
}

void BuildParticles(GameObject* root, CoinsComponent& coins) {
  GameObject* emitter = Child("CoinParticles", root, {0, 0}, {10, 10});
  ParticleSystem* ps = AddPickupBurst(emitter, "UI/Coin", {.rotation = {-25, 25}});
  GameObject* target = Child("CoinAttractor", root, {0, 0}, {10, 10});
  ParticleAttractor* attractor = AddPickupAttractor(target, ps, 0.45f);

  coins.coinParticleSystem = ps;
  coins.particleAttractor = attractor;
  coins.uiCoinParticle = emitter;
}

}  // namespace

GameObject* BuildLevelCompleteScreen(GameObject* parent) {
  GameObject* root = GameObject::Create(std::string(RewardTemplates::LevelCompleteScreen), parent);
  // Wired while inactive, so that the screen's creation step sees its references.
  root->SetActive(false);
  root->transform().StretchToParent();
  auto* canvas = root->AddComponent<Canvas>();
  canvas->overrideSorting = parent != nullptr;
  canvas->sortingOrder = RewardTemplates::LevelCompleteSortingOrder;

  // Catches every tap so the game below stays still.
  FullScreen("Backdrop", root)->AddComponent<Image>()->color = kBackdrop;
  Picture("Pattern", root, "UI/Background_Pattern", {0, 0}, {1080, 1920}, {1, 1, 1, 0.06f});

  GameObject* shine =
      Picture("Shine", root, "UI/Shine", kTrophyCentre, {1240, 1240}, {Gold.r, Gold.g, Gold.b, 0.40f})->gameObject();
  auto* spin = shine->AddComponent<AutoRotate>();
  spin->axis = {0, 0, 1};
  spin->speed = 0.3f;  // 15 degrees a second
  spin->stepsPerSecond = AutoRotate::ShineSteps;
  Picture("Glow", root, "UI/Glow", kTrophyCentre, {1000, 820}, {Gold.r, Gold.g, Gold.b, 0.55f});

  GameObject* trophyObj = Child("Trophy", root, kTrophyCentre, kTrophyBox);
  GameObject* frame = Picture("Frame", trophyObj, "UI/Panels/Card", {0, 0}, kTrophyBox)->gameObject();
  Image* flag = Picture("Flag", frame, "", {0, 0}, kTrophyBox);
  flag->raycastTarget = false;
  frame->SetActive(false);
  auto* trophy = trophyObj->AddComponent<TrophyFlag>();
  trophy->frame = frame;
  trophy->picture = flag;
  trophy->box = kTrophyBox;
  // A tap on the flag tells about it; the badge says so.
  Button* about = trophyObj->AddComponent<Button>();
  about->transition = Selectable::Transition::None;
  frame->GetComponent<Image>()->raycastTarget = true;
  GameObject* badge = Picture("FactsBadge", frame, "UI/WhiteCircle", {-8, -8}, {92, 92}, Gold)->gameObject();
  badge->transform().anchorMin = badge->transform().anchorMax = {1, 1};
  Picture("Icon", badge, "UI/Icons/Info", {0, 0}, {62, 62}, Ink);
  badge->SetActive(false);
  trophy->nameLabel =
      OneLine(Label("CountryName", root, "", {0, -100}, {920, 90}, 62, Color::White(), FontBold, TextFit::Shrink));

  GameObject* ribbon = Picture("Title", root, "UI/Ribbon_Green", {0, 640}, {920, 220})->gameObject();
  Label("Label", ribbon, "LEVEL COMPLETE!", {0, 14}, {700, 110}, 68);

  auto* screen = root->AddComponent<LevelCompleteScreen>();
  screen->group = root->AddComponent<CanvasGroup>();

  screen->trophy = trophy;
  screen->factsBadge = badge;
  about->onClick.Add([screen] { screen->ToggleFacts(); });

  GameObject* progress = Child("ProgressBar", root, {0, -255}, {760, 150});
  screen->slider = BuildProgressBar(progress, screen->Label);
  screen->ProgressBar = progress;

  // Says what the advert brings: the reward twice over.
  Button* rewarded = SpriteButton("RewardedAdButton", root, "UI/Buttons/Button_Green", {0, -460}, {860, 200});
  Picture("AdBadge", rewarded->gameObject(), "UI/AdBadge", {-322, 6}, {140, 100});
  Text* twice = OneLine(Label("Label", rewarded->gameObject(), "COLLECT x2", {-52, 8}, {380, 110}, 62,
                              Color::White(), FontBold, TextFit::Shrink));
  twice->alignment = TextAnchor::MiddleCenter;
  Picture("Coin", rewarded->gameObject(), "UI/Coin", {208, 6}, {100, 100});
  screen->rewardedAdButtonCoinAmountText =
      OneLine(Label("Amount", rewarded->gameObject(), "0", {332, 8}, {136, 120}, 80, Color::White(), FontBold,
                    TextFit::Shrink));
  screen->rewardedAdButtonCoinAmountText->alignment = TextAnchor::MiddleLeft;
  rewarded->onClick.Add([screen] { screen->OpenRewardedAd(); });
  screen->rewardedAdButton = rewarded;

  Button* plain = SpriteButton("ContinueButton", root, "UI/Buttons/Button_Blue", {0, -660}, {560, 160});
  Label("Label", plain->gameObject(), "COLLECT", {-85, 6}, {300, 100}, 58);
  Picture("Coin", plain->gameObject(), "UI/Coin", {100, 4}, {84, 84});
  screen->continueButtonCoinAmountText = Label("Amount", plain->gameObject(), "0", {200, 6}, {120, 100}, 58);
  screen->continueButtonCoinAmountText->alignment = TextAnchor::MiddleLeft;
  plain->onClick.Add([screen] { screen->Continue(); });
  screen->continueButton = plain;

  Image* icon = nullptr;
  CoinsComponent* coins = BuildCounter(root, screen->totalCoinsText, icon);
  coins->coinsIcon = icon;
  coins->counterText = screen->totalCoinsText;
  BuildParticles(root, *coins);
  screen->coinsComponent = coins;
  screen->factsCard = FactsCard::Build(root, kTrophyCentre);

  root->SetActive(true);  // the screen's creation step hides it again
  return root;
}

namespace RewardTemplates {

void Register() {
  ResourceStore::Instance().RegisterTemplate(std::string(LevelCompleteScreen), BuildLevelCompleteScreen);
}

}  // namespace RewardTemplates

}  // namespace vx
