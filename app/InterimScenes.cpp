#include "app/InterimScenes.h"

#include "core/GameManager.h"
#include "core/GameScene.h"
#include "core/SceneMaster.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UiArt.h"

#include <functional>
#include <string>

namespace vx {

namespace {

Text* Label(GameObject* parent, const char* name, Vec2 position, Vec2 size, float fontSize, Color color) {
  GameObject* obj = GameObject::Create(name, parent);
  obj->transform().anchoredPosition = position;
  obj->transform().sizeDelta = size;
  auto* text = obj->AddComponent<Text>();
  text->fontSize = fontSize;
  text->fontStyle = Text::Style::Bold;
  text->alignment = TextAnchor::MiddleCenter;
  text->color = color;
  text->raycastTarget = false;
  return text;
}

void BuildScreen(const std::string& title, const char* buttonName, const char* buttonText,
                 std::function<void()> onPress) {
  GameObject* root = GameObject::Create("InterimCanvas");
  root->transform().StretchToParent();
  root->AddComponent<Canvas>();
  GameObject* bg = GameObject::Create("Background", root);
  bg->transform().StretchToParent();
  UiArt::Apply(*bg->AddComponent<Image>(), "UI/Background_Gradient", Color{0.55f, 0.78f, 1.0f, 1});
  GameObject* logo = GameObject::Create("Logo", root);
  logo->transform().anchoredPosition = {0, 420};
  logo->transform().sizeDelta = {800, 300};
  auto* logoImage = logo->AddComponent<Image>();
  logoImage->preserveAspect = true;
  logoImage->raycastTarget = false;
  UiArt::Apply(*logoImage, "UI/Logo", Color::White());
  Label(root, "Title", {0, -120}, {960, 120}, 64, UiArt::Ink)->text = title;

  GameObject* button = GameObject::Create(buttonName, root);
  button->transform().anchoredPosition = {0, -340};
  button->transform().sizeDelta = {520, 170};
  UiArt::Apply(*button->AddComponent<Image>(), "UI/Buttons/Button_Green", Color::White());
  button->AddComponent<Button>()->onClick.Add(std::move(onPress));
  Label(button, "Label", {0, 4}, {520, 170}, 72, Color::White())->text = buttonText;
}

std::string LevelTitle() { return "LEVEL " + std::to_string(GameManager::GameData().CurrentLevel()); }

void Add(std::map<int, SceneInfo>& list, GameScene scene, std::function<void(Scene&)> build) {
  const int index = static_cast<int>(scene);
  if (!list.count(index)) list[index] = {std::string(GameSceneName(scene)), std::move(build)};
}

}  // namespace

void RegisterInterimScenes(std::map<int, SceneInfo>& list) {
  auto play = [] { SceneMaster::EnterScene(GameScene::Main); };
  Add(list, GameScene::Home, [play](Scene&) { BuildScreen(LevelTitle(), "PlayButton", "PLAY", play); });
  Add(list, GameScene::Map, [play](Scene&) { BuildScreen(LevelTitle(), "PlayButton", "PLAY", play); });
  Add(list, GameScene::Levels, [play](Scene&) { BuildScreen(LevelTitle(), "PlayButton", "PLAY", play); });
  Add(list, GameScene::Skins, [](Scene&) {
    BuildScreen("SKINS", "BackButton", "BACK", [] { SceneMaster::EnterScene(GameScene::Main); });
  });
  Add(list, GameScene::Leaderboard, [](Scene&) {
    BuildScreen("LEADERBOARD", "BackButton", "BACK", [] { SceneMaster::EnterScene(GameScene::Main); });
  });
  // The offer goes on where its parameters say: "map", "home", or else the next level.
  Add(list, GameScene::SkinUnlock, [](Scene&) {
    const auto params = SceneMaster::Params;
    const std::string skin = params.empty() ? "" : params[0];
    BuildScreen("NEW SKIN " + skin, "SkipButton", "NO THANKS", [params] {
      const std::string next = params.size() > 1 ? params[1] : "";
      SceneMaster::EnterScene(next == "map" ? GameScene::Map : next == "home" ? GameScene::Home : GameScene::Main);
    });
  });
}

}  // namespace vx
