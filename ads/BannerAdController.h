#pragma once
// The direct network's one banner: made, loaded, shown or hidden, with a show asked for before
// the first load kept until that load completes. Failed loads retry with the shared backoff and
// re-arm when the app comes back; one load is in flight at a time.
#include "platform/core/Component.h"
#include "platform/sdk/ads/BannerView.h"
#include "platform/sdk/ads/DirectAdInfo.h"

#include <memory>
#include <string>

namespace vx {

class BannerAdController final : public Component {
 public:
  static BannerAdController* Instance();

  /// The banner ad unit id (a setting), given with the object.
  std::string adUnitId;

  void LoadAd(AdPosition adPosition);
  void ShowAd();
  void HideAd();
  void DestroyAd();

  bool HasView() const { return bannerView_ != nullptr; }
  bool IsLoaded() const { return isLoaded_; }
  bool pendingShow() const { return pendingShow_; }
  bool retryPending() const { return retryRoutine_ != 0; }
  /// Canvas units the banner takes: the view's, or the size the SDK would give one.
  float Height() const;

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

 private:
  void CreateView(AdPosition position);
  /// Forgets the view; the pending show stays when `keepPendingShow` (a view made for it).
  void Release(bool keepPendingShow);
  void OnLoaded();
  void OnLoadFailed(const AdError& error);
  void ScheduleRetry();
  Routine RetryAfter(float delay);
  void CancelRetry();
  void Rearm();

  std::shared_ptr<BannerView> bannerView_;
  AdPosition lastPosition_ = AdPosition::Bottom;
  bool isLoaded_ = false;
  bool pendingShow_ = false;
  bool loadInFlight_ = false;
  int retryCount_ = 0;
  RoutineId retryRoutine_ = 0;
};

}  // namespace vx
