// Layout of the leaderboard scene. Behaviour lives in the components; this only creates and wires.
#include "social/LeaderboardScene.h"

#include "core/GameScene.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "services/AudioManager.h"
#include "social/LeaderboardCanvas.h"
#include "social/LeaderboardEntry.h"
#include "social/LeaderboardTransition.h"
#include "ui/BackControl.h"
#include "ui/ConfettiBurst.h"
#include "ui/LayoutKit.h"
#include "ui/UiArt.h"

#include <array>
#include <memory>
#include <string>

namespace vx {

using namespace LayoutKit;

namespace {

constexpr Vec2 kRow{940, 170};   ///< a row's slot in the list
constexpr Vec2 kCard{920, 150};  ///< the card drawn in it
constexpr Vec2 kViewport{960, 1410};  // down to the advert banner's top
constexpr float kViewportY = -75;
constexpr int kGhosts = 8;
constexpr Color kGhostBar{0.80f, 0.84f, 0.92f, 1};

GameObject* BuildGhosts(GameObject* root, std::vector<GameObject*>& out) {
  GameObject* column = Child("GhostRows", root, {0, kViewportY}, kViewport);
  for (int i = 0; i < kGhosts; ++i) {
    const float y = kViewport.y / 2 - kRow.y * (static_cast<float>(i) + 0.5f);
    GameObject* card = Picture("Ghost_" + std::to_string(i), column, "UI/Panels/Card", {0, y}, kCard,
                               {1, 1, 1, 0.75f})->gameObject();
    Picture("Rank", card, "UI/WhiteCircle", {-370, 4}, {90, 90}, kGhostBar);
    Picture("Name", card, "UI/WhiteRounded", {-110, 4}, {340, 44}, kGhostBar);
    Picture("Score", card, "UI/WhiteRounded", {310, 4}, {180, 44}, kGhostBar);
    out.push_back(card);
  }
  return column;
}


CanvasGroup* BuildRankUp(GameObject* root) {
  GameObject* effect = Child("RankUpEffect", root, {0, 820}, {860, 300});
  auto* group = effect->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  Picture("Glow", effect, "UI/Glow", {0, 0}, {900, 300}, {1, 0.95f, 0.7f, 0.45f});
  GameObject* ribbon = Picture("Ribbon", effect, "UI/Ribbon_Green", {0, 0}, {760, 190})->gameObject();
  Label("Label", ribbon, "RANK UP!", {0, 12}, {600, 100}, 70);
  effect->SetActive(false);
  return group;
}

}  // namespace

namespace {

/// The row template's pictures, loaded once per scene: a row is made for every row of an answer.
struct RowArt {
  std::shared_ptr<Sprite> card = UiArt::Load("UI/Panels/Card");
  std::shared_ptr<Sprite> self = UiArt::Load("UI/Panels/SkinSlot_Selected");
  std::shared_ptr<Sprite> trophy = UiArt::Load("UI/Trophy");
  std::array<std::shared_ptr<Sprite>, 3> medals = {UiArt::Load("UI/Medal_Gold"), UiArt::Load("UI/Medal_Silver"),
                                                   UiArt::Load("UI/Medal_Bronze")};
};

Image* ArtImage(std::string_view name, GameObject* parent, const std::shared_ptr<Sprite>& sprite, Vec2 position,
                Vec2 size) {
  Image* image = Picture(name, parent, "", position, size);
  image->sprite = sprite;
  if (sprite && !sprite->border().IsZero()) image->type = Image::Type::Sliced;
  image->color = Color::White();
  return image;
}

LeaderboardEntry* MakeEntry(GameObject* parent, const RowArt& art) {
  GameObject* row = Child("Entry", parent, {0, 0}, kRow);
  auto* entry = row->AddComponent<LeaderboardEntry>();
  entry->canvasGroup = row->AddComponent<CanvasGroup>();
  entry->bgImage = ArtImage("Background", row, art.card, {0, 0}, kCard);
  GameObject* card = entry->bgImage->gameObject();
  entry->bgVariants = {art.self, art.card};
  entry->iconVariants = art.medals;
  entry->iconImage = ArtImage("Medal", card, art.medals[0], {-370, 6}, {116, 116});
  entry->iconImage->preserveAspect = true;
  // Fixed sizes: a row is built with its texts in one frame, and fitting each text would lay it
  // out at several sizes. A name of the longest generated kind fits at this size.
  entry->rankLabel = Label("Rank", card, "", {-370, 6}, {150, 90}, 50, Ink, FontBold);
  entry->nameLabel = Label("Name", card, "", {-70, 6}, {420, 90}, 42, Ink, FontBold);
  entry->nameLabel->alignment = TextAnchor::MiddleLeft;
  ArtImage("Trophy", card, art.trophy, {205, 6}, {84, 84})->preserveAspect = true;
  entry->scoreLabel = Label("Score", card, "0", {335, 6}, {170, 90}, 46, Ink, FontBold);
  entry->scoreLabel->alignment = TextAnchor::MiddleRight;
  return entry;
}

}  // namespace

void BuildLeaderboardScene(Scene&) {
  AudioManager::Instance();
  GameObject* root = GameObject::Create("LeaderboardCanvas");
  root->SetActive(false);  // wired before its first activation
  root->transform().StretchToParent();
  root->AddComponent<Canvas>();
  auto* bg = FullScreen("Background", root)->AddComponent<Image>();
  UiArt::Apply(*bg, "UI/Background_Gradient", Color::White());
  bg->raycastTarget = false;
  auto* canvas = root->AddComponent<LeaderboardCanvas>();

  GameObject* title = Picture("Title", root, "UI/Ribbon_Purple", {0, 820}, {760, 190})->gameObject();
  Label("Label", title, "LEADERBOARD", {0, 12}, {600, 100}, 66, Color::White(), FontBold, TextFit::Shrink);
  Button* back = SpriteButton("BackButton", root, "UI/Buttons/Circle_Blue", {-430, 820}, {140, 140});
  Picture("Icon", back->gameObject(), "UI/Icons/Back", {0, 0}, {80, 80});
  BackControl::Mark(back)->onClick.Add([canvas] { canvas->Back(); });

  GameObject* viewport = Child("Viewport", root, {0, kViewportY}, kViewport);
  viewport->AddComponent<RectMask2D>();
  GameObject* content = Child("Content", viewport, {0, 0}, {kViewport.x, 0});
  RectTransform& ct = content->transform();
  ct.anchorMin = ct.anchorMax = {0.5f, 1};
  ct.pivot = {0.5f, 1};
  auto* layout = content->AddComponent<VerticalLayoutGroup>();
  layout->childAlignment = TextAnchor::UpperCenter;
  layout->childForceExpandWidth = false;
  layout->childForceExpandHeight = false;
  layout->padding.top = 10;
  layout->padding.bottom = 10;
  content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  auto* scroll = viewport->AddComponent<ScrollRect>();
  scroll->content = content;
  scroll->viewport = viewport;
  scroll->horizontal = false;
  scroll->movementType = ScrollRect::MovementType::Clamped;

  // The spacer the climb opens; it waits hidden ahead of the rows.
  GameObject* gap = Child("EmptyArea", content, {0, 0}, {kRow.x, kRow.y});
  auto* gapSize = gap->AddComponent<LayoutElement>();
  gapSize->preferredHeight = kRow.y;
  gapSize->preferredWidth = kRow.x;
  gap->SetActive(false);

  // A player with no row yet learns how to get one.
  GameObject* notice = Child("NoRowNotice", content, {0, 0}, kRow);
  auto* noticeSize = notice->AddComponent<LayoutElement>();
  noticeSize->preferredHeight = kRow.y;
  noticeSize->preferredWidth = kRow.x;
  Image* noticeCard = Picture("Card", notice, "UI/Panels/Card", {0, 0}, kCard, {1, 0.95f, 0.80f, 1});
  noticeCard->raycastTarget = false;
  Label("Label", noticeCard->gameObject(), "WIN A LEVEL TO GET YOUR OWN ROW!", {0, 6}, {820, 110}, 44, Ink, FontBold,
        TextFit::Shrink);
  notice->SetActive(false);
  canvas->noRowNotice = notice;

  canvas->content = content;
  canvas->scrollRect = scroll;
  canvas->entryPrefab = [art = std::make_shared<const RowArt>()](GameObject* parent) { return MakeEntry(parent, *art); };
  BuildGhosts(root, canvas->ghostLoadingObjs);

  auto* transition = root->AddComponent<LeaderboardTransition>();
  transition->scrollView = scroll;
  transition->emptyArea = gap;
  transition->content = content;
  transition->backButton = back->gameObject();
  transition->rankUpEffect = BuildRankUp(root);
  transition->confetti = ConfettiBurst{{0, 0}, 28, 700, 1100, 60}.Build(root);
  auto* block = Stretched("RaycastBlock", root)->AddComponent<Image>();
  block->color = {0, 0, 0, 0};
  block->gameObject()->SetActive(false);
  transition->raycastBlock = block->gameObject();
  transition->title = title;
  canvas->transition = transition;
  root->SetActive(true);
}

void RegisterLeaderboardScene(std::map<int, SceneInfo>& list) {
  list[static_cast<int>(GameScene::Leaderboard)] = {"Leaderboard", BuildLeaderboardScene};
}

}  // namespace vx
