#include "ads/FullScreenAdController.h"

#include "ads/AdRetryBackoff.h"
#include "ads/AdRevenueReporter.h"
#include "platform/core/Handle.h"
#include "platform/log/Log.h"
#include "platform/sdk/ads/DirectAds.h"

#include <algorithm>

namespace vx {

std::string FullScreenAdController::GetLoadedNetworkName(const FullScreenAd* ad) {
  if (!ad) return "unknown";
  const auto response = ad->GetResponseInfo();
  if (!response || !response->loadedAdapterResponseInfo || response->loadedAdapterResponseInfo->adSourceName.empty()) {
    return "unknown";
  }
  return response->loadedAdapterResponseInfo->adSourceName;
}

void FullScreenAdController::LoadAd() {
  // A second load would leave the first one's advert held by nobody and never destroyed.
  if (loadInFlight_) return;
  armed_ = true;
  CancelRetry();
  RetireCurrent();
  Log::Info("[{}] LoadAd start adUnitId='{}'", AdLabel(), adUnitId);
  DirectAds* sdk = DirectAds::Current();
  if (!sdk) {
    Log::Warning("[{}] no direct ad-network SDK; nothing loads.", AdLabel());
    return;
  }
  loadInFlight_ = true;
  Handle<FullScreenAdController> self(this);
  sdk->Load(Format(), adUnitId, AdRequest{}, [self](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
    DirectAds::RunOnMainThread([self, ad = std::move(ad), error = std::move(error)]() mutable {
      if (FullScreenAdController* me = self.Get()) {
        me->OnLoadCompleted(std::move(ad), std::move(error));
      } else if (ad) {
        ad->Destroy();
      }
    });
  });
}

void FullScreenAdController::OnLoadCompleted(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
  loadInFlight_ = false;
  if (error) {
    if (ad) ad->Destroy();
    Log::Warning("[{}] load failed: {}", AdLabel(), error->message);
    ScheduleRetry();
    return;
  }
  if (!ad) {
    Log::Warning("[{}] load returned null ad with no error.", AdLabel());
    ScheduleRetry();
    return;
  }
  RetireCurrent();
  CurrentAd = std::move(ad);
  retryCount_ = 0;
  SubscribeEvents(CurrentAd);
  Log::Info("[{}] load success. network={}", AdLabel(), GetLoadedNetworkName(CurrentAd.get()));
  OnAdLoadedSuccess();
}

bool FullScreenAdController::CanShowAd() {
  if (CurrentAd) {
    if (showing_) return false;
    if (CanShowAdInternal(*CurrentAd)) return true;
    // Held but past showing: kept, it would stand in for an advert for the rest of the session.
    Log::Warning("[{}] the held advert can no longer be shown; dropping it.", AdLabel());
    RetireCurrent();
  }
  if (!retryRoutine_) LoadAd();
  return false;
}

void FullScreenAdController::ShowCurrent(std::function<void(const AdReward&)> onReward) {
  if (!CurrentAd) return;
  showing_ = true;
  CurrentAd->Show(std::move(onReward));
}

void FullScreenAdController::SubscribeEvents(const std::shared_ptr<FullScreenAd>& ad) {
  Handle<FullScreenAdController> self(this);
  ad->closed.Add([self] {
    DirectAds::RunOnMainThread([self] {
      if (FullScreenAdController* me = self.Get()) me->HandleAdFullScreenClosed();
    });
  });
  ad->showFailed.Add([self](const AdError& error) {
    DirectAds::RunOnMainThread([self, error] {
      if (FullScreenAdController* me = self.Get()) me->HandleAdFullScreenFailed(error);
    });
  });
  // The paying advert may be retired by the time it pays; its own response still names the network.
  std::weak_ptr<FullScreenAd> weak = ad;
  ad->paid.Add([weak, format = std::string(AdFormatName(Format())), unit = adUnitId](const AdValue& value) {
    const auto paying = weak.lock();
    AdRevenueReporter::Report(format, unit, paying ? paying->GetResponseInfo() : std::nullopt, value);
  });
}

void FullScreenAdController::HandleAdFullScreenClosed() {
  showing_ = false;
  OnAdClosedHook();
  LoadAd();
}

void FullScreenAdController::HandleAdFullScreenFailed(const AdError& error) {
  Log::Error("[{}] show failed: {}", AdLabel(), error.message);
  showing_ = false;
  OnAdShowFailedHook();
  // The refused advert is dropped whatever else is going on, and another loads under the retry
  // rule: not while a retry waits out its delay.
  RetireCurrent();
  if (!retryRoutine_) LoadAd();
}

void FullScreenAdController::ScheduleRetry() {
  if (retryCount_ >= AdRetryBackoff::MaxRetries) {
    Log::Warning("[{}] giving up after {} failed loads; will rearm on foreground.", AdLabel(), retryCount_);
    return;
  }
  const float delay = AdRetryBackoff::GetDelaySeconds(retryCount_);
  ++retryCount_;
  Log::Info("[{}] retry #{} scheduled in {:.1f}s.", AdLabel(), retryCount_, delay);
  CancelRetry();
  retryRoutine_ = StartRoutine(RetryAfter(delay));
}

Routine FullScreenAdController::RetryAfter(float delay) {
  co_await WaitSeconds(delay);
  retryRoutine_ = 0;
  LoadAd();
}

void FullScreenAdController::CancelRetry() {
  if (retryRoutine_) StopRoutine(std::exchange(retryRoutine_, 0));
}

void FullScreenAdController::RetireCurrent() {
  showing_ = false;
  if (!CurrentAd) return;
  pendingDestroyAds_.push_back(CurrentAd);
  StartRoutine(DestroyAfterGrace(std::move(CurrentAd)));
  CurrentAd = nullptr;
}

Routine FullScreenAdController::DestroyAfterGrace(std::shared_ptr<FullScreenAd> ad) {
  co_await WaitSeconds(RevenueGracePeriodSeconds);
  const auto it = std::find(pendingDestroyAds_.begin(), pendingDestroyAds_.end(), ad);
  if (it == pendingDestroyAds_.end()) co_return;
  pendingDestroyAds_.erase(it);
  ad->Destroy();
}

void FullScreenAdController::OnApplicationPause(bool paused) {
  if (!paused) Rearm();
}

void FullScreenAdController::OnApplicationFocus(bool focused) {
  if (focused) Rearm();
}

void FullScreenAdController::Rearm() {
  if (!armed_ || CurrentAd || loadInFlight_) return;
  retryCount_ = 0;
  if (!retryRoutine_) LoadAd();
}

void FullScreenAdController::OnDestroy() {
  CancelRetry();
  for (auto& ad : pendingDestroyAds_) ad->Destroy();
  pendingDestroyAds_.clear();
  if (CurrentAd) CurrentAd->Destroy();
  CurrentAd = nullptr;
}

}  // namespace vx
