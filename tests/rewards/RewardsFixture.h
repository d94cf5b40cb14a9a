#pragma once
// The level-complete screen built into a game canvas, over the scripted advert SDK, with silent
// audio and recorded haptics.
#include "ads/AdsFixture.h"
#include "core/GameManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/device/Haptics.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/NumberFormat.h"
#include "rewards/LevelCompleteEventSystem.h"

#include <nlohmann/json.hpp>

namespace vx::test {

class RewardsFixture : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    silent_ = &Audio::UseSilent();
    haptics_ = &Haptics::UseRecording();
    SetThousandsSeparator(",");
    Input::Reset();
    LevelCompleteEventSystem::OpenLevelCompleteScreen.Clear();
    LevelCompleteEventSystem::LoadNextLevel.Clear();
    loadNextLevel_ = 0;
    LevelCompleteEventSystem::LoadNextLevel.Add([this] { ++loadNextLevel_; });
  }
  void TearDown() override {
    LevelCompleteEventSystem::OpenLevelCompleteScreen.Clear();
    LevelCompleteEventSystem::LoadNextLevel.Clear();
    Input::Reset();
    AdsFixture::TearDown();
    Audio::SetBackend(nullptr);
    Haptics::SetBackend(nullptr);
    SetThousandsSeparator("");
  }

  /// A full-screen game canvas to build screens into.
  GameObject* GameCanvasRoot() {
    GameObject* root = GameObject::Create("GameCanvas");
    root->transform().StretchToParent();
    root->AddComponent<Canvas>();
    return root;
  }

  /// Coins in the save file on disk.
  int SavedCoins() {
    const auto json = nlohmann::json::parse(ReadFile(dataFolder() / "data" / "flag.json"));
    return json.at("Coins").get<int>();
  }

  SilentAudioBackend* silent_ = nullptr;
  RecordingHaptics* haptics_ = nullptr;
  int loadNextLevel_ = 0;
};

}  // namespace vx::test
