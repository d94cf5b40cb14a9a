#pragma once
// The home scene over the scripted advert SDK, with silent audio and recorded haptics, a stub
// skins page, and marker scenes for the places the home screen leads to.
#include "ads/AdsFixture.h"
#include "core/GameManager.h"
#include "core/GameScene.h"
#include "core/SceneMaster.h"
#include "gameplay/GameCanvas.h"
#include "gameplay/GameController.h"
#include "home/HomeCanvas.h"
#include "home/HomePage.h"
#include "home/HomeScene.h"
#include "home/LevelsPage.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/device/Haptics.h"
#include "platform/input/Input.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/ResourceStore.h"
#include "platform/ui/NumberFormat.h"
#include "ui/UIManager.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace vx::test {

class HomeFixture : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    silent_ = &Audio::UseSilent();
    haptics_ = &Haptics::UseRecording();
    SetThousandsSeparator(",");
    Input::Reset();
    HomeCanvas::_triedGift = false;
    LevelsPage::OnOpenExplore.Clear();
    LevelsPage::OnCloseExplore.Clear();
    GameController::ResetStatics();
    GameCanvas::notFirstTime = true;
    // The shipped remote values the home screen reads: no explore notice early on, priced packs.
    RemoteConfig::ExploreUnlockLevel = 50;
    RemoteConfig::FlagPackCoinMap = {{"coin_us_pack", 2000}, {"coin_ca_pack", 2500}};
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
  void TearDown() override {
    LevelsPage::OnOpenExplore.Clear();
    LevelsPage::OnCloseExplore.Clear();
    Input::Reset();
    AdsFixture::TearDown();
    Audio::SetBackend(nullptr);
    Haptics::SetBackend(nullptr);
    SetThousandsSeparator("");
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
  /// The save file on disk.
  nlohmann::json Saved() { return nlohmann::json::parse(ReadFile(dataFolder() / "data" / "flag.json")); }
  int Played(std::string_view sound) const { return silent_->CountEffects(sound); }
  int Pulses(HapticKind kind) const {
    int n = 0;
    for (HapticKind k : haptics_->kinds()) n += k == kind ? 1 : 0;
    return n;
  }
  bool InMain() const { return SceneMaster::ActiveSceneIndex() == static_cast<int>(GameScene::Main); }

  SilentAudioBackend* silent_ = nullptr;
  RecordingHaptics* haptics_ = nullptr;
};

}  // namespace vx::test
