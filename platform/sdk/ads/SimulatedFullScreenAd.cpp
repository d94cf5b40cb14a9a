#include "platform/sdk/ads/SimulatedFullScreenAd.h"

#include "platform/sdk/ads/SimulatedDirectAds.h"
#include "platform/time/Time.h"

namespace vx {

SimulatedFullScreenAd::SimulatedFullScreenAd(SimulatedDirectAds* sdk, std::weak_ptr<LifeToken> sdkLife, AdFormat format,
                                             std::string adUnitId, std::optional<ResponseInfo> response, AdValue value,
                                             double expiresAt)
    : sdk_(sdk),
      sdkLife_(std::move(sdkLife)),
      format_(format),
      adUnitId_(std::move(adUnitId)),
      response_(std::move(response)),
      value_(std::move(value)),
      expiresAt_(expiresAt) {}

bool SimulatedFullScreenAd::expired() const { return expiresAt_ > 0 && Time::realtimeSinceStartup() >= expiresAt_; }

SimulatedDirectAds* SimulatedFullScreenAd::Sdk() const {
  auto life = sdkLife_.lock();
  return life && life->alive ? sdk_ : nullptr;
}

void SimulatedFullScreenAd::Show(std::function<void(const AdReward&)> onReward) {
  if (auto* sdk = Sdk()) sdk->ShowAd(shared_from_this(), std::move(onReward));
}

void SimulatedFullScreenAd::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  if (auto* sdk = Sdk()) sdk->DestroyAd(*this);
}

}  // namespace vx
