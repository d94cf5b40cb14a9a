#pragma once
// What the ad service needs from the direct ad-network manager. Until that manager exists the
// ad service finds no instance and answers "nothing to show" on the direct path.
#include "platform/core/Event.h"
#include "platform/routine/Routine.h"

#include <functional>

namespace vx {

class DirectAdsManager {
 public:
  virtual ~DirectAdsManager() = default;

  /// The live manager, or null.
  static DirectAdsManager* Instance();
  static void SetInstance(DirectAdsManager* manager);

  /// Waits for the network SDK and the advert controllers, then starts the first loads.
  virtual Routine InitAsync() = 0;

  virtual bool CanShowInterstitialAd() = 0;
  /// False when nothing could be shown; `onAdClosed` then does not run. Once asked, the showing
  /// ends in `onAdClosed` when the advert was on screen, in `onShowFailed` (when given, else
  /// `onAdClosed`) when the network could not display it.
  virtual bool TryShowInterstitialAd(std::function<void()> onAdClosed, std::function<void()> onShowFailed) = 0;
  virtual bool CanShowRewardedAd() = 0;
  virtual bool TryShowRewardedAd(std::function<void()> onReward, std::function<void()> onClosed,
                                 std::function<void()> onShowFailed) = 0;
  virtual bool IsAppOpenAdReady() = 0;
  virtual bool TryShowAppOpenAd(std::function<void()> onClosed) = 0;
  virtual void LoadBannerIfPossible() = 0;
  virtual void ShowBannerIfPossible() = 0;

  /// Raised when an interstitial is on screen.
  Event<> interstitialOpened;
};

}  // namespace vx
