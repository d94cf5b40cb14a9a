#pragma once
// The direct network's app-open advert: never shown once it is more than four hours old.
#include "ads/FullScreenAdController.h"
#include "platform/core/Event.h"

#include <functional>

namespace vx {

class AppOpenAdController final : public FullScreenAdController {
 public:
  static constexpr double AdExpirySeconds = 4 * 60 * 60;

  static AppOpenAdController* Instance();

  /// Shows the held advert. While one is showing, `onAdClosed` runs at once and the showing
  /// advert keeps its own caller. Without a fresh advert it runs at once and a load starts.
  void ShowAd(std::function<void()> onAdClosed);
  bool IsAdReady() const { return CurrentAd && !IsExpired(); }
  bool IsShowing() const { return isShowing_; }
  /// More than four hours since the last successful load, on the real-time clock (which runs on
  /// while the app is away).
  bool IsExpired() const;

  /// After a load; after a close or a failed show.
  Event<> AdReady;
  Event<> AdShown;

  void Awake() override;
  void OnDestroy() override;

 protected:
  const char* AdLabel() const override { return "AppOpenAd"; }
  AdFormat Format() const override { return AdFormat::AppOpen; }
  bool CanShowAdInternal(const FullScreenAd& ad) const override { return ad.CanShowAd() && !IsExpired(); }
  void OnAdLoadedSuccess() override;
  void OnAdClosedHook() override;
  void OnAdShowFailedHook() override { OnAdClosedHook(); }

 private:
  double loadedAt_ = 0;
  std::function<void()> onAdClosed_;
  bool isShowing_ = false;
};

}  // namespace vx
