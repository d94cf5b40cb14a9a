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
#include "services/FirebaseManager.h"
#include "services/GAInitializer.h"
#include "startup/LoadingBar.h"
#include "startup/LoadingCanvas.h"
#include "startup/SpritePreloader.h"
#include "ui/BasicModal.h"
#include "ui/NoConnectionModal.h"
#include "ui/UiArt.h"

namespace vx {

namespace {

GameObject* Child(const char* name, GameObject* parent, Vec2 position, Vec2 size) {
  GameObject* obj = GameObject::Create(name, parent);
  obj->transform().anchoredPosition = position;
  obj->transform().sizeDelta = size;
  return obj;
}

Text* Label(GameObject* parent, const char* name, Vec2 position, Vec2 size, float fontSize, std::string text) {
  auto* label = Child(name, parent, position, size)->AddComponent<Text>();
  label->text = std::move(text);
  label->fontSize = fontSize;
  label->alignment = TextAnchor::MiddleCenter;
  label->color = UiArt::Ink;
  label->raycastTarget = false;
  return label;
}

LoadingBar* BuildBar(GameObject* parent) {
  GameObject* bar = Child("LoadingBar", parent, {0, -560}, {760, 48});
  UiArt::Apply(*bar->AddComponent<Image>(), "UI/Progress_Frame", Color::White());
  GameObject* fill = GameObject::Create("Fill", bar);
  fill->transform().anchorMin = {0, 0};
  fill->transform().anchorMax = {0, 1};
  fill->transform().sizeDelta = {-10, -10};
  auto* fillImage = fill->AddComponent<Image>();
  UiArt::Apply(*fillImage, "UI/Progress_Fill", Color{0.35f, 0.8f, 0.35f, 1});
  fillImage->raycastTarget = false;
  auto* slider = bar->AddComponent<Slider>();
  slider->fillRect = fill;
  slider->interactable = false;
  slider->SetValueWithoutNotify(0);
  auto* loading = bar->AddComponent<LoadingBar>();
  loading->slider = slider;
  loading->progressLabel = Label(parent, "Progress", {0, -640}, {400, 80}, 48, "0%");
  return loading;
}

BasicModal* BuildUpdateModal(GameObject* parent, LoadingCanvas* canvas) {
  GameObject* root = GameObject::Create("UpdateModal", parent);
  root->transform().StretchToParent();
  GameObject* backdropObj = GameObject::Create("Backdrop", root);
  backdropObj->transform().StretchToParent();
  auto* backdrop = backdropObj->AddComponent<Image>();
  backdrop->color = Color{0, 0, 0, 0};
  GameObject* panel = Child("Panel", root, {0, 0}, {860, 620});
  UiArt::Apply(*panel->AddComponent<Image>(), UiArt::Panel, Color::White());
  Text* title = Label(panel, "Title", {0, 200}, {780, 100}, 64, "Update available");
  title->fontStyle = Text::Style::Bold;
  Label(panel, "Message", {0, 40}, {760, 200}, 46, "A new version of Vexaloo is ready.\nUpdate to keep playing.");
  GameObject* button = Child("UpdateButton", panel, {0, -200}, {420, 120});
  UiArt::Apply(*button->AddComponent<Image>(), "UI/Buttons/Button_Green", Color::White());
  button->AddComponent<Button>()->onClick.Add([canvas] { canvas->DownloadUpdate(); });
  Text* label = Label(button, "Label", {0, 4}, {420, 120}, 52, "UPDATE");
  label->color = Color::White();
  label->fontStyle = Text::Style::Bold;
  auto* modal = root->AddComponent<BasicModal>();
  modal->backdrop = backdrop;
  modal->modal = panel;
  modal->backdropAlpha = 0.6f;
  root->SetActive(false);
  return modal;
}

}  // namespace

void BuildLoadingScene(Scene&) {
  // The services the sequence asks for; they outlive this scene.
  FirebaseManager::Instance()->Initialize();
  if (!AdService::Instance()) AdService::Create(Settings::Instance());
  GameObject::Create("GAInitializer")->AddComponent<GAInitializer>();
  GameObject::Create("SpritePreloader")->AddComponent<SpritePreloader>();

  // Built inactive so that every reference is wired before the screen's creation step runs.
  GameObject* root = GameObject::Create("LoadingCanvas");
  root->SetActive(false);
  root->transform().StretchToParent();
  root->AddComponent<Canvas>();

  GameObject* bg = GameObject::Create("Background", root);
  bg->transform().StretchToParent();
  auto* bgImage = bg->AddComponent<Image>();
  UiArt::Apply(*bgImage, "UI/Background_Gradient", Color{0.55f, 0.78f, 1.0f, 1});
  bgImage->raycastTarget = false;
  GameObject* logo = Child("Logo", root, {0, 260}, {960, 360});
  auto* logoImage = logo->AddComponent<Image>();
  logoImage->preserveAspect = true;
  logoImage->raycastTarget = false;
  UiArt::Apply(*logoImage, "UI/Logo", Color::White());

  auto* canvas = root->AddComponent<LoadingCanvas>();
  canvas->loadingBar = BuildBar(root);
  canvas->noConnectionModal = NoConnectionModal::Build(root);
  canvas->updateModal = BuildUpdateModal(root, canvas);
  canvas->StoreURL = Settings::Instance().GetString("app.store_url");
  root->SetActive(true);
}

void RegisterLoadingScene(std::map<int, SceneInfo>& list) {
  list[static_cast<int>(GameScene::Loading)] = {"Loading", BuildLoadingScene};
}

}  // namespace vx
