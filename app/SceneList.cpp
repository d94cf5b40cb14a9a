#include "app/GameApp.h"
#include "core/GameManager.h"
#include "core/GameScene.h"
#include "platform/log/Log.h"

namespace vx {

namespace {

/// Stand-in first scene until the loading scene exists: its creation reads the game data.
class BootScene : public Component {
 public:
  void Awake() override {
    const auto& data = GameManager::GameData();
    Log::Info("Boot scene: level {}, {} coins, {} hints", data.CurrentLevel(), data.Coins, data.Hints);
  }
};

}  // namespace

std::map<int, SceneInfo> GameApp::SceneList() {
  std::map<int, SceneInfo> list;
  list[static_cast<int>(GameScene::Loading)] = {"Loading", [](Scene&) {
                                                  GameObject::Create("Boot")->AddComponent<BootScene>();
                                                }};
  return list;
}

}  // namespace vx
