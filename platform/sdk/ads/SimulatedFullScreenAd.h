#pragma once
// A full-screen advert of the simulated direct ad-network SDK. It only holds what was loaded and
// hands every action to its SDK, and does nothing once the SDK is gone.
#include "platform/core/Handle.h"
#include "platform/sdk/ads/FullScreenAd.h"

#include <memory>

namespace vx {

class SimulatedDirectAds;

class SimulatedFullScreenAd final : public FullScreenAd, public std::enable_shared_from_this<SimulatedFullScreenAd> {
 public:
  /// `expiresAt` is on the real-time clock; 0: the advert never expires.
  SimulatedFullScreenAd(SimulatedDirectAds* sdk, std::weak_ptr<LifeToken> sdkLife, AdFormat format, std::string adUnitId,
                        std::optional<ResponseInfo> response, AdValue value, double expiresAt = 0);

  AdFormat format() const override { return format_; }
  const std::string& adUnitId() const override { return adUnitId_; }
  bool CanShowAd() const override { return !shown_ && !destroyed_ && !expired(); }
  void Show(std::function<void(const AdReward&)> onReward = {}) override;
  void Destroy() override;
  std::optional<ResponseInfo> GetResponseInfo() const override { return response_; }

  bool shown() const { return shown_; }
  bool destroyed() const { return destroyed_; }
  /// Past its expiry: the network no longer shows it.
  bool expired() const;
  const AdValue& value() const { return value_; }

 private:
  friend class SimulatedDirectAds;
  SimulatedDirectAds* Sdk() const;

  SimulatedDirectAds* sdk_;
  std::weak_ptr<LifeToken> sdkLife_;
  AdFormat format_;
  std::string adUnitId_;
  std::optional<ResponseInfo> response_;
  AdValue value_;
  double expiresAt_ = 0;
  bool shown_ = false;
  bool destroyed_ = false;
};

}  // namespace vx
