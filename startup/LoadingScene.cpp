#include "startup/LoadingScene.h"

#include "ads/AdService.h"
#include "core/GameScene.h"
#include "platform/app/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/GAInitializer.h"
#include "startup/LoadingBar.h"
#include "startup/LoadingCanvas.h"
#include "startup/QuillbeamSDK.h"
#include "startup/SpritePreloader.h"
#include "startup/VideoPlayerController.h"
#include "ui/BasicModal.h"
#include "ui/LayoutKit.h"
#include "ui/NoConnectionModal.h"
#include "ui/UiArt.h"

namespace vx {

using namespace LayoutKit;

namespace {

LoadingBar* BuildBar(GameObject* parent) {
  GameObject* bar = Child("LoadingBar", parent, {0, -560}, {760, 48});
  UiArt::Apply(*bar->AddComponent<Image>(), "UI/Progress_Frame", Color::White());
  GameObject* fill = Child("Fill", bar, {0, 0}, {-10, -10});
  fill->transform().anchorMin = {0, 0};
  fill->transform().anchorMax = {0, 1};
  auto* fillImage = fill->AddComponent<Image>();
  UiArt::Apply(*fillImage, "UI/Progress_Fill", Color{0.35f, 0.8f, 0.35f, 1});
  fillImage->raycastTarget = false;
  auto* slider = bar->AddComponent<Slider>();
  slider->fillRect = fill;
  slider->interactable = false;
  slider->SetValueWithoutNotify(0);
  auto* loading = bar->AddComponent<LoadingBar>();
  loading->slider = slider;
  loading->progressLabel = Label("Progress", parent, "0%", {0, -640}, {400, 80}, 48, Ink, DefaultFont, TextFit::Wrap);
  return loading;
}

BasicModal* BuildUpdateModal(GameObject* parent, LoadingCanvas* canvas) {
  GameObject* root = Stretched("UpdateModal", parent);
  auto* backdrop = FullScreen("Backdrop", root)->AddComponent<Image>();
  backdrop->color = Color{0, 0, 0, 0};
  GameObject* panel = PopupPanel(root, {860, 620}, "UPDATE AVAILABLE");
  Label("Message", panel, "A new version of Vexaloo is ready.\nUpdate to keep playing.", {0, 40}, {760, 200}, 46,
        Ink, FontBold, TextFit::Shrink);
  Button* button = SpriteButton("UpdateButton", panel, "UI/Buttons/Button_Green", {0, -200}, {420, 130},
                                Press::TintAndSqueeze);
  button->onClick.Add([canvas] { canvas->DownloadUpdate(); });
  Label("Label", button->gameObject(), "UPDATE", {0, 6}, {380, 110}, 56, Color::White(), FontBold, TextFit::Shrink);
  auto* modal = root->AddComponent<BasicModal>();
  modal->backdrop = backdrop;
  modal->modal = panel;
  modal->backdropAlpha = 0.6f;
  root->SetActive(false);
  return modal;
}

}  // namespace

void BuildLoadingScene(Scene&) {
  // The services the sequence asks for; they outlive this scene. The maker's service starts
  // remote configuration.
  QuillbeamSDK::Instance();
  VideoPlayerController* video = VideoPlayerController::Instance();
  if (!AdService::Instance()) AdService::Create(Settings::Instance());
  GameObject::Create("GAInitializer")->AddComponent<GAInitializer>();
  GameObject::Create("SpritePreloader")->AddComponent<SpritePreloader>();

  // Built inactive so that every reference is wired before the screen's creation step runs.
  GameObject* root = Stretched("LoadingCanvas", nullptr);
  root->SetActive(false);
  root->AddComponent<Canvas>();

  auto* bgImage = FullScreen("Background", root)->AddComponent<Image>();
  UiArt::Apply(*bgImage, "UI/Background_Gradient", Color{0.55f, 0.78f, 1.0f, 1});
  bgImage->raycastTarget = false;
  Picture("Logo", root, "UI/Logo", {0, 260}, {960, 360})->preserveAspect = true;

  auto* canvas = root->AddComponent<LoadingCanvas>();
  canvas->loadingBar = BuildBar(root);
  canvas->_videoPlayer = video;
  canvas->noConnectionModal = NoConnectionModal::Build(root);
  canvas->updateModal = BuildUpdateModal(root, canvas);
  canvas->StoreURL = Settings::Instance().GetString("app.store_url");
  root->SetActive(true);
}

void RegisterLoadingScene(std::map<int, SceneInfo>& list) {
  list[static_cast<int>(GameScene::Loading)] = {"Loading", BuildLoadingScene};
}

}  // namespace vx
