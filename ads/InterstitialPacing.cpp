#include "ads/InterstitialPacing.h"

#include "ads/AdService.h"
#include "platform/log/Log.h"
#include "services/RemoteConfig.h"

namespace vx {

void InterstitialPacing::LeaveLevel(AdService& ads, bool won, int level, std::function<void()> next) {
  const int grace = RemoteConfig::IntGraceLevel();
  const auto showThenNext = [&] {
    ads.ShowInterstitialAndContinue(std::move(next));
    // A block set by an earned reward skips exactly one interstitial.
    ads.IsInterstitialAdBlocked = false;
  };
  if (won) {
    ads.FailInterval = 0;
    Log::Info("Grace: {}", grace);
    if (grace < level && ads.IsInterstitialReady()) {
      showThenNext();
    } else if (next) {
      next();
    }
    return;
  }
  const int interval = RemoteConfig::IntFailInterval();
  if (interval <= 0 || grace >= level) {
    if (next) next();
    return;
  }
  ++ads.FailInterval;
  if (ads.FailInterval < interval || !ads.IsInterstitialReady()) {
    if (next) next();
    return;
  }
  ads.FailInterval = 0;
  showThenNext();
}

}  // namespace vx
