#pragma once
// The skins scenes over the scripted advert SDK, with stand-ins for the scenes they leave to.
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/GameScene.h"
#include "core/SceneMaster.h"
#include "rewards/RewardsFixture.h"
#include "skins/SkinScenes.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace vx::test {

class SkinsFixture : public RewardsFixture {
 protected:
  void SetUp() override {
    RewardsFixture::SetUp();
    std::map<int, SceneInfo> list;
    RegisterSkinScenes(list);
    for (GameScene s : {GameScene::Home, GameScene::Main, GameScene::Map}) {
      const std::string marker = std::string(GameSceneName(s)) + "Marker";
      list[static_cast<int>(s)] = {std::string(GameSceneName(s)), [marker](Scene&) { GameObject::Create(marker); }};
    }
    engine().SetSceneList(std::move(list));
  }

  void Enter(GameScene scene, std::vector<std::string> params = {}) {
    SceneMaster::SetSceneParams(std::move(params));
    SceneMaster::EnterScene(scene);
    Frames(2);
  }

  /// Makes the next rewarded advert be watched to the end or closed early.
  void NextRewarded(bool watched) {
    sdk().script().NextShow(AdFormat::Rewarded, watched ? ShowOutcome::Watched : ShowOutcome::ClosedEarly, 3);
  }


  bool InScene(GameScene scene) const { return SceneMaster::ActiveSceneIndex() == static_cast<int>(scene); }
};

}  // namespace vx::test
