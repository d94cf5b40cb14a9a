// Layout of the home scene: the background, the counters and settings button along the top,
// the navigation bar along the bottom, the reward particles, and the settings dialog. The
// pages come from their templates through the navigation bar.
#include "home/HomeScene.h"
#include "ads/AdService.h"

#include "core/GameScene.h"
#include "home/HomeCanvas.h"
#include "home/HomeLayout.h"
#include "home/HomeNavbar.h"
#include "home/LevelsPage.h"
#include "map/ExplorePage.h"
#include "rewards/DailyGiftModal.h"
#include "skins/SkinScenes.h"
#include "startup/CrossPromotionCard.h"
#include "home/NavbarItem.h"
#include "home/SettingsButton.h"
#include "home/SettingsModal.h"
#include "platform/core/GameObject.h"
#include "platform/storage/ResourceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ParticleAttractor.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "rewards/HomeCoinsComponent.h"
#include "rewards/PickupBurst.h"
#include "ui/LayoutKit.h"
#include "ui/UiArt.h"

#include <string>

namespace vx {

using namespace LayoutKit;

namespace {

constexpr float kTopY = 830;

/// A counter pill: icon on the left, the amount on the right.
Text* BuildCounter(std::string_view name, GameObject* parent, std::string_view icon, float x, Image*& iconImage) {
  // The pill at its art's own height: its rounded ends take the whole of it, with no middle band.
  GameObject* pill = Child(name, parent, {x, kTopY}, {300, 88});
  pill->transform().anchorMin = pill->transform().anchorMax = {0.5f, 0.5f};
  PinTop(pill);
  UiArt::Apply(*pill->AddComponent<Image>(), "UI/Panels/Counter", Color::White());
  pill->GetComponent<Image>()->raycastTarget = false;
  iconImage = Picture("Icon", pill, icon, {-120, 0}, {116, 116});
  Text* label = Label("Amount", pill, "0", {35, 0}, {200, 90}, 54);
  label->alignment = TextAnchor::MiddleRight;
  return label;
}

ParticleSystem* BuildEmitter(std::string_view name, GameObject* parent, Vec2 at, std::string_view sprite) {
  return AddPickupBurst(Child(name, parent, at, {10, 10}), sprite);
}

ParticleAttractor* BuildAttractor(std::string_view name, GameObject* parent, ParticleSystem* ps) {
  return AddPickupAttractor(Child(name, parent, {0, 0}, {10, 10}), ps, 0.45f);
}

NavbarItem* BuildTab(GameObject* bar, HomeNavbar* navbar, int index, std::string_view title, std::string_view icon) {
  GameObject* obj = Child(std::string(title) + "Tab", bar, {0, 0}, {360, 200});
  auto* hit = obj->AddComponent<Image>();
  hit->color = Color::Clear();
  obj->AddComponent<Button>()->onClick.Add([navbar, index] { navbar->SwitchTab(index); });
  auto* item = obj->AddComponent<NavbarItem>();
  item->layoutElement = obj->AddComponent<LayoutElement>();
  item->layoutElement->flexibleWidth = 1;
  item->layoutElement->flexibleHeight = 1;
  // Short enough that, lowered under the selected tab's icon, it still ends above the banner.
  item->bgImage = Picture("Bg", obj, "UI/Panels/Tab_Active", {0, 0}, {300, 140}, {1, 1, 1, 0});
  item->bgImage->gameObject()->transform().localPosition.y = -10;
  item->icon = Picture("Icon", obj, icon, {0, 0}, {110, 110}, UiArt::Blue)->gameObject();
  std::string upper(title);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  item->label = Label("Label", obj, upper, {0, -55}, {300, 60}, 40, Ink);
  item->label->gameObject()->transform().localScale = {0, 0, 1};
  item->label->gameObject()->SetActive(false);
  return item;
}

HomeNavbar* BuildNavbar(GameObject* overlay) {
  // Above the advert banner strip at the bottom of the screen.
  GameObject* bar = Child("Navbar", overlay, {0, 115 + AdService::BannerHeight()}, {1080, 230});
  bar->transform().anchorMin = {0, 0};
  bar->transform().anchorMax = {1, 0};
  bar->transform().sizeDelta = {0, 230};
  UiArt::Apply(*bar->AddComponent<Image>(), "UI/Panels/Navbar", Color::White());
  auto* layout = bar->AddComponent<HorizontalLayoutGroup>();
  layout->padding = {60, 60, 20, 10};
  layout->childControlWidth = true;
  layout->childControlHeight = true;
  layout->childForceExpandWidth = false;
  auto* navbar = bar->AddComponent<HomeNavbar>();
  navbar->items.resize(3, nullptr);
  navbar->items[static_cast<int>(HomeScreen::Levels)] = BuildTab(bar, navbar, 1, "Levels", "UI/Icons/Levels");
  navbar->items[static_cast<int>(HomeScreen::Skins)] = BuildTab(bar, navbar, 2, "Skins", "UI/Icons/Skins");
  return navbar;
}

void BuildHome(Scene&) {
  RegisterHomeTemplates();
  GameObject* root = GameObject::Create("HomeCanvas");
  root->SetActive(false);
  root->transform().StretchToParent();
  auto* canvas = root->AddComponent<Canvas>();
  auto* home = root->AddComponent<HomeCanvas>();
  home->canvas = canvas;

  Image* bg = FullScreen("Background", root)->AddComponent<Image>();
  bg->raycastTarget = false;
  home->bgImage = bg;

  // Counters, navigation and dialogs draw over the pages, which are canvases of their own.
  GameObject* overlay = Stretched("Overlay", root);
  auto* overlayCanvas = overlay->AddComponent<Canvas>();
  overlayCanvas->overrideSorting = true;
  overlayCanvas->sortingOrder = HomeLayout::OverlaySortingOrder;

  Button* settings = SpriteButton("SettingsButton", overlay, "UI/IconButtons/Settings", {-440, kTopY}, {140, 140});
  PinLeft(PinTop(settings->gameObject()));
  settings->gameObject()->AddComponent<SettingsButton>();
  home->_coinsLabel = BuildCounter("CoinCounter", overlay, "UI/Coin", 20, home->_coinsIcon);
  home->hintsLabel = BuildCounter("HintCounter", overlay, "UI/Hint", 345, home->_hintsIcon);
  PinRight(home->hintsLabel->gameObject()->parent());

  home->_coinParticleSystem = BuildEmitter("CoinParticles", overlay, {0, 0}, "UI/Coin");
  home->_coinParticleAttractor = BuildAttractor("CoinAttractor", overlay, home->_coinParticleSystem);
  home->hintParticleSystem = BuildEmitter("HintParticles", overlay, {0, 0}, "UI/Hint");
  home->particleAttractor = BuildAttractor("HintAttractor", overlay, home->hintParticleSystem);
  home->_reverseCoinParticleSystem = BuildEmitter("ReverseCoinParticles", overlay, {-100, kTopY}, "UI/Coin");
  PinTop(home->_reverseCoinParticleSystem->gameObject());
  home->_reverseCoinParticleAttractor =
      BuildAttractor("ReverseCoinAttractor", overlay, home->_reverseCoinParticleSystem);

  auto* coins = home->_coinsLabel->gameObject()->parent()->AddComponent<HomeCoinsComponent>();
  coins->counterText = home->_coinsLabel;
  coins->coinsIcon = home->_coinsIcon;
  coins->coinParticleSystem = home->_coinParticleSystem;
  coins->particleAttractor = home->_coinParticleAttractor;
  coins->uiCoinParticle = home->_coinParticleSystem->gameObject();

  GameObject* modals = Stretched("ModalLayer", root);
  auto* modalCanvas = modals->AddComponent<Canvas>();
  modalCanvas->overrideSorting = true;
  modalCanvas->sortingOrder = HomeLayout::ModalSortingOrder;
  home->modalParent = modals;
  SettingsModal* settingsModal = HomeLayout::BuildSettingsModal(modals);
  settings->onClick.Add([settingsModal] { settingsModal->Show(); });

  // Last: creating the bar opens the first page, which looks the home screen up, and shows the
  // promoted game's card on it.
  CrossPromotionController* promotion = BuildCrossPromotionCard(root);
  home->navbar = BuildNavbar(overlay);
  home->navbar->_crossPromotionController = promotion;
  root->SetActive(true);
}

}  // namespace

void RegisterHomeTemplates() {
  ResourceStore& store = ResourceStore::Instance();
  store.RegisterTemplate(std::string(HomeNavbar::LevelsPageName), HomeLayout::BuildLevelsPage);
  // The templates the home screen opens; their owners' registrations are kept.
  if (!store.HasTemplate(LevelsPage::ExploreTemplate)) RegisterExplorePage();
  if (!store.HasTemplate(DailyGiftModal::TemplateName)) DailyGiftModal::RegisterTemplate();
  if (!store.HasTemplate(SkinsPageTemplate)) RegisterSkinTemplates();
}

void RegisterHomeScene(std::map<int, SceneInfo>& list) {
  RegisterHomeTemplates();
  list[static_cast<int>(GameScene::Home)] = {"Home", BuildHome};
}

}  // namespace vx
