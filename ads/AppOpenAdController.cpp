#include "ads/AppOpenAdController.h"

#include "ads/SingleInstance.h"
#include "platform/time/Time.h"

namespace vx {

AppOpenAdController* AppOpenAdController::Instance() { return LiveInstance<AppOpenAdController>(); }

void AppOpenAdController::Awake() { RegisterLiveInstance(this); }

void AppOpenAdController::OnDestroy() {
  FullScreenAdController::OnDestroy();
  UnregisterLiveInstance(this);
}

bool AppOpenAdController::IsExpired() const { return Time::realtimeSinceStartup() - loadedAt_ > AdExpirySeconds; }

void AppOpenAdController::ShowAd(std::function<void()> onAdClosed) {
  // Checked before remembering: the showing advert's caller must still hear of its close.
  if (isShowing_) {
    if (onAdClosed) onAdClosed();
    return;
  }
  onAdClosed_ = std::move(onAdClosed);
  if (!CurrentAd || IsExpired()) {
    if (auto closed = std::exchange(onAdClosed_, nullptr)) closed();
    LoadAd();
    return;
  }
  isShowing_ = true;
  ShowCurrent();
}

void AppOpenAdController::OnAdLoadedSuccess() {
  loadedAt_ = Time::realtimeSinceStartup();
  AdReady();
}

void AppOpenAdController::OnAdClosedHook() {
  isShowing_ = false;
  if (auto closed = std::exchange(onAdClosed_, nullptr)) closed();
  AdShown();
}

}  // namespace vx
