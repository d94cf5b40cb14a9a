// The ad service's calls out to the other services of the game.
#include "ads/AdService.h"
#include "platform/log/Log.h"
#include "platform/sdk/ads/AudioAds.h"
#include "services/AdjustManager.h"
#include "services/AnalyticsManager.h"
#include "services/AudioManager.h"
#include "ui/AlertManager.h"

namespace vx {

void AdService::AudioAdsPause(bool paused) {
  AudioAds* audio = AudioAds::Current();
  if (audio && audio->IsInitialized()) audio->OnApplicationPause(paused);
}

void AdService::ToggleMusic(bool on) {
  if (AudioManager::HasInstance()) AudioManager::Instance()->ToggleMusic(on);
}

void AdService::LogAdEvent(std::string_view name) { AnalyticsManager::Instance()->LogAdEvent(std::string(name)); }

void AdService::GameAnalyticsAdEvent(AdFormat format, const AdInfo& info) {
  GameAnalyticsAdType type = GameAnalyticsAdType::Interstitial;
  if (format == AdFormat::Rewarded) type = GameAnalyticsAdType::RewardedVideo;
  if (format == AdFormat::Banner) type = GameAnalyticsAdType::Banner;
  AnalyticsManager::LogGameAnalyticsAdEvent(GameAnalyticsAdAction::Show, type, info.networkName, info.placement);
}

void AdService::StartAttribution() {
  // On either path the manager is made here if nothing made it before: attribution must start.
  if (std::exchange(attributionStarted_, true)) return;
  Handle<AdService> self(this);
  AdImpressionSource source;
  source.onInterstitialAdFinish = [self](std::function<void()> fn) {
    if (AdService* s = self.Get()) s->OnInterstitialAdFinish.Add(std::move(fn));
  };
  source.onRewardedAdFinish = [self](std::function<void()> fn) {
    if (AdService* s = self.Get()) s->OnRewardedAdFinish.Add(std::move(fn));
  };
  source.interstitialAdImpressions = [self] {
    AdService* s = self.Get();
    return s ? static_cast<int>(s->InterstitialAdImpressions()) : 0;
  };
  source.rewardedAdImpressions = [self] {
    AdService* s = self.Get();
    return s ? static_cast<int>(s->RewardedAdImpressions()) : 0;
  };
  AdjustManager::Instance()->Initialize(std::move(source));
}

void AdService::DismissAlert() {
  if (AlertManager::HasInstance()) AlertManager::Instance()->ForceDismiss();
}

}  // namespace vx
