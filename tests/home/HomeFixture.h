#pragma once
// The home scene over the scripted advert SDK and a player's device, with a stub skins page, and marker scenes for the places the home screen leads to.
#include "ads/PlayerFixture.h"
#include "core/GameManager.h"
#include "core/GameScene.h"
#include "core/SceneMaster.h"
#include "gameplay/GameCanvas.h"
#include "gameplay/GameController.h"
#include "home/HomeCanvas.h"
#include "home/HomePage.h"
#include "home/HomeScene.h"
#include "home/LevelsPage.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/ResourceStore.h"
#include "ui/UIManager.h"

#include <map>
#include <string>

namespace vx::test {

class HomeFixture : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    GameCanvas::notFirstTime() = true;
    // The shipped remote values the home screen reads: no explore notice early on, priced packs.
    RemoteConfig::Update([&](RemoteSnapshot& v) { v.ExploreUnlockLevel = 50; });
    RemoteConfig::Update([&](RemoteSnapshot& v) { v.FlagPackCoinMap = {{"coin_us_pack", 2000}, {"coin_ca_pack", 2500}}; });
    std::map<int, SceneInfo> list;
    RegisterHomeScene(list);
    list[static_cast<int>(GameScene::Main)] = {"Main", [](Scene&) { GameObject::Create("MainMarker"); }};
    list[static_cast<int>(GameScene::Leaderboard)] = {"Leaderboard",
                                                      [](Scene&) { GameObject::Create("LeaderboardMarker"); }};
    engine().SetSceneList(std::move(list));
    // The skins page is another screen's: a stand-in keeps these tests about the home screen.
    ResourceStore::Instance().RegisterTemplate("SkinsPage", [](GameObject* parent) {
      GameObject* page = GameObject::Create("StubSkinsPage", parent);
      page->AddComponent<HomePage>();
      return page;
    });
  }

  /// Enters the home scene and runs its first frames.
  HomeCanvas* EnterHome() {
    SceneMaster::EnterScene(GameScene::Home);
    Frames(2);
    HomeCanvas* home = nullptr;
    UIManager::Instance()->TryGetCanvas(home);
    return home;
  }
  static GameData& Data() { return GameManager::GameData(); }
  bool InMain() const { return SceneMaster::ActiveSceneIndex() == static_cast<int>(GameScene::Main); }
};

}  // namespace vx::test
