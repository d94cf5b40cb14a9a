// Layout of the explore page. Behaviour lives in the components; this only creates and wires.
#include "map/ExplorePage.h"
#include "ads/AdService.h"

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "map/ExploreCanvas.h"
#include "map/FlagPackItem.h"
#include "map/FlagPackItemLocked.h"
#include "map/FlagPackRewardModal.h"
#include "map/FlagPackUnlockModal.h"
#include "platform/core/GameObject.h"
#include "platform/storage/ResourceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/NumberFormat.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/Slider.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/tween/Tween.h"
#include "ui/AutoRotate.h"
#include "ui/BackControl.h"
#include "ui/BasicModal.h"
#include "ui/ConfettiBurst.h"
#include "ui/LayoutKit.h"
#include "ui/UiArt.h"

#include <string>

namespace vx {

using namespace LayoutKit;

namespace {

/// A burst of confetti over a card that has just been unlocked; removes itself when done.
ParticleSystem* UnlockConfetti(GameObject* parent) {
  GameObject* obj = Child("UnlockConfetti", parent, {0, 0}, {10, 10});
  auto* ps = obj->AddComponent<ParticleSystem>();
  ps->looping = false;
  ps->duration = 1.0f;
  ps->rateOverTime = 0;
  ps->bursts = {{0, 36}};
  ps->shape = ParticleSystem::ShapeType::Circle;
  ps->direction = 90;
  ps->angle = 70;
  ps->startSpeed = MinMax(350, 800);
  ps->startLifetime = MinMax(1.2f, 1.8f);
  ps->startSize = MinMax(22, 38);
  ps->startRotation = MinMax(0, 360);
  ps->startAngularVelocity = MinMax(-240, 240);
  ps->gravity = {0, -900};
  ps->drag = 0.8f;
  ps->randomBetweenColors = true;
  ps->startColor = {1.0f, 0.35f, 0.40f, 1};
  ps->startColor2 = {0.25f, 0.55f, 1.0f, 1};
  ps->maxParticles = 60;
  ps->sprite = UiArt::Load("UI/Confetti/Confetti_Rect");
  ps->raycastTarget = false;
  ps->Play();
  Tween::DelayedCall(obj, 2.5f, [obj] { GameObject::Destroy(obj); });
  return ps;
}

/// The pack reward's confetti: three colours of pieces thrown up from the ribbon, played by the
/// dialog as it opens.

// A card: the pack's banner across its top at the banner's own proportions (720 x 300), the
// flag, title and buttons in a row under it. Two cards fill the list between the title and the
// home screen's navigation bar.
constexpr Vec2 CardSize{940, 540};
constexpr Vec2 BannerSize{900, 375};
constexpr float BannerY = 62;
constexpr float RowY = -198;
constexpr Vec2 CornerIcon{380, 205};
constexpr float CardSpacing = 30;
/// The list's edges from the top and the bottom of the screen: under the title (as the home
/// screen places it) and above the navigation bar standing on the advert strip.
constexpr float ListTop = 395;
/// The bottom edge also clears the banner, whose height the advert path gives.
float ListBottom() { return 230 + AdService::BannerHeight() + 12; }

Button* TextButton(std::string_view name, GameObject* parent, std::string_view sprite, std::string_view text,
                   Vec2 position, Vec2 size) {
  Button* button = SpriteButton(name, parent, sprite, position, size, Press::Scale);
  Label("Label", button->gameObject(), text, {0, 6}, size - Vec2{40, 30}, 50, Color::White(), FontBold,
        TextFit::Shrink);
  return button;
}

void CardBase(GameObject* card, std::string_view panel, Image*& background, Image*& flag, Text*& title) {
  card->transform().sizeDelta = CardSize;
  UiArt::Apply(*card->AddComponent<Image>(), panel, Color::White());
  card->GetComponent<Image>()->raycastTarget = false;
  background = Picture("Background", card, "", {0, BannerY}, BannerSize);
  background->preserveAspect = true;
  flag = Picture("Flag", card, "", {-340, RowY}, {170, 114});
  flag->preserveAspect = true;
  title = Label("Title", card, "", {-90, RowY + 32}, {280, 64}, 52, Ink, FontBold, TextFit::Shrink);
}

FlagPackItem* MakeCard(GameObject* parent) {
  GameObject* obj = GameObject::Create("FlagPackItem", parent);
  obj->SetActive(false);
  auto* item = obj->AddComponent<FlagPackItem>();
  CardBase(obj, "UI/Panels/Card", item->backgroundImage, item->flagImage, item->titleLabel);
  GameObject* bar = Child("Progress", obj, {-90, RowY - 28}, {280, 40});
  UiArt::Apply(*bar->AddComponent<Image>(), "UI/Progress_Frame", Color::White());
  GameObject* fill = Child("Fill", bar, {0, 0}, {0, 0});
  fill->transform().anchorMin = {0, 0};
  fill->transform().anchorMax = {0, 1};
  UiArt::Apply(*fill->AddComponent<Image>(), "UI/Progress_Fill", Color::White());
  item->progressFill = bar->AddComponent<Slider>();
  item->progressFill->fillRect = fill;
  item->progressFill->interactable = false;
  item->progressLabel =
      Label("ProgressLabel", obj, "", {120, RowY - 26}, {130, 60}, 40, Ink, FontBold, TextFit::Shrink);
  Button* play = TextButton("PlayButton", obj, "UI/Buttons/Button_Green", "PLAY", {330, RowY}, {220, 108});
  item->playButton = play->gameObject();
  play->onClick.Add([item] { item->OnPlayClick(); });
  item->completedObj = Picture("Completed", obj, "UI/Icons/Check", {330, RowY}, {110, 110})->gameObject();
  item->completedObj->GetComponent<Image>()->color = UiArt::Blue;
  Button* gift = SpriteButton("GiftIcon", obj, "UI/Gifts/Gift_Red_Closed", CornerIcon, {120, 120}, Press::Tint);
  gift->onClick.Add([item] { item->ToggleGiftDetails(); });
  item->giftIcon = gift->gameObject();
  GameObject* details = Child("GiftDetails", obj, CornerIcon - Vec2{190, 0}, {420, 150});
  UiArt::Apply(*details->AddComponent<Image>(), "UI/Panels/Inner", Color::White());
  Label("Text", details, "Finish the pack to win hints!", {0, 0}, {380, 120}, 38, Ink, FontBold, TextFit::Shrink);
  item->giftDetails = details;
  obj->SetActive(true);
  return item;
}

FlagPackItemLocked* MakeLockedCard(GameObject* parent, ExploreCanvas* explore) {
  GameObject* obj = GameObject::Create("FlagPackItemLocked", parent);
  obj->SetActive(false);
  auto* item = obj->AddComponent<FlagPackItemLocked>();
  CardBase(obj, "UI/Panels/Card_Locked", item->backgroundImage, item->flagImage, item->titleLabel);
  Picture("Lock", obj, "UI/Lock", CornerIcon, {110, 110});
  item->flagAmountLabel = Label("FlagAmount", obj, "", {-90, RowY - 28}, {280, 50}, 38, Ink, FontBold, TextFit::Shrink);
  Button* unlock = TextButton("UnlockButton", obj, "UI/Buttons/Button_Orange", "", {310, RowY}, {260, 108});
  unlock->gameObject()->FindChild("Label")->SetActive(false);
  item->coinObj = Picture("Coin", unlock->gameObject(), "UI/Coin", {-80, 6}, {70, 70})->gameObject();
  item->_coinAmountLabel =
      Label("Price", unlock->gameObject(), "", {30, 6}, {150, 80}, 50, Color::White(), FontBold, TextFit::Shrink);
  item->unlockButton = unlock;
  unlock->onClick.Add([item] { item->OnUnlockClick(); });
  SpriteButton("AdButton", obj, "UI/AdBadge", {115, RowY}, {112, 80}, Press::Tint)->onClick.Add([explore, item] {
    explore->OpenRewardedOffer(item->flagPack);
  });
  item->_popupData = {"UNLOCK PACK", "Watch a video to unlock this pack", "WATCH"};
  obj->SetActive(true);
  return item;
}

/// A dialog with a title, a message and one button; inactive until shown.
template <class T>
T* Dialog(GameObject* parent, std::string_view name, std::string_view title, std::string_view message,
          std::string_view buttonText, Button*& button, Text** titleOut = nullptr, Text** messageOut = nullptr) {
  GameObject* root = Stretched(name, parent);
  auto* backdrop = FullScreen("Backdrop", root)->AddComponent<Image>();
  backdrop->color = Color{0, 0, 0, 0};
  Text* t = nullptr;
  GameObject* panel = PopupPanel(root, {860, 700}, title, &t);
  Text* m = Label("Message", panel, message, {0, 40}, {760, 220}, 50, Ink, FontBold, TextFit::Shrink);
  button = TextButton("Button", panel, UiArt::Button, buttonText, {0, -230}, {460, 150});
  auto* modal = root->AddComponent<T>();
  modal->backdrop = backdrop;
  modal->modal = panel;
  if (titleOut) *titleOut = t;
  if (messageOut) *messageOut = m;
  root->SetActive(false);
  return modal;
}

/// A finished pack's reward, as the game celebrates: the ribbon, a turning shine behind the
/// hints won, confetti, and the pack named in a player's words.
FlagPackRewardModal* BuildPackReward(GameObject* parent) {
  GameObject* root = Stretched("FlagPackRewardModal", parent);
  auto* backdrop = FullScreen("Backdrop", root)->AddComponent<Image>();
  backdrop->color = Color{0, 0, 0, 0};
  constexpr Vec2 kPanel{880, 1000};
  GameObject* panel = PopupPanel(root, kPanel, "PACK COMPLETE!");
  GameObject* shine =
      Picture("Shine", panel, "UI/Shine", {0, 150}, {640, 640}, {Gold.r, Gold.g, Gold.b, 0.45f})->gameObject();
  auto* spin = shine->AddComponent<AutoRotate>();
  spin->axis = {0, 0, 1};
  spin->speed = 0.3f;
  Picture("Glow", panel, "UI/Glow", {0, 150}, {460, 460}, {Gold.r, Gold.g, Gold.b, 0.6f});
  Picture("Hint", panel, "UI/Hint", {0, 150}, {230, 230});
  auto* reward = root->AddComponent<FlagPackRewardModal>();
  reward->hintsLabel = OneLine(Label("Hints", panel, "", {0, -20}, {700, 100}, 76, Ink, FontBold, TextFit::Shrink));
  reward->titleLabel = Label("Message", panel, "", {0, -170}, {760, 150}, 46, Ink, FontBold, TextFit::Shrink);
  Button* claim = TextButton("Button", panel, "UI/Buttons/Button_Green", "CLAIM", {0, -360}, {460, 150});
  claim->onClick.Add([reward] { reward->Claim(); });
  reward->confetti = ConfettiBurst{{0, 380}, 24, 600, 1000, 50}.Build(panel);
  reward->backdrop = backdrop;
  reward->modal = panel;
  root->SetActive(false);
  return reward;
}

}  // namespace

GameObject* BuildExplorePage(GameObject* parent) {
  GameObject* root = Stretched("StorePage", parent);
  root->SetActive(false);
  root->AddComponent<Canvas>();
  auto* explore = root->AddComponent<ExploreCanvas>();
  explore->context = &GameContext::Current();

  GameObject* title = Child("Title", root, {0, -180}, {900, 140}, {0.5f, 1});
  explore->titleGroup = title->AddComponent<CanvasGroup>();
  Label("Label", title, "EXPLORE", {0, 0}, {900, 140}, 90, Ink, FontBold, TextFit::Shrink);
  GameObject* coins = Child("Coins", root, {-150, -330}, {220, 90}, {1, 1});
  UiArt::Apply(*coins->AddComponent<Image>(), "UI/Panels/Counter", Color::White());
  Picture("Coin", coins, "UI/Coin", {-80, 0}, {80, 80});
  explore->coinsLabel = Label("Label", coins, FormatN0(GameManager::GameData().Coins), {30, 2}, {140, 70}, 44,
                              Color::White(), FontBold, TextFit::Shrink);

  // The cards scroll when there are more than fit.
  const float listBottom = ListBottom();
  const float listHeight = 1920 - ListTop - listBottom;
  GameObject* items = Child("Items", root, {0, (listBottom - ListTop) / 2}, {1000, listHeight});
  explore->itemsGroup = items->AddComponent<CanvasGroup>();
  items->AddComponent<RectMask2D>();
  auto* scroll = items->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  scroll->movementType = ScrollRect::MovementType::Clamped;
  GameObject* list = Child("List", items, {0, 0}, {1000, listHeight}, {0.5f, 1});
  list->transform().pivot = {0.5f, 1};
  auto* layout = list->AddComponent<VerticalLayoutGroup>();
  layout->spacing = CardSpacing;
  layout->childAlignment = TextAnchor::UpperCenter;
  layout->childForceExpandWidth = false;
  layout->childForceExpandHeight = false;
  list->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  scroll->content = list;
  scroll->viewport = items;
  explore->itemRoot = list;
  explore->itemPrefab = MakeCard;
  explore->itemLockedPrefab = [explore](GameObject* p) { return MakeLockedCard(p, explore); };

  Button* ok = nullptr;
  explore->flagPackUnlockModal = FlagPackUnlockModal::Build(root, ok);
  GameObject* confetti = Child("Confetti", explore->flagPackUnlockModal->modal, {0, 300}, {200, 200});
  confetti->SetActive(false);
  explore->flagPackUnlockModal->confettiObj = confetti;
  explore->unlockConfettiFx = [](GameObject* parent) { return UnlockConfetti(parent); };
  BasicModal* unlockModal = explore->flagPackUnlockModal;
  BackControl::Mark(ok)->onClick.Add([unlockModal] { unlockModal->Hide(); });

  Button* watch = nullptr;
  explore->flagPackUnlockRvModal =
      FlagPackUnlockModal::BuildRewardedOffer(root, explore->_thumbnailUnlockRVModal, watch);
  watch->onClick.Add([explore] { explore->UnlockWithRV(explore->offeredPack); });

  Button* close = nullptr;
  BasicModal* poor = Dialog<BasicModal>(root, "NotEnoughCoinsModal", "NOT ENOUGH COINS",
                                        "Win more levels to earn coins.", "OK", close);
  BackControl::Mark(close)->onClick.Add([poor] { poor->Hide(); });
  explore->notEnoughCoinsModal = poor;

  explore->flagPackRewardModal = BuildPackReward(root);

  root->SetActive(true);
  return root;
}

void RegisterExplorePage() { ResourceStore::Instance().RegisterTemplate("StorePage", BuildExplorePage); }

}  // namespace vx
