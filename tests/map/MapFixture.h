#pragma once
// The map and explore screens on the manual clock with the real content; the other screens are
// empty stand-ins so scene changes can be observed.
#include "core/GameManager.h"
#include "core/GameScene.h"
#include "core/SceneMaster.h"
#include "levels/FlagPack.h"
#include "levels/LevelService.h"
#include "levels/Levels.h"
#include "map/MapScene.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Scene.h"
#include "platform/device/Haptics.h"
#include "platform/input/Input.h"
#include "platform/storage/ResourceStore.h"
#include "services/RemoteConfig.h"
#include "support/GameFixture.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace vx::test {

class MapFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    if (!std::getenv("VEXALOO_TEST_LOG")) Log::SetConsoleLevel(LogLevel::Error);
    audio_ = &Audio::UseSilent();
    haptics_ = &Haptics::UseRecording();
    Input::Reset();
    std::map<int, SceneInfo> list;
    for (GameScene s : {GameScene::Loading, GameScene::Home, GameScene::Main, GameScene::ModeTransition,
                        GameScene::Leaderboard, GameScene::Skins, GameScene::SkinUnlock, GameScene::Levels}) {
      list[static_cast<int>(s)] = {std::string(GameSceneName(s)), [](Scene&) {}};
    }
    RegisterMapScene(list);
    engine().SetSceneList(std::move(list));
    GameManager::Instance();
    Frames(1);
  }
  void TearDown() override {
    Input::Reset();
    GameFixture::TearDown();
    Audio::SetBackend(nullptr);
    Haptics::SetBackend(nullptr);
    if (!std::getenv("VEXALOO_TEST_LOG")) Log::SetConsoleLevel(LogLevel::Warning);
  }

  std::string ActiveScene() {
    Scene* s = engine().ActiveScene();
    return s ? s->name() : std::string();
  }
  /// Country number of main level `level` (1-based) in the list in use.
  static int CountryOf(int level) {
    const Levels* list = LevelService::Instance()->GetLevelList();
    const std::string& name = list->list[static_cast<std::size_t>((level - 1) % 205)];
    return std::stoi(name.substr(6));
  }
  SilentAudioBackend* audio_ = nullptr;
  RecordingHaptics* haptics_ = nullptr;
};

}  // namespace vx::test
