#include "ads/BannerAdController.h"

#include "ads/AdRetryBackoff.h"
#include "ads/AdRevenueReporter.h"
#include "ads/SingleInstance.h"
#include "platform/core/Handle.h"
#include "platform/log/Log.h"
#include "platform/sdk/ads/DirectAds.h"

namespace vx {

BannerAdController* BannerAdController::Instance() { return LiveInstance<BannerAdController>(); }

void BannerAdController::Awake() { RegisterLiveInstance(this); }

void BannerAdController::OnDestroy() {
  DestroyAd();
  UnregisterLiveInstance(this);
}

float BannerAdController::Height() const {
  if (bannerView_) return bannerView_->heightInCanvasUnits();
  DirectAds* sdk = DirectAds::Current();
  return sdk ? sdk->FullWidthAdaptiveBannerSize().height : 0.0f;
}

void BannerAdController::LoadAd(AdPosition adPosition) {
  lastPosition_ = adPosition;
  // The view answers only its latest load: a second one would leave the first's wait unanswered.
  if (loadInFlight_) return;
  CancelRetry();
  if (!bannerView_) CreateView(adPosition);
  if (!bannerView_) return;
  isLoaded_ = false;
  Log::Info("[BannerAdController] LoadAd start.");
  loadInFlight_ = true;
  bannerView_->Load(AdRequest{});
}

void BannerAdController::ShowAd() {
  if (!bannerView_) {
    Log::Info("[BannerAdController] BannerView is null, loading and will show once ready.");
    pendingShow_ = true;
    LoadAd(lastPosition_);
    return;
  }
  if (isLoaded_) {
    Log::Info("[BannerAdController] BannerView loaded, showing.");
    bannerView_->Show();
    return;
  }
  Log::Info("[BannerAdController] BannerView not loaded yet, will show once load completes.");
  pendingShow_ = true;
}

void BannerAdController::HideAd() {
  pendingShow_ = false;
  if (bannerView_) bannerView_->Hide();
}

void BannerAdController::DestroyAd() { Release(false); }

void BannerAdController::Release(bool keepPendingShow) {
  CancelRetry();
  isLoaded_ = false;
  loadInFlight_ = false;
  if (!keepPendingShow) pendingShow_ = false;
  if (!bannerView_) return;
  // Destroying the view ends its events; the handlers go with it.
  bannerView_->Destroy();
  bannerView_ = nullptr;
}

void BannerAdController::CreateView(AdPosition position) {
  // Making the view is how a show asked for before any load gets its banner: keep that request.
  Release(true);
  DirectAds* sdk = DirectAds::Current();
  if (!sdk) {
    Log::Warning("[BannerAdController] no direct ad-network SDK; no banner.");
    return;
  }
  bannerView_ = sdk->CreateBannerView(adUnitId, sdk->FullWidthAdaptiveBannerSize(), position);
  if (!bannerView_) return;
  Handle<BannerAdController> self(this);
  std::weak_ptr<BannerView> weak = bannerView_;
  bannerView_->paid.Add([weak, unit = adUnitId](const AdValue& value) {
    const auto view = weak.lock();
    AdRevenueReporter::Report("Banner", unit, view ? view->GetResponseInfo() : std::nullopt, value);
  });
  bannerView_->loaded.Add([self, weak] {
    DirectAds::RunOnMainThread([self, weak] {
      BannerAdController* me = self.Get();
      if (me && me->bannerView_ && me->bannerView_ == weak.lock()) me->OnLoaded();
    });
  });
  bannerView_->loadFailed.Add([self, weak](const AdError& error) {
    DirectAds::RunOnMainThread([self, weak, error] {
      BannerAdController* me = self.Get();
      if (me && me->bannerView_ && me->bannerView_ == weak.lock()) me->OnLoadFailed(error);
    });
  });
}

void BannerAdController::OnLoaded() {
  loadInFlight_ = false;
  retryCount_ = 0;
  isLoaded_ = true;
  Log::Info("[BannerAdController] load success.");
  if (pendingShow_) {
    pendingShow_ = false;
    bannerView_->Show();
  }
}

void BannerAdController::OnLoadFailed(const AdError& error) {
  loadInFlight_ = false;
  Log::Warning("[BannerAdController] load failed: {}", error.message);
  ScheduleRetry();
}

void BannerAdController::ScheduleRetry() {
  if (retryCount_ >= AdRetryBackoff::MaxRetries) {
    Log::Warning("[BannerAdController] giving up after {} failed loads; will rearm on foreground.", retryCount_);
    return;
  }
  const float delay = AdRetryBackoff::GetDelaySeconds(retryCount_);
  ++retryCount_;
  Log::Info("[BannerAdController] retry #{} scheduled in {:.1f}s.", retryCount_, delay);
  CancelRetry();
  retryRoutine_ = StartRoutine(RetryAfter(delay));
}

Routine BannerAdController::RetryAfter(float delay) {
  co_await WaitSeconds(delay);
  retryRoutine_ = 0;
  LoadAd(lastPosition_);
}

void BannerAdController::CancelRetry() {
  if (retryRoutine_) StopRoutine(std::exchange(retryRoutine_, 0));
}

void BannerAdController::OnApplicationPause(bool paused) {
  if (!paused) Rearm();
}

void BannerAdController::OnApplicationFocus(bool focused) {
  if (focused) Rearm();
}

void BannerAdController::Rearm() {
  if (!bannerView_ || isLoaded_ || loadInFlight_) return;
  retryCount_ = 0;
  if (!retryRoutine_) LoadAd(lastPosition_);
}

}  // namespace vx
