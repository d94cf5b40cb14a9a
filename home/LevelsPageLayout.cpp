// Layout of the levels page: the level path in a scroll view, the play button under it, the
// explore, leaderboard and back-to-main side buttons, the explore notices, and the flag-pack
// browser and reward dialog when their templates are registered.
#include "home/HomeLayout.h"
#include "ads/AdService.h"

#include "core/GameContext.h"
#include "home/HomeSideButton.h"
#include "home/LevelPoint.h"
#include "home/LevelsCanvas.h"
#include "home/LevelsPage.h"
#include "home/LevelsView.h"
#include "map/ExploreCanvas.h"
#include "map/FlagPackRewardModal.h"
#include "platform/core/GameObject.h"
#include "platform/storage/ResourceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "ui/BackControl.h"
#include "ui/LayoutKit.h"
#include "ui/BasicModal.h"
#include "ui/UiArt.h"

#include <string>
#include <vector>

namespace vx::HomeLayout {

using namespace LayoutKit;

namespace {

constexpr int kPoints = 8;
constexpr int kCurrentIndex = 3;
constexpr float kPointSize = 170;
constexpr Color kPathGreen{0.36f, 0.80f, 0.42f, 1};
constexpr Color kTrack{1, 1, 1, 0.55f};
constexpr Color kCaptionPill{0.16f, 0.20f, 0.36f, 0.82f};
constexpr Color kLockedGlyph{1, 1, 1, 0.7f};

/// Anchored at the bottom centre of the path content, `y` up from its bottom edge.
GameObject* OnPath(std::string_view name, GameObject* content, float y, Vec2 size) {
  GameObject* obj = Child(name, content, {0, y}, size);
  obj->transform().anchorMin = obj->transform().anchorMax = {0.5f, 0};
  return obj;
}

LevelPoint* BuildPoint(int index, GameObject* content, float y) {
  GameObject* obj = OnPath("LevelPoint_" + std::to_string(index), content, y, {kPointSize, kPointSize});
  auto* point = obj->AddComponent<LevelPoint>();
  point->glowImage = Picture("Glow", obj, "UI/Glow", {0, 0}, {250, 250}, {1, 0.95f, 0.6f, 0.8f});
  point->readyToPlayObj = Picture("Ready", obj, "UI/Palette/Swatch_Selected", {0, 0}, {210, 210})->gameObject();
  point->readyToPlayObj->SetActive(false);
  Image* bg = Picture("Background", obj, "UI/Buttons/Circle_Grey", {0, 0}, {kPointSize, kPointSize});
  bg->raycastTarget = true;
  point->background = bg;
  point->button = bg->gameObject()->AddComponent<Button>();
  point->button->transition = Selectable::Transition::None;
  point->levelLabel = Label("Label", obj, "", {0, 4}, {160, 90}, 58);
  point->rewardObj = Picture("Reward", obj, "UI/Icons/Gift", {62, 62}, {70, 70}, Gold)->gameObject();
  point->rewardObj->SetActive(false);
  return point;
}

/// The caption under a side button: white on a dark pill, legible on the pale sky and on a
/// pack's picture alike.
Text* SideLabel(GameObject* button, std::string_view text) {
  GameObject* pill = Picture("LabelBg", button, "UI/WhiteRounded", {0, -122}, {230, 66}, kCaptionPill)->gameObject();
  return Label("Label", pill, text, {0, 2}, {210, 60}, 40, Color::White(), FontBold, TextFit::Shrink);
}

HomeSideButton* BuildExploreButton(GameObject* parent) {
  GameObject* obj = Child("ExploreButton", parent, {-400, -330}, {180, 180});
  auto* side = obj->AddComponent<HomeSideButton>();
  side->fxObject = Picture("Fx", obj, "UI/Glow", {0, 0}, {300, 300}, {0.55f, 1, 0.95f, 0.8f})->gameObject();
  side->fxObject->SetActive(false);
  auto* field = obj->AddComponent<Image>();
  UiArt::Apply(*field, "UI/Buttons/Circle_Teal", HomeSideButton::LockedTint);
  side->fieldImage = field;
  obj->AddComponent<Button>()->transition = Selectable::Transition::Scale;
  side->defaultIcon = Picture("Icon", obj, "UI/Icons/Explore", {0, 0}, {110, 110})->gameObject();
  side->defaultIcon->SetActive(false);
  // Locked: the same compass, faded, with the padlock badge on its corner (one lock, not two).
  side->lockedIcon = Picture("LockedIcon", obj, "UI/Icons/Explore", {0, 0}, {110, 110}, kLockedGlyph)->gameObject();
  side->lockImage = Picture("Lock", obj, "UI/Lock", {60, 60}, {80, 80});
  side->label = SideLabel(obj, "");
  return side;
}

/// The race against a bot, above the leaderboard and the way back to the main path; the left
/// side holds explore and the cross-promotion card.
void BuildRaceButton(GameObject* block, LevelsView* view, LevelsCanvas* levels) {
  Button* race = SpriteButton("RaceButton", block, "UI/Buttons/Circle_Orange", {400, 250}, {180, 180});
  Picture("Icon", race->gameObject(), "UI/Icons/Skip", {0, 0}, {110, 110});
  SideLabel(race->gameObject(), "RACE");
  race->onClick.Add([view] { view->Race(); });
  PinRight(PinBottom(race->gameObject()));
  levels->raceButton = race->gameObject();
}

}  // namespace

GameObject* BuildLevelsPage(GameObject* parent) {
  GameObject* root = Stretched("LevelsPage", parent);
  root->SetActive(false);
  // A canvas of its own: the page is a root of the scene and needs the screen's rectangle.
  auto* pageCanvas = root->AddComponent<Canvas>();
  pageCanvas->overrideSorting = parent != nullptr;
  pageCanvas->sortingOrder = PageSortingOrder;
  auto* page = root->AddComponent<LevelsPage>();

  GameObject* canvasObj = Stretched("LevelsCanvas", root);
  // The page sits above the advert banner strip: everything on it moves up by the strip's height.
  canvasObj->transform().anchoredPosition = {0, AdService::BannerHeight()};
  auto* canvas = canvasObj->AddComponent<Canvas>();
  // Shown and hidden on its own, beside the flag-pack browser.
  canvas->overrideSorting = true;
  canvas->sortingOrder = PageSortingOrder;
  auto* levels = canvasObj->AddComponent<LevelsCanvas>();
  levels->context = &GameContext::Current();
  levels->canvas = canvas;
  page->levelsCanvas = levels;
  page->canvas = levels;

  GameObject* block = Stretched("Levels", canvasObj);
  levels->levelsTransform = block;

  // The path: a scroll view between the counters and the play button. With the banner strip's
  // lift its top edge stays clear of the coin and hint counters.
  // Tall enough for two whole points (glow aside) on each side of the centred current one,
  // from the top of the play button up to just under the counters.
  // A longer screen shows more of the path.
  GameObject* scroll = GrowTall(Child("LevelScroll", block, {0, 50}, {1080, 1110}));
  scroll->AddComponent<RectMask2D>();
  auto* scrollRect = scroll->AddComponent<ScrollRect>();
  scrollRect->horizontal = false;
  scrollRect->movementType = ScrollRect::MovementType::Clamped;
  const float contentHeight = LevelsView::PointSpacing * (kPoints + 1);
  GameObject* content = Child("LevelList", scroll, {0, 0}, {1080, contentHeight});
  content->transform().anchorMin = content->transform().anchorMax = {0.5f, 0};
  content->transform().pivot = {0.5f, 0};
  scrollRect->content = content;
  scrollRect->viewport = scroll;

  auto* view = block->AddComponent<LevelsView>();
  view->context = levels->context;
  view->scrollRect = scrollRect;
  view->levelListRoot = content;
  view->listIntOffset = kCurrentIndex;
  view->lockedSprite = UiArt::Load("UI/Buttons/Circle_Grey");
  view->unlockedSprite = UiArt::Load("UI/Buttons/Circle_Orange");
  view->completedSprite = UiArt::Load("UI/Buttons/Circle_Green");
  levels->levelsView = view;

  const float firstY = LevelsView::PointSpacing * 0.5f + LevelsView::PointSpacing * 0.5f;
  const float pathLength = LevelsView::PointSpacing * (kPoints - 1);
  GameObject* track = OnPath("Track", content, firstY, {26, pathLength});
  track->transform().pivot = {0.5f, 0};
  UiArt::Apply(*track->AddComponent<Image>(), "UI/WhiteRounded", kTrack);
  track->GetComponent<Image>()->raycastTarget = false;
  view->pathTrack = track;
  // The fill hangs from a holder placed on a point three steps above its lower end, so that
  // it always starts at the first visible point and ends at the current one.
  GameObject* holder = OnPath("ProgressBar", content, firstY, {10, 10});
  GameObject* fill = Child("Fill", holder, {0, -LevelsView::PointSpacing * 3}, {26, 0});
  fill->transform().pivot = {0.5f, 0};
  auto* fillImage = fill->AddComponent<Image>();
  UiArt::Apply(*fillImage, "UI/WhiteRounded", kPathGreen);
  fillImage->raycastTarget = false;
  view->progressVerticalFill = fillImage;
  for (int i = 0; i < kPoints; ++i) {
    view->levelPoints.push_back(BuildPoint(i, content, firstY + LevelsView::PointSpacing * static_cast<float>(i)));
  }

  // The play button and the side buttons keep to the bottom edge, above the navigation bar.
  Button* play = SpriteButton("PlayButton", block, "UI/Buttons/Button_Green", {0, -600}, {600, 190});
  PinBottom(play->gameObject());
  view->playButtonLabel = Label("Label", play->gameObject(), "LEVEL 1", {0, 8}, {520, 110}, 76);
  play->onClick.Add([view] { view->Play(); });
  levels->playButton = play;

  HomeSideButton* explore = BuildExploreButton(block);
  explore->GetComponent<Button>()->onClick.Add([page] { page->OpenExplore(); });
  levels->exploreButton = explore;
  PinLeft(PinBottom(explore->gameObject()));

  Button* leaderboard = SpriteButton("LeaderboardButton", block, "UI/IconButtons/Leaderboard", {400, -330}, {180, 180});
  leaderboard->onClick.Add([view] { view->Leaderboard(); });
  levels->leaderboardButton = leaderboard->gameObject();
  PinRight(PinBottom(leaderboard->gameObject()));

  BuildRaceButton(block, view, levels);


  // Above the leaderboard button with room for its caption between them.
  Button* back = SpriteButton("WorldMapButton", block, "UI/IconButtons/Levels", {400, -40}, {180, 180});
  SideLabel(back->gameObject(), "MAIN");
  back->onClick.Add([levels] { levels->GetBackToWorldMap(); });
  levels->worldMapButton = back->gameObject();
  PinRight(PinBottom(back->gameObject()));

  // The map of discovered countries, in the same place while the main levels are played (the
  // left side holds explore and the promoted game's card).
  Button* map = SpriteButton("MapButton", block, "UI/Buttons/Circle_Blue", {400, -40}, {180, 180});
  Picture("Icon", map->gameObject(), "UI/Icons/Map", {0, 0}, {110, 110});
  SideLabel(map->gameObject(), "MAP");
  map->onClick.Add([view] { view->OpenMap(); });
  levels->mapButton = map->gameObject();
  PinRight(PinBottom(map->gameObject()));

  // The flag-pack browser, when its template is registered; hidden until explore opens. Its
  // reward dialog moves out to the page, since it is offered over the level path.
  ResourceStore& store = ResourceStore::Instance();
  if (store.HasTemplate(LevelsPage::ExploreTemplate)) {
    if (GameObject* browser = store.Instantiate(LevelsPage::ExploreTemplate, root)) {
      page->exploreCanvas = browser->GetComponentInChildren<CanvasController>(true);
      if (auto* c = browser->GetComponent<Canvas>()) {
        c->overrideSorting = true;
        c->sortingOrder = PageSortingOrder + 1;
        c->SetEnabled(false);
      }
      // The home screen's counters stay above the browser: its own coin pill goes and its
      // title moves below them.
      if (GameObject* coins = browser->FindChild("Coins")) coins->SetActive(false);
      if (GameObject* title = browser->FindChild("Title")) title->transform().anchoredPosition.y -= 140;
      Button* close = SpriteButton("ExploreBackButton", browser, "UI/IconButtons/Back", {-440, 830}, {140, 140});
      PinLeft(PinTop(close->gameObject()));
      BackControl::Mark(close)->onClick.Add([page] { page->CloseExplore(); });
      if (auto* explore = dynamic_cast<ExploreCanvas*>(page->exploreCanvas)) {
        if (FlagPackRewardModal* reward = explore->flagPackRewardModal) {
          reward->gameObject()->SetParent(root);
          page->flagPackRewardModal = reward;
        }
      }
      // The browser's dialogs dim the whole screen, the home counters and navigation bar too:
      // each draws on a layer of its own above them (hidden with the browser all the same).
      std::vector<BasicModal*> dialogs;
      root->GetComponentsInChildren(dialogs, true);
      for (BasicModal* dialog : dialogs) {
        Canvas* layer = dialog->gameObject()->GetComponent<Canvas>();
        if (!layer) layer = dialog->gameObject()->AddComponent<Canvas>();
        layer->overrideSorting = true;
        layer->sortingOrder = NoticeSortingOrder;
      }
    }
  }
  page->exploreLockedModal = BuildNotice("ExploreLockedModal", root, "LOCKED", "", &page->explorePopupLabel);
  page->exploreUnlockModal = BuildNotice("ExploreUnlockModal", root, "NEW!",
                                         "Flag packs are open!<br>Tap <color=#C2410C>EXPLORE</color> to play them.",
                                         nullptr);

  root->SetActive(true);
  return root;
}

}  // namespace vx::HomeLayout
