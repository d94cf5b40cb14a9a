#pragma once
// The direct ad-network SDK as the game sees it: start-up with the state of each mediation
// adapter, loads of app-open, interstitial and rewarded adverts, banner views and the advert
// inspector. Answers never come inside the call that asked, and they come on one of the SDK's
// worker threads: a listener that touches game state hands itself to RunOnMainThread first.
#include "platform/sdk/ads/AdFormat.h"
#include "platform/sdk/ads/AdInfo.h"
#include "platform/sdk/ads/BannerView.h"
#include "platform/sdk/ads/DirectAdInfo.h"
#include "platform/sdk/ads/FullScreenAd.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vx {

class DirectAds {
 public:
  /// Receives the advert, or an error, or (from a faulty adapter) neither.
  using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error)>;

  /// Stops being the current SDK.
  virtual ~DirectAds();

  /// The SDK chosen at start-up (installed on first use).
  static DirectAds* Current();
  static void SetCurrent(DirectAds* sdk);
  /// Runs `fn` on the main thread during the next frame. Safe from any thread.
  static void RunOnMainThread(std::function<void()> fn);

  virtual void SetRequestConfiguration(const RequestConfiguration& configuration) = 0;
  /// Starts the SDK; `done` gets the adapter states, or no status when start-up failed. Every call
  /// answers once.
  virtual void Initialize(std::function<void(std::optional<InitializationStatus>)> done) = 0;
  /// Opens the SDK's advert inspector; `done` gets an error when it could not open.
  virtual void OpenAdInspector(std::function<void(std::optional<AdError>)> done) = 0;

  /// Loads one app-open, interstitial or rewarded advert.
  virtual void Load(AdFormat format, const std::string& adUnitId, const AdRequest& request, LoadCallback done) = 0;

  /// The anchored adaptive banner size for the current orientation at full screen width.
  virtual AdSize FullWidthAdaptiveBannerSize() const = 0;
  virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
};

}  // namespace vx
