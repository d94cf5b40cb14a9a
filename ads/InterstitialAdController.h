#pragma once
// The direct network's interstitial advert.
#include "ads/FullScreenAdController.h"
#include "platform/core/Event.h"

#include <functional>

namespace vx {

class InterstitialAdController final : public FullScreenAdController {
 public:
  static InterstitialAdController* Instance();

  /// Shows the held advert; without one `onAdClosed` runs at once and a load starts. When
  /// `onShowFailed` is given it runs instead of `onAdClosed` for a showing the SDK could not
  /// display (nothing was on screen).
  void ShowAd(std::function<void()> onAdClosed, std::function<void()> onShowFailed = {});

  /// The advert is on screen.
  Event<> AdOpened;

  void Awake() override;
  void OnDestroy() override;

 protected:
  const char* AdLabel() const override { return "InterstitialAd"; }
  AdFormat Format() const override { return AdFormat::Interstitial; }
  void SubscribeEvents(const std::shared_ptr<FullScreenAd>& ad) override;
  void OnAdClosedHook() override;
  void OnAdShowFailedHook() override;

 private:
  std::function<void()> onAdClosed_;
  std::function<void()> onShowFailed_;
};

}  // namespace vx
