#pragma once
// The home screen's benchmarks start where the loading scene leaves the game: the scene list
// (home, and an empty main scene to leave it for), the game manager, the level list read and the
// preloaded pictures decoded.
#include "core/GameManager.h"
#include "core/GameScene.h"
#include "core/SceneMaster.h"
#include "home/HomeScene.h"
#include "levels/LevelService.h"
#include "platform/core/Engine.h"
#include "startup/SpritePreloader.h"

#include <map>

namespace vx::bench {

inline void PrepareHome(Engine& engine) {
  std::map<int, SceneInfo> list;
  list[static_cast<int>(GameScene::Main)] = {"Main", [](Scene&) {}};
  RegisterHomeScene(list);
  engine.SetSceneList(std::move(list));
  GameManager::Instance();
  LevelService::Instance()->GetLevelList();
  SpritePreloader::LoadAll(SpritePreloader::DefaultNames());
}

/// Asks for home and steps until it is the active scene.
inline void EnterHome(Engine& engine) {
  SceneMaster::EnterScene(GameScene::Home);
  while (!SceneMaster::CompareScene(GameScene::Home)) engine.Step(1.0 / 60);
}

}  // namespace vx::bench
