#include "app/InterimScenes.h"

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "core/GameScene.h"
#include "core/SceneMaster.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/BackControl.h"
#include "ui/LayoutKit.h"
#include "ui/UiArt.h"

#include <functional>
#include <string>

namespace vx {

using namespace LayoutKit;

namespace {

Button* BuildScreen(const std::string& title, const char* buttonName, const char* buttonText,
                    std::function<void()> onPress) {
  GameObject* root = Stretched("InterimCanvas", nullptr);
  root->AddComponent<Canvas>();
  auto* background = FullScreen("Background", root)->AddComponent<Image>();
  UiArt::Apply(*background, "UI/Background_Gradient", Color{0.55f, 0.78f, 1.0f, 1});
  Picture("Logo", root, "UI/Logo", {0, 420}, {800, 300})->preserveAspect = true;
  Text* heading = Label("Title", root, title, {0, -120}, {960, 120}, 64, Ink, DefaultFont, TextFit::Wrap);
  heading->fontStyle = Text::Style::Bold;

  Button* button = SpriteButton(buttonName, root, "UI/Buttons/Button_Green", {0, -340}, {520, 170}, Press::Tint);
  button->onClick.Add(std::move(onPress));
  Text* label = Label("Label", button->gameObject(), buttonText, {0, 4}, {520, 170}, 72, Color::White(), DefaultFont,
                      TextFit::Wrap);
  label->fontStyle = Text::Style::Bold;
  return button;
}

std::string LevelTitle() { return "LEVEL " + std::to_string(GameManager::GameData().CurrentLevel()); }

void Add(std::map<int, SceneInfo>& list, GameScene scene, std::function<void(Scene&)> build) {
  const int index = static_cast<int>(scene);
  if (!list.count(index)) list[index] = {std::string(GameSceneName(scene)), std::move(build)};
}

}  // namespace

void RegisterInterimScenes(std::map<int, SceneInfo>& list) {
  auto play = [] { GameContext::Current().PlayRequest({}); };
  Add(list, GameScene::Home, [play](Scene&) { BuildScreen(LevelTitle(), "PlayButton", "PLAY", play); });
  Add(list, GameScene::Map, [play](Scene&) { BuildScreen(LevelTitle(), "PlayButton", "PLAY", play); });
  Add(list, GameScene::Levels, [play](Scene&) { BuildScreen(LevelTitle(), "PlayButton", "PLAY", play); });
  Add(list, GameScene::Skins, [](Scene&) {
    BackControl::Mark(
        BuildScreen("SKINS", "BackButton", "BACK", [] { GameContext::Current().PlayRequest({}); }));
  });
  // The offer goes on where its parameters say: "map", "home", or else the next level.
  Add(list, GameScene::SkinUnlock, [](Scene&) {
    const auto params = SceneMaster::Params();
    const std::string skin = params.empty() ? "" : params[0];
    BuildScreen("NEW SKIN " + skin, "SkipButton", "NO THANKS", [params] {
      const std::string next = params.size() > 1 ? params[1] : "";
      if (next == "map" || next == "home") {
        SceneMaster::EnterScene(next == "map" ? GameScene::Map : GameScene::Home);
      } else {
        GameContext::Current().PlayRequest({});
      }
    });
  });
}

}  // namespace vx
