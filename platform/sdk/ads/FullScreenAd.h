#pragma once
// One loaded full-screen advert of the direct ad-network SDK (app-open, interstitial or rewarded).
// It can be shown once. Its events are raised on one of the SDK's worker threads: listeners that
// touch game state must move to the main thread first (DirectAds::RunOnMainThread).
#include "platform/core/Event.h"
#include "platform/sdk/ads/AdFormat.h"
#include "platform/sdk/ads/AdInfo.h"
#include "platform/sdk/ads/DirectAdInfo.h"

#include <functional>
#include <optional>
#include <string>

namespace vx {

class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;

  virtual AdFormat format() const = 0;
  virtual const std::string& adUnitId() const = 0;
  /// Loaded, neither shown nor destroyed.
  virtual bool CanShowAd() const = 0;
  /// Opens the advert. `onReward` is for rewarded adverts: it runs once the advert was watched to
  /// the end, before `closed`; other formats ignore it. A refusal raises `showFailed`.
  virtual void Show(std::function<void(const AdReward&)> onReward = {}) = 0;
  /// Releases the advert; it raises no more events.
  virtual void Destroy() = 0;
  virtual std::optional<ResponseInfo> GetResponseInfo() const = 0;

  Event<> opened;
  Event<> closed;
  Event<const AdError&> showFailed;
  Event<> impression;
  Event<> clicked;
  Event<const AdValue&> paid;
};

}  // namespace vx
