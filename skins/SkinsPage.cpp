// Layout of the skins screen: the selected character on show above a scrolling grid of every
// skin, and the modal that presents a newly claimed one.
#include "ads/AdService.h"
#include "platform/core/GameObject.h"
#include "platform/render/Letterbox.h"
#include "platform/storage/ResourceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "skins/SkinButton.h"
#include "skins/SkinData.h"
#include "skins/SkinScenes.h"
#include "skins/SkinsCanvas.h"
#include "ui/BackControl.h"
#include "ui/BasicModal.h"
#include "ui/LayoutKit.h"
#include "ui/SortingLayers.h"
#include "ui/UiArt.h"

#include <string>

namespace vx {

using namespace LayoutKit;

namespace {

constexpr int Columns = 3;
constexpr Vec2 Cell{300, 340};
constexpr float Gap = 30;
constexpr float Padding = 20;
constexpr float ListWidth = 1000;
/// As a home page the list ends above the navigation bar, which sits above the banner strip.
constexpr float NavbarHeight = 230;
constexpr float ListBottomMargin = 20;
constexpr float ShowScale = 3.2f;
constexpr float ModalScale = 3.0f;

/// Skins in the list: consecutive assets from number 1 on.
int CountSkins() {
  int n = 0;
  while (ResourceStore::Instance().Exists(SkinData::AssetName(n + 1) + ".json")) ++n;
  return n;
}

SkinButton* Entry(GameObject* content, int index) {
  const int row = index / Columns;
  const int col = index % Columns;
  GameObject* obj = Child("Skin_" + std::to_string(index + 1), content,
                          {(col - 1) * (Cell.x + Gap), -(Padding + Cell.y / 2 + row * (Cell.y + Gap))}, Cell);
  obj->transform().anchorMin = obj->transform().anchorMax = {0.5f, 1};
  auto* bg = obj->AddComponent<Image>();
  auto* entry = obj->AddComponent<SkinButton>();
  entry->selectedSprite = UiArt::Load("UI/Panels/SkinSlot_Selected");
  entry->unlockedSprite = UiArt::Load("UI/Panels/SkinSlot_Unlocked");
  entry->lockedSprite = UiArt::Load("UI/Panels/SkinSlot_Locked");
  UiArt::Apply(*bg, "UI/Panels/SkinSlot_Locked", Color::White());
  entry->background = bg;
  auto* select = obj->AddComponent<Button>();
  select->onClick.Add([entry] { entry->HandleClickEvent(); });
  entry->selectButton = select;

  auto* icon = Child("Icon", obj, {0, 30}, {220, 220})->AddComponent<Image>();
  icon->raycastTarget = false;
  if (auto skin = ResourceStore::Instance().Load<SkinData>(SkinData::AssetName(index + 1))) {
    UiArt::Apply(*icon, skin->icon, Color::White());
  }
  entry->icon = icon;

  GameObject* unlockedAt = Child("UnlockedAt", obj, {0, 0}, Cell);
  Picture("Lock", unlockedAt, "UI/Lock", {105, 125}, {64, 64});
  const std::string when = index == SkinsCanvas::PackSkinIndex ? "USA PACK" : "LEVEL " + std::to_string(index * 10);
  Label("Label", unlockedAt, when, {0, -92}, {280, 40}, 30, Ink);
  entry->unlockedAtView = unlockedAt;

  // Tall enough for a share that reads: dark letters on the bar's white and on its green alike.
  GameObject* progress = Child("Progress", obj, {0, -140}, {240, 48});
  Picture("Frame", progress, "UI/Progress_Frame", {0, 0}, {240, 48});
  auto* fill = Picture("Fill", progress, "UI/Progress_Fill", {0, 0}, {230, 38});
  fill->type = Image::Type::Filled;
  fill->fillMethod = Image::FillMethod::Horizontal;
  entry->progressFill = fill;
  entry->progressLabel = Label("Label", progress, "0%", {0, 2}, {240, 46}, 34, Ink);
  entry->progressView = progress;

  Button* claim = SpriteButton("ClaimButton", obj, "UI/Buttons/Button_Green", {0, -118}, {250, 84});
  Picture("AdBadge", claim->gameObject(), "UI/AdBadge", {-80, 4}, {60, 60});
  Label("Label", claim->gameObject(), "CLAIM", {25, 4}, {160, 60}, 38);
  claim->onClick.Add([entry] { entry->HandleUnlockEvent(); });
  claim->gameObject()->SetActive(false);
  entry->claimButton = claim;

  GameObject* selected = Picture("Selected", obj, "UI/Buttons/Circle_Green", {112, 132}, {76, 76})->gameObject();
  Picture("Check", selected, "UI/Icons/Check", {0, 0}, {48, 48});
  selected->transform().localScale = {0, 0, 1};
  selected->SetActive(false);
  entry->selectedView = selected;
  return entry;
}

GameObject* UnlockedModal(GameObject* root, SkinsCanvas* canvas) {
  GameObject* obj = Stretched("SkinUnlockedModal", root);
  auto* backdrop = FullScreen("Backdrop", obj)->AddComponent<Image>();
  backdrop->color = {0, 0, 0, 0.5f};
  GameObject* panel = PopupPanel(obj, {880, 1080}, "NEW SKIN!");
  Picture("Glow", panel, "UI/Glow", {0, 20}, {640, 640}, {1, 0.9f, 0.5f, 0.7f});
  GameObject* spot = Child("CharacterSpot", panel, {0, -180}, {0, 0});
  spot->transform().localScale = {ModalScale, ModalScale, 1};
  canvas->modalSpot = spot;
  Button* ok = SpriteButton("CloseButton", panel, "UI/Buttons/Button_Green", {0, -410}, {480, 150});
  Label("Label", ok->gameObject(), "AWESOME!", {0, 6}, {420, 100}, 58);
  BackControl::Mark(ok)->onClick.Add([canvas] { canvas->DismissUnlockModal(); });
  auto* modal = obj->AddComponent<BasicModal>();
  modal->backdrop = backdrop;
  modal->modal = panel;
  obj->SetActive(false);
  return obj;
}

}  // namespace

GameObject* BuildSkinsPage(GameObject* parent, bool asScene) {
  GameObject* root = GameObject::Create("SkinsCanvas", parent);
  root->SetActive(false);  // wired before its first activation
  root->transform().StretchToParent();
  root->AddComponent<Canvas>();
  if (asScene) {
    auto* bg = FullScreen("Background", root)->AddComponent<Image>();
    UiArt::Apply(*bg, "UI/Background_Gradient", Color::White());
    bg->raycastTarget = false;
  }
  auto* canvas = root->AddComponent<SkinsCanvas>();

  // As a home page the coin and hint counters hold the top row: the ribbon and the character
  // sit lower, the ribbon a little smaller.
  const float titleY = asScene ? 820 : 665;
  const float spotY = asScene ? 250 : 215;
  const Vec2 titleSize = asScene ? Vec2{760, 190} : Vec2{640, 160};
  GameObject* title = PinTop(Picture("Title", root, "UI/Ribbon_Blue", {0, titleY}, titleSize)->gameObject());
  Label("Label", title, "SKINS", {0, titleSize.y * 0.065f}, {titleSize.x - 160, titleSize.y * 0.53f},
        asScene ? 70 : 60);
  if (asScene) {
    Button* back = SpriteButton("BackButton", root, "UI/Buttons/Circle_Blue", {-430, 820}, {140, 140});
    PinLeft(PinTop(back->gameObject()));
    Picture("Icon", back->gameObject(), "UI/Icons/Back", {0, 0}, {80, 80});
    BackControl::Mark(back)->onClick.Add([canvas] { canvas->Back(); });
  }

  // The character keeps under the title; the list below it grows with a longer screen.
  GameObject* shadow =
      PinTop(Picture("CharacterShadow", root, "UI/Glow", {0, spotY}, {520, 160}, {1, 1, 1, 0.6f})->gameObject());
  canvas->characterShadow = shadow;
  GameObject* spot = PinTop(Child("CharacterSpot", root, {0, spotY}, {0, 0}));
  spot->transform().localScale = {ShowScale, ShowScale, 1};
  canvas->mainSpot = spot;

  // From under the character down to the navigation bar (a home page) or to the advert banner
  // (a scene), measured from the design canvas's bottom edge.
  const float listTop = Letterbox::Design.y / 2 + 70;
  const float listBottom = AdService::BannerHeight() + (asScene ? ListBottomMargin : NavbarHeight + 2);
  GameObject* viewport = GrowTall(Child("Viewport", root, {0, (listTop + listBottom - Letterbox::Design.y) / 2},
                                        {ListWidth, listTop - listBottom}));
  const Vec2 viewSize{ListWidth, listTop - listBottom};
  viewport->AddComponent<RectMask2D>();
  GameObject* content = Child("Content", viewport, {0, 0}, {viewSize.x, 0});
  content->transform().anchorMin = content->transform().anchorMax = {0.5f, 1};
  content->transform().pivot = {0.5f, 1};
  auto* scroll = viewport->AddComponent<ScrollRect>();
  scroll->content = content;
  scroll->viewport = viewport;
  scroll->horizontal = false;
  scroll->movementType = ScrollRect::MovementType::Clamped;
  canvas->scrollView = scroll;

  const int count = CountSkins();
  for (int i = 0; i < count; ++i) canvas->skins.push_back(Entry(content, i));
  const int rows = (count + Columns - 1) / Columns;
  content->transform().sizeDelta.y = 2 * Padding + rows * Cell.y + (rows > 0 ? (rows - 1) * Gap : 0);

  GameObject* unlocked = UnlockedModal(root, canvas);
  if (!asScene) {
    // On the home screen the dialog dims the counters and the navigation bar too.
    auto* layer = unlocked->AddComponent<Canvas>();
    layer->overrideSorting = true;
    layer->sortingOrder = SortingLayers::Notice;
  }
  canvas->skinUnlockedModal = unlocked->GetComponent<BasicModal>();
  root->SetActive(true);
  return root;
}

}  // namespace vx
