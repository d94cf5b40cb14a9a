#pragma once
// The direct path's manager: waits until the SDK has started and the advert controllers exist,
// starts their first loads, and answers and shows for the ad service. Before that it has nothing
// to show, and a banner asked for meanwhile comes once it is ready.
#include "ads/DirectAdsManager.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace vx {

class DirectAdsFacade final : public Component, public DirectAdsManager {
 public:
  Routine InitAsync() override;
  bool CanShowInterstitialAd() override;
  bool TryShowInterstitialAd(std::function<void()> onAdClosed, std::function<void()> onShowFailed) override;
  bool CanShowRewardedAd() override;
  bool TryShowRewardedAd(std::function<void()> onReward, std::function<void()> onClosed,
                         std::function<void()> onShowFailed) override;
  bool IsAppOpenAdReady() override;
  bool TryShowAppOpenAd(std::function<void()> onClosed) override;
  void LoadBannerIfPossible() override;
  void ShowBannerIfPossible() override;

  /// True after a rewarded advert loaded, false after one was shown.
  bool IsAdRwReadyToShow() const { return adRwReadyToShow_; }
  /// InitAsync has finished: the first loads have started.
  bool ready() const { return ready_; }

  Event<> AdRwReady;
  Event<> IsRwAdShown;
  Event<> InterstitialClosed;
  Event<> AppOpenClosed;

  void Awake() override;
  void OnDestroy() override;

 private:
  bool started_ = false;
  bool ready_ = false;
  bool adRwReadyToShow_ = false;
  bool bannerWanted_ = false;
  Event<>::Id rwReadyId_ = 0;
  Event<>::Id rwShownId_ = 0;
  Event<>::Id appOpenShownId_ = 0;
  Event<>::Id interstitialOpenedId_ = 0;
};

}  // namespace vx
