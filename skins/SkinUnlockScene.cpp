// Layout of the skin-unlock offer: the character on a slowly turning shine, the claim button
// with its advert badge and loading spinner, and the skip button that appears after a while.
#include "ads/AdService.h"
#include "core/GameScene.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "skins/SkinScenes.h"
#include "skins/SkinUnlockCanvas.h"
#include "ui/AutoRotate.h"
#include "ui/LayoutKit.h"
#include "ui/UiArt.h"

namespace vx {

using namespace LayoutKit;

namespace {

/// Canvas units per character unit: the character stands about 480 units tall.
constexpr float CharacterScale = 4.4f;

}  // namespace

void BuildSkinUnlockScene(Scene& /*scene*/) {
  GameObject* root = GameObject::Create("SkinUnlockCanvas");
  root->SetActive(false);  // wired before its first activation
  root->transform().StretchToParent();
  root->AddComponent<Canvas>();
  auto* bg = FullScreen("Background", root)->AddComponent<Image>();
  UiArt::Apply(*bg, "UI/Background_Gradient", Color::White());
  bg->raycastTarget = false;
  Picture("Pattern", FullScreen("PatternArea", root), "UI/Background_Pattern", {0, 0}, {1080, 1920},
          {1, 1, 1, 0.25f});

  GameObject* shine = Picture("Shine", root, "UI/Shine", {0, 120}, {1100, 1100}, {1, 1, 1, 0.6f})->gameObject();
  auto* spin = shine->AddComponent<AutoRotate>();
  spin->axis = {0, 0, 1};
  spin->speed = 0.3f;
  spin->stepsPerSecond = AutoRotate::ShineSteps;
  Picture("Glow", root, "UI/Glow", {0, 80}, {760, 760}, {1, 1, 0.85f, 0.8f});

  GameObject* title = PinTop(Picture("Title", root, "UI/Ribbon_Purple", {0, 700}, {900, 220})->gameObject());
  Label("Label", title, "NEW SKIN!", {0, 14}, {700, 110}, 76);

  GameObject* spot = Child("CharacterSpot", root, {0, -230}, {0, 0});
  spot->transform().localScale = {CharacterScale, CharacterScale, 1};

  auto* canvas = root->AddComponent<SkinUnlockCanvas>();

  // On the bottom edge, clear of the advert banner: "NO, THANKS" is the only way to decline.
  GameObject* buttons = PinBottom(Child("ButtonsView", root, {0, -600}, {1080, 500}));
  buttons->transform().anchoredPosition.y += AdService::BannerHeight();
  Button* claim = SpriteButton("ClaimButton", buttons, "UI/Buttons/Button_Green", {0, 40}, {640, 190});
  Picture("AdBadge", claim->gameObject(), "UI/AdBadge", {-210, 10}, {110, 110});
  Label("Label", claim->gameObject(), "CLAIM", {50, 10}, {400, 110}, 72);
  claim->onClick.Add([canvas] { canvas->Claim(); });
  GameObject* loading = Child("ClaimLoading", claim->gameObject(), {0, 0}, {640, 190});
  Picture("Dim", loading, "UI/WhiteRounded", {0, 0}, {640, 190}, {0, 0, 0, 0.35f});
  GameObject* spinner = Picture("Spinner", loading, UiArt::Spinner, {0, 0}, {110, 110})->gameObject();
  auto* spinnerTurn = spinner->AddComponent<AutoRotate>();
  spinnerTurn->axis = {0, 0, -1};
  spinnerTurn->speed = 4;

  Button* skip = SpriteButton("SkipButton", buttons, "UI/Buttons/Button_Grey", {0, -170}, {420, 130});
  Label("Label", skip->gameObject(), "NO, THANKS", {0, 6}, {380, 90}, 48);
  skip->onClick.Add([canvas] { canvas->Skip(); });

  GameObject* claimed = PinBottom(Picture("ClaimedView", root, "UI/Ribbon_Green", {0, -560}, {820, 210})->gameObject());
  claimed->transform().anchoredPosition.y += AdService::BannerHeight();
  Label("Label", claimed, "CLAIMED!", {0, 14}, {640, 110}, 72);
  claimed->SetActive(false);

  auto* cover = Stretched("BgCover", root)->AddComponent<Image>();
  cover->color = Color::White();
  cover->raycastTarget = false;

  canvas->buttonsView = buttons;
  canvas->claimedView = claimed;
  canvas->claimBtnLoadingView = loading;
  canvas->skipBtnObject = skip->gameObject();
  canvas->bgCover = cover;
  canvas->characterSpot = spot;

  root->SetActive(true);
}

}  // namespace vx
