#pragma once
// The level-complete screen built into a game canvas, over the scripted advert SDK and a
// player's device.
#include "ads/PlayerFixture.h"
#include "core/GameManager.h"
#include "platform/ui/Canvas.h"
#include "rewards/LevelCompleteEventSystem.h"

namespace vx::test {

class RewardsFixture : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    loadNextLevel_ = 0;
    LevelCompleteEventSystem::LoadNextLevel().Add([this] { ++loadNextLevel_; });
  }

  /// A full-screen game canvas to build screens into.
  GameObject* GameCanvasRoot() {
    GameObject* root = GameObject::Create("GameCanvas");
    root->transform().StretchToParent();
    root->AddComponent<Canvas>();
    return root;
  }

  /// Coins in the save file on disk.
  int SavedCoins() { return Saved().at("Coins").get<int>(); }

  int loadNextLevel_ = 0;
};

}  // namespace vx::test
