#pragma once
// What the player sees of the simulated adverts. The SDK drives it; the overlay only draws and
// reports taps on its close button.
#include "platform/sdk/ads/AdFormat.h"

#include <functional>
#include <string>

namespace vx {

struct AdOverlayView {
  AdFormat format = AdFormat::Interstitial;
  std::string network;
  /// Whole seconds left on the countdown (0 once it has run out).
  int secondsLeft = 0;
  /// The close button is shown.
  bool closable = false;
  /// Rewarded adverts: the reward has been earned.
  bool rewardEarned = false;
};

class AdOverlay {
 public:
  virtual ~AdOverlay() = default;
  /// Opens the full-screen advert or refreshes it with a new state.
  virtual void ShowFullScreen(const AdOverlayView& view) = 0;
  virtual void HideFullScreen() = 0;
  virtual void SetBannerVisible(bool visible, const std::string& network) = 0;

  /// Set by the SDK: the player tapped the close button.
  std::function<void()> onCloseTapped;
};

}  // namespace vx
