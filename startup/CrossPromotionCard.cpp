#include "startup/CrossPromotionCard.h"

#include "platform/core/GameObject.h"
#include "platform/sdk/ads/CanvasAdOverlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "startup/CrossPromotionController.h"
#include "ui/ButtonTweener.h"
#include "ui/LayoutKit.h"
#include "ui/SortingLayers.h"
#include "ui/UiArt.h"

namespace vx {

using namespace LayoutKit;

namespace {

// Left of the level path, between the settings button and the explore button.
constexpr Vec2 kCardAt{-370, 235};
constexpr Vec2 kCardSize{300, 650};
// 9:16, the creatives' shape; another shape is fitted inside.
constexpr Vec2 kVideoSize{260, 462};
constexpr float kVideoY = 74;

}  // namespace

CrossPromotionController* BuildCrossPromotionCard(GameObject* parent) {
  GameObject* root = Stretched("CrossPromotion", parent);
  // Level with the levels page, which sits above the advert banner strip.
  root->transform().anchoredPosition = {0, CanvasAdOverlay::BannerHeight};
  auto* layer = root->AddComponent<Canvas>();
  layer->overrideSorting = true;
  layer->sortingOrder = SortingLayers::Page + 1;
  auto* controller = root->AddComponent<CrossPromotionController>();

  GameObject* card = Child("PromoCard", root, kCardAt, kCardSize);
  UiArt::Apply(*card->AddComponent<Image>(), "UI/Panels/Card", Color::White());
  card->GetComponent<Image>()->raycastTarget = false;
  Picture("VideoFrame", card, "UI/WhiteRounded", {0, kVideoY}, kVideoSize + Vec2{12, 12}, Ink);
  Image* video = Picture("Video", card, "", {0, kVideoY}, kVideoSize);
  video->preserveAspect = true;
  controller->videoSurface = video;
  controller->_gameName = Label("GameName", card, "", {0, -192}, {270, 54}, 38, Ink, FontBold, TextFit::Shrink);
  Image* tag = Picture("PlayTag", card, "UI/Buttons/Button_Orange", {0, -262}, {200, 84});
  Label("Label", tag->gameObject(), "PLAY", {0, 4}, {180, 74}, 42, Color::White(), FontBold, TextFit::Shrink);
  controller->_adUI = card;
  card->SetActive(false);

  // The whole card taps through, and squeezes under the finger like the game's buttons.
  GameObject* tap = Child("PromoButton", root, kCardAt, kCardSize);
  auto* hit = tap->AddComponent<Image>();
  hit->color = Color::Clear();
  auto* button = tap->AddComponent<Button>();
  button->transition = Selectable::Transition::None;
  button->onClick.Add([controller] { controller->OnClick(); });
  tap->AddComponent<ButtonTweener>()->tweenTarget = card;
  controller->_button = tap;
  tap->SetActive(false);
  return controller;
}

}  // namespace vx
