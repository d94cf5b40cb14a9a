#include "home/LevelsPage.h"

#include "ads/AdService.h"
#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "home/HomeCanvas.h"
#include "home/HomeNavbar.h"
#include "home/LevelsCanvas.h"
#include "levels/FlagPack.h"
#include "map/ExploreCanvas.h"
#include "map/FlagPackRewardModal.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "services/AnalyticsEvents.h"
#include "services/AnalyticsManager.h"
#include "services/AudioManager.h"
#include "services/RemoteConfig.h"
#include "startup/CrossPromotionController.h"
#include "ui/BasicModal.h"
#include "ui/UIManager.h"

#include <fmt/format.h>

namespace vx {

void LevelsPage::Start() {
  HomeCanvas* home = nullptr;
  if (UIManager::Instance()->TryGetCanvas(home)) {
    if (home->Navbar()) _crossPromotionController = home->Navbar()->_crossPromotionController;
    WireToHome(*home);
  }
  StopAllRoutines();

  GameData& data = GameManager::GameData();
  if (data.CurrentLevel() > RemoteConfig::ExploreUnlockLevel() && Prefs::GetInt(PrefKey::ExploreUnlockNoticed, 0) == 0) {
    if (exploreUnlockModal) exploreUnlockModal->Show();
    Prefs::SetInt(PrefKey::ExploreUnlockNoticed, 1);
    AudioManager* audio = AudioManager::Instance();
    audio->PlayAudio(AudioManager::Sound::Harp1);
    audio->Vibrate(VibrationType::Medium);
    AnalyticsManager::Instance()->LogCustomEvent(AnalyticsEvents::ExploreUnlocked);
  }

  for (const auto& pack : FlagPack::LoadAll()) {
    if (!pack) continue;
    const bool owned = std::find(data.OwnedPacks.begin(), data.OwnedPacks.end(), pack->id) != data.OwnedPacks.end();
    const auto claimed = data.FlagPackRewardClaimed.find(pack->id);
    const bool isClaimed = claimed != data.FlagPackRewardClaimed.end() && claimed->second;
    const auto level = data.FlagPackLevels.find(pack->id);
    const int next = level != data.FlagPackLevels.end() ? level->second : 1;
    if (owned && !isClaimed && static_cast<int>(pack->levels.list.size()) < next) {
      StartRoutine(ClaimRoutine(pack));
      break;
    }
  }
}

void LevelsPage::WireToHome(HomeCanvas& home) {
  Handle<HomeCanvas> live(&home);
  if (auto* explore = dynamic_cast<ExploreCanvas*>(exploreCanvas)) {
    explore->coinsLabel = home._coinsLabel;
    explore->spawnCoinsReversed = [live](GameObject* target, int count, float interval) {
      if (!live || !target) return;
      const Vec2 at = RectTransformUtility::WorldPosition(target);
      live->SpawnCoinParticlesReversed({at.x, at.y, 0}, count, [] {
        AudioManager* audio = AudioManager::Instance();
        audio->PlayAudio(AudioManager::Sound::Pop);
        audio->Vibrate(VibrationType::Selection);
      }, interval);
    };
  }
  if (flagPackRewardModal) {
    flagPackRewardModal->hintCounter = home.hintsLabel;
    flagPackRewardModal->spawnHints = [live](int count, float interval, std::function<void()> onLanding) {
      if (live) live->SpawnHintParticles(count, std::move(onLanding), interval);
    };
  }
}

Routine LevelsPage::ClaimRoutine(std::shared_ptr<FlagPack> pack) {
  // The reward waits for an advert still on screen to close.
  while (AdService::Instance() && AdService::Instance()->IsAdOpened) co_await WaitSeconds(AdPollInterval);
  if (flagPackRewardModal) {
    flagPackRewardModal->PrepareAndShow(pack);
  } else {
    Log::Warning("[LevelsPage] No flag pack reward dialog; the reward of \"{}\" waits", pack->id);
  }
}

void LevelsPage::OpenExplore() {
  if (GameManager::GameData().CurrentLevel() > RemoteConfig::ExploreUnlockLevel()) {
    if (_crossPromotionController) _crossPromotionController->Disable();
    if (exploreCanvas) {
      exploreCanvas->Show();
    } else {
      Log::Warning("[LevelsPage] No flag pack browser in this page");
    }
    if (levelsCanvas) levelsCanvas->Hide();
    OnOpenExplore()();
  } else {
    if (explorePopupLabel) {
      explorePopupLabel->text = fmt::format("Complete <color=#C2410C>LEVEL {0}</color> to<br>unlock new flag categories!",
                                            RemoteConfig::ExploreUnlockLevel());
    }
    if (exploreLockedModal) exploreLockedModal->Show();
  }
}

void LevelsPage::CloseExplore() {
  if (_crossPromotionController) _crossPromotionController->Enable();
  if (levelsCanvas) levelsCanvas->Show();
  if (exploreCanvas) exploreCanvas->Hide();
  OnCloseExplore()();
}

}  // namespace vx
