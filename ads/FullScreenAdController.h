#pragma once
// What the direct network's app-open, interstitial and rewarded controllers share: at most one
// held advert, one load in flight, retries with the shared backoff, re-arming when the app comes
// back, and replaced adverts kept alive for the revenue grace period so that a late paid event
// still arrives. Every SDK answer reaches these fields on the main thread, a frame after it came.
#include "platform/core/Component.h"
#include "platform/sdk/ads/AdFormat.h"
#include "platform/sdk/ads/AdInfo.h"
#include "platform/sdk/ads/FullScreenAd.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vx {

class FullScreenAdController : public Component {
 public:
  static constexpr float RevenueGracePeriodSeconds = 180.0f;

  /// The ad unit id (a setting), given with the object.
  std::string adUnitId;

  /// Retires the held advert and loads a new one; does nothing while a load is in flight.
  void LoadAd();
  /// An advert is held and may be shown. With none held a load starts, unless a retry is pending;
  /// a held one that can no longer be shown (expired, used up) is dropped and another loads the
  /// same way.
  bool CanShowAd();

  bool HasAd() const { return CurrentAd != nullptr; }
  bool loadInFlight() const { return loadInFlight_; }
  bool retryPending() const { return retryRoutine_ != 0; }
  int retryCount() const { return retryCount_; }
  /// Replaced adverts waiting out the grace period.
  std::size_t retiredAdverts() const { return pendingDestroyAds_.size(); }

  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

  /// The ad source of the advert's loaded adapter; "unknown" when any step is missing.
  static std::string GetLoadedNetworkName(const FullScreenAd* ad);

 protected:
  virtual const char* AdLabel() const = 0;
  virtual AdFormat Format() const = 0;
  virtual bool CanShowAdInternal(const FullScreenAd& ad) const { return ad.CanShowAd(); }
  /// Closed, show failed and paid; a controller may listen to more.
  virtual void SubscribeEvents(const std::shared_ptr<FullScreenAd>& ad);
  virtual void OnAdLoadedSuccess() {}
  virtual void OnAdClosedHook() = 0;
  virtual void OnAdShowFailedHook() = 0;

  void HandleAdFullScreenClosed();
  void HandleAdFullScreenFailed(const AdError& error);
  /// Shows the held advert; until its close or failure it counts as on screen, not as unshowable.
  void ShowCurrent(std::function<void(const AdReward&)> onReward = {});

  std::shared_ptr<FullScreenAd> CurrentAd;

 private:
  void OnLoadCompleted(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error);
  void ScheduleRetry();
  Routine RetryAfter(float delay);
  void CancelRetry();
  void RetireCurrent();
  Routine DestroyAfterGrace(std::shared_ptr<FullScreenAd> ad);
  void Rearm();

  int retryCount_ = 0;
  RoutineId retryRoutine_ = 0;
  /// The held advert was asked to show and has neither closed nor failed yet.
  bool showing_ = false;
  bool loadInFlight_ = false;
  /// A first load was asked for: before it the SDK may not be started, so there is nothing to re-arm.
  bool armed_ = false;
  std::vector<std::shared_ptr<FullScreenAd>> pendingDestroyAds_;
};

}  // namespace vx
