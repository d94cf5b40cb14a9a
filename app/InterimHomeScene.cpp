#include "app/InterimHomeScene.h"

#include "core/GameManager.h"
#include "core/GameScene.h"
#include "core/SceneMaster.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UiArt.h"

namespace vx {

namespace {

void BuildHome(Scene&) {
  GameObject* root = GameObject::Create("HomeCanvas");
  root->transform().StretchToParent();
  root->AddComponent<Canvas>();
  GameObject* bg = GameObject::Create("Background", root);
  bg->transform().StretchToParent();
  UiArt::Apply(*bg->AddComponent<Image>(), "UI/Background_Gradient", Color{0.55f, 0.78f, 1.0f, 1});
  GameObject* logo = GameObject::Create("Logo", root);
  logo->transform().anchoredPosition = {0, 380};
  logo->transform().sizeDelta = {960, 360};
  auto* logoImage = logo->AddComponent<Image>();
  logoImage->preserveAspect = true;
  UiArt::Apply(*logoImage, "UI/Logo", Color::White());

  GameObject* level = GameObject::Create("LevelLabel", root);
  level->transform().anchoredPosition = {0, -160};
  level->transform().sizeDelta = {800, 100};
  auto* levelText = level->AddComponent<Text>();
  levelText->text = "LEVEL " + std::to_string(GameManager::GameData().CurrentLevel());
  levelText->fontSize = 64;
  levelText->fontStyle = Text::Style::Bold;
  levelText->alignment = TextAnchor::MiddleCenter;
  levelText->color = UiArt::Ink;

  GameObject* play = GameObject::Create("PlayButton", root);
  play->transform().anchoredPosition = {0, -340};
  play->transform().sizeDelta = {520, 170};
  UiArt::Apply(*play->AddComponent<Image>(), "UI/Buttons/Button_Green", Color::White());
  play->AddComponent<Button>()->onClick.Add([] { SceneMaster::EnterScene(GameScene::Main); });
  GameObject* label = GameObject::Create("Label", play);
  label->transform().StretchToParent();
  auto* text = label->AddComponent<Text>();
  text->text = "PLAY";
  text->fontSize = 72;
  text->fontStyle = Text::Style::Bold;
  text->alignment = TextAnchor::MiddleCenter;
  text->color = Color::White();
  text->raycastTarget = false;
}

}  // namespace

void RegisterInterimHomeScene(std::map<int, SceneInfo>& list) {
  list[static_cast<int>(GameScene::Home)] = {"Home", BuildHome};
}

}  // namespace vx
