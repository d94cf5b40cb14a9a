#include "ads/DirectAdsFacade.h"

#include "ads/AppOpenAdController.h"
#include "ads/BannerAdController.h"
#include "ads/DirectAdsInitializer.h"
#include "ads/InterstitialAdController.h"
#include "ads/RewardedAdController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/log/Log.h"

namespace vx {

void DirectAdsFacade::Awake() {
  DirectAdsManager* live = DirectAdsManager::Instance();
  if (live && live != this) {
    GameObject::Destroy(gameObject());
    return;
  }
  DirectAdsManager::SetInstance(this);
  GameObject::DontDestroyOnLoad(gameObject());
}

void DirectAdsFacade::OnDestroy() {
  if (RewardedAdController* rewarded = RewardedAdController::Instance()) {
    rewarded->AdReady.Remove(rwReadyId_);
    rewarded->AdShown.Remove(rwShownId_);
  }
  if (AppOpenAdController* appOpen = AppOpenAdController::Instance()) appOpen->AdShown.Remove(appOpenShownId_);
  if (InterstitialAdController* inter = InterstitialAdController::Instance()) {
    inter->AdOpened.Remove(interstitialOpenedId_);
  }
  if (DirectAdsManager::Instance() == this) DirectAdsManager::SetInstance(nullptr);
}

Routine DirectAdsFacade::InitAsync() {
  if (started_) co_return;
  started_ = true;
  Log::Info("[GoogleAdsManager] InitAsync start.");
  Log::Info("[GoogleAdsManager] Waiting for GoogleMobileAdsController.Instance...");
  // Each wait also ends when this manager goes; nothing of it is touched after that.
  Handle<DirectAdsFacade> self(this);
  const auto initializerExists = [self] { return !self || DirectAdsInitializer::Instance(); };
  co_await WaitUntil(initializerExists);
  if (!self) co_return;
  Log::Info("[GoogleAdsManager] Waiting for MobileAds SDK initialization...");
  const auto sdkStarted = [self] { return !self || DirectAdsInitializer::IsInitialized().value_or(false); };
  co_await WaitUntil(sdkStarted);
  if (!self) co_return;
  Log::Info("[GoogleAdsManager] MobileAds SDK initialized.");
  Log::Info("[GoogleAdsManager] Waiting for ad controllers in scene...");
  const auto interstitialExists = [self] { return !self || InterstitialAdController::Instance(); };
  co_await WaitUntil(interstitialExists);
  const auto rewardedExists = [self] { return !self || RewardedAdController::Instance(); };
  co_await WaitUntil(rewardedExists);
  const auto appOpenExists = [self] { return !self || AppOpenAdController::Instance(); };
  co_await WaitUntil(appOpenExists);
  if (!self) co_return;
  Log::Info("[GoogleAdsManager] All ad controllers present.");

  Log::Info("[GoogleAdsManager] Kicking off interstitial + app open loads.");
  InterstitialAdController* inter = InterstitialAdController::Instance();
  AppOpenAdController* appOpen = AppOpenAdController::Instance();
  RewardedAdController* rewarded = RewardedAdController::Instance();
  if (!inter || !appOpen || !rewarded) co_return;
  interstitialOpenedId_ = inter->AdOpened.Add([self] {
    if (DirectAdsFacade* me = self.Get()) me->interstitialOpened();
  });
  inter->LoadAd();
  appOpen->LoadAd();

  rwReadyId_ = rewarded->AdReady.Add([self] {
    if (DirectAdsFacade* me = self.Get()) {
      me->AdRwReady();
      me->adRwReadyToShow_ = true;
    }
  });
  rwShownId_ = rewarded->AdShown.Add([self] {
    if (DirectAdsFacade* me = self.Get()) {
      me->IsRwAdShown();
      me->adRwReadyToShow_ = false;
    }
  });
  Log::Info("[GoogleAdsManager] Kicking off rewarded load.");
  rewarded->LoadAd();

  appOpenShownId_ = appOpen->AdShown.Add([self] {
    if (DirectAdsFacade* me = self.Get()) me->AppOpenClosed();
  });
  ready_ = true;
  Log::Info("[GoogleAdsManager] InitAsync complete.");
  if (bannerWanted_) {
    LoadBannerIfPossible();
    ShowBannerIfPossible();
  }
}

bool DirectAdsFacade::CanShowInterstitialAd() {
  // Before the SDK started a load could not be made, and it must not be asked for one.
  InterstitialAdController* inter = InterstitialAdController::Instance();
  return ready_ && inter && inter->CanShowAd();
}

bool DirectAdsFacade::TryShowInterstitialAd(std::function<void()> onAdClosed, std::function<void()> onShowFailed) {
  if (!CanShowInterstitialAd()) {
    Log::Warning("[GoogleAdsManager] TryShowInterstitialAd: cannot show (CanShow=false).");
    return false;
  }
  Log::Info("[GoogleAdsManager] TryShowInterstitialAd: showing.");
  Handle<DirectAdsFacade> self(this);
  std::function<void()> failed;
  if (onShowFailed) {
    failed = [onShowFailed = std::move(onShowFailed)] {
      Log::Warning("[GoogleAdsManager] Interstitial could not be shown.");
      onShowFailed();
    };
  }
  InterstitialAdController::Instance()->ShowAd(
      [self, onAdClosed = std::move(onAdClosed)] {
        Log::Info("[GoogleAdsManager] Interstitial dismissed.");
        if (onAdClosed) onAdClosed();
        if (DirectAdsFacade* me = self.Get()) me->InterstitialClosed();
      },
      std::move(failed));
  return true;
}

bool DirectAdsFacade::CanShowRewardedAd() {
  RewardedAdController* rewarded = RewardedAdController::Instance();
  return ready_ && rewarded && rewarded->CanShowAd();
}

bool DirectAdsFacade::TryShowRewardedAd(std::function<void()> onReward, std::function<void()> onClosed,
                                        std::function<void()> onShowFailed) {
  if (!CanShowRewardedAd()) return false;
  RewardedAdController::Instance()->ShowAd(std::move(onReward), std::move(onClosed), std::move(onShowFailed));
  return true;
}

bool DirectAdsFacade::IsAppOpenAdReady() {
  AppOpenAdController* appOpen = AppOpenAdController::Instance();
  return ready_ && appOpen && appOpen->IsAdReady();
}

bool DirectAdsFacade::TryShowAppOpenAd(std::function<void()> onClosed) {
  AppOpenAdController* appOpen = AppOpenAdController::Instance();
  if (!appOpen || !ready_) return false;
  if (appOpen->IsAdReady()) {
    appOpen->ShowAd(std::move(onClosed));
    return true;
  }
  appOpen->LoadAd();
  return false;
}

void DirectAdsFacade::LoadBannerIfPossible() {
  bannerWanted_ = true;
  if (!ready_) return;
  if (BannerAdController* banner = BannerAdController::Instance()) banner->LoadAd(AdPosition::Bottom);
}

void DirectAdsFacade::ShowBannerIfPossible() {
  bannerWanted_ = true;
  if (!ready_) return;
  if (BannerAdController* banner = BannerAdController::Instance()) banner->ShowAd();
}

}  // namespace vx
