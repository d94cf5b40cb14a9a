#include "core/SceneMaster.h"

#include "platform/core/Engine.h"
#include "platform/log/Log.h"

#include <string>

namespace vx {

std::string_view GameSceneName(GameScene scene) {
  switch (scene) {
    case GameScene::Loading: return "Loading";
    case GameScene::Home: return "Home";
    case GameScene::Main: return "Main";
    case GameScene::Map: return "Map";
    case GameScene::ModeTransition: return "ModeTransition";
    case GameScene::Leaderboard: return "Leaderboard";
    case GameScene::Skins: return "Skins";
    case GameScene::SkinUnlock: return "SkinUnlock";
    case GameScene::Levels: return "Levels";
    case GameScene::Race: return "Race";
  }
  static thread_local std::string number;
  number = std::to_string(static_cast<int>(scene));
  return number;
}

void SceneMaster::EnsureSubscribed() {
  Engine& engine = Engine::Current();
  if (Flow().subscribedEngine == engine.id()) return;
  Flow().subscribedEngine = engine.id();
  // The context installed when a scene finishes loading, which a test may have replaced.
  engine.sceneLoaded.Add([](Scene&, LoadSceneMode) {
    if (GameContext* context = GameContext::TryCurrent()) context->scenes.levelLoading = false;
  });
}

int SceneMaster::ActiveSceneIndex() {
  Scene* s = Engine::Current().ActiveScene();
  return s ? s->buildIndex() : -1;
}

void SceneMaster::EnterScene(GameScene scene) {
  EnsureSubscribed();
  if (scene == GameScene::Home) GameContext::Current().levelComplete.CanShowProgressBar = false;
  Log::Info("Enter scene: {}", GameSceneName(scene));
  Flow().previousScene = ActiveSceneIndex();
  Engine::Current().LoadScene(static_cast<int>(scene), LoadSceneMode::Single);
  Flow().levelLoading = true;
}

void SceneMaster::PreviousScene() { EnterScene(static_cast<GameScene>(Flow().previousScene)); }

void SceneMaster::ReloadScene() {
  EnsureSubscribed();
  Flow().levelLoading = true;
  Engine::Current().LoadScene(ActiveSceneIndex(), LoadSceneMode::Single);
}

void SceneMaster::SetSceneParams(std::vector<std::string> parameters) { Params() = std::move(parameters); }

void SceneMaster::ResetParams() { Params() = {}; }

bool SceneMaster::CompareScene(GameScene scene) { return ActiveSceneIndex() == static_cast<int>(scene); }

void SceneMaster::AddScene(GameScene scene) {
  EnsureSubscribed();
  Engine& engine = Engine::Current();
  for (Scene* s : engine.LoadedScenes()) {
    if (s->buildIndex() == static_cast<int>(scene)) return;
  }
  engine.LoadScene(static_cast<int>(scene), LoadSceneMode::Additive);
}

void SceneMaster::LoadScenesAdditivelyExclusive(GameScene baseScene, const std::vector<GameScene>& scenes) {
  EnsureSubscribed();
  Engine& engine = Engine::Current();
  std::vector<int> loaded;
  for (Scene* s : engine.LoadedScenes()) {
    const int index = s->buildIndex();
    loaded.push_back(index);
    bool keep = index == static_cast<int>(baseScene);
    for (GameScene g : scenes) keep = keep || index == static_cast<int>(g);
    if (!keep) engine.UnloadSceneAsync(index);
  }
  for (GameScene g : scenes) {
    bool present = false;
    for (int i : loaded) present = present || i == static_cast<int>(g);
    if (!present) engine.LoadScene(static_cast<int>(g), LoadSceneMode::Additive);
  }
}

void SceneMaster::SetOnSceneLoaded(std::function<void(Scene&, LoadSceneMode)> listener) {
  EnsureSubscribed();
  Engine::Current().sceneLoaded.Add(std::move(listener));
}

void SceneMaster::SetOnSceneUnloaded(std::function<void(Scene&)> listener) {
  EnsureSubscribed();
  Engine::Current().sceneUnloaded.Add(std::move(listener));
}

}  // namespace vx
