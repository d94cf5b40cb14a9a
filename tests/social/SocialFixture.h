#pragma once
// The leaderboard and race scenes on the manual clock, beside the real painting scene, with
// the simulated games service and the player's name on it known; the home screen is an empty
// scene with a marker.
#include "gameplay/GameplayFixture.h"
#include "gameplay/RaceScene.h"
#include "platform/device/Haptics.h"
#include "platform/sdk/SimulatedGamesService.h"
#include "social/LeaderboardCanvas.h"
#include "social/LeaderboardScene.h"
#include "social/SocialService.h"

namespace vx::test {

class SocialFixture : public GameplayFixture {
 protected:
  static constexpr const char* Me = "PaintPro";

  void SetUp() override {
    GameplayFixture::SetUp();
    haptics_ = &Haptics::UseRecording();
    std::map<int, SceneInfo> list;
    RegisterMainScene(list);
    RegisterRaceScene(list);
    RegisterLeaderboardScene(list);
    list[static_cast<int>(GameScene::Home)] = {"Home", [](Scene&) { GameObject::Create("HomeMarker"); }};
    for (GameScene s : {GameScene::Loading, GameScene::Map, GameScene::ModeTransition, GameScene::Skins,
                        GameScene::SkinUnlock, GameScene::Levels}) {
      list[static_cast<int>(s)] = {std::string(GameSceneName(s)), [](Scene&) {}};
    }
    engine().SetSceneList(std::move(list));
    games().SetPlayerName(Me);
    GameManager::GameData().UserName = std::string(Me);
    RemoteConfig::Update([](RemoteSnapshot& v) { v.Leaderboard = true; });
  }
  void TearDown() override {
    Haptics::SetBackend(nullptr);
    GameplayFixture::TearDown();
  }

  SimulatedGamesService& games() { return *SdkSetup::SimulatedGames(); }
  /// Signs in and waits for the first read after it.
  void SignIn() {
    auto done = std::make_shared<bool>(false);
    SocialService::Instance()->Authenticate([done](bool ok) { *done = *done || ok; });
    for (int i = 0; i < 600 && !*done; ++i) Frames(1);
    ASSERT_TRUE(*done);
  }
  static LeaderboardData Row(std::int64_t score, int rank, const std::string& name) {
    LeaderboardData r;
    r.score = score;
    r.rank = rank;
    r.id = "id-" + name;
    r.username = name;
    return r;
  }
  /// Enters the leaderboard (with the climb when `climb`) and runs its first frames.
  void EnterLeaderboard(bool climb) {
    if (climb) SceneMaster::SetSceneParams({LeaderboardCanvas::TransitionParam});
    SceneMaster::EnterScene(GameScene::Leaderboard);
    Frames(2);
  }
  LeaderboardCanvas* Board() {
    GameObject* root = GameObject::Find("LeaderboardCanvas");
    return root ? root->GetComponent<LeaderboardCanvas>() : nullptr;
  }

  RecordingHaptics* haptics_ = nullptr;
};

}  // namespace vx::test
