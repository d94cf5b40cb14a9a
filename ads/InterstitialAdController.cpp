#include "ads/InterstitialAdController.h"

#include "ads/SingleInstance.h"
#include "platform/core/Handle.h"
#include "platform/log/Log.h"
#include "platform/sdk/ads/DirectAds.h"

namespace vx {

InterstitialAdController* InterstitialAdController::Instance() { return LiveInstance<InterstitialAdController>(); }

void InterstitialAdController::Awake() { RegisterLiveInstance(this); }

void InterstitialAdController::OnDestroy() {
  FullScreenAdController::OnDestroy();
  UnregisterLiveInstance(this);
}

void InterstitialAdController::ShowAd(std::function<void()> onAdClosed, std::function<void()> onShowFailed) {
  onAdClosed_ = std::move(onAdClosed);
  onShowFailed_ = std::move(onShowFailed);
  if (CurrentAd) {
    ShowCurrent();
    return;
  }
  Log::Warning("[{}] ShowAd called with no ad ready; invoking close callback and reloading.", AdLabel());
  OnAdShowFailedHook();
  LoadAd();
}

void InterstitialAdController::SubscribeEvents(const std::shared_ptr<FullScreenAd>& ad) {
  FullScreenAdController::SubscribeEvents(ad);
  Handle<InterstitialAdController> self(this);
  ad->opened.Add([self] {
    DirectAds::RunOnMainThread([self] {
      if (InterstitialAdController* me = self.Get()) me->AdOpened();
    });
  });
}

void InterstitialAdController::OnAdClosedHook() {
  onShowFailed_ = nullptr;
  if (auto closed = std::exchange(onAdClosed_, nullptr)) closed();
}

void InterstitialAdController::OnAdShowFailedHook() {
  auto closed = std::exchange(onAdClosed_, nullptr);
  auto failed = std::exchange(onShowFailed_, nullptr);
  if (failed) {
    failed();
  } else if (closed) {
    closed();
  }
}

}  // namespace vx
