#pragma once
// A banner view of the simulated direct ad-network SDK. It holds its own state; loads, shows and
// the strip on screen are its SDK's work. Does nothing once the SDK is gone.
#include "platform/core/Handle.h"
#include "platform/sdk/ads/BannerView.h"

#include <cstdint>
#include <memory>

namespace vx {

class SimulatedDirectAds;

class SimulatedBannerView final : public BannerView, public std::enable_shared_from_this<SimulatedBannerView> {
 public:
  SimulatedBannerView(SimulatedDirectAds* sdk, std::weak_ptr<LifeToken> sdkLife, std::string adUnitId, AdSize size,
                      AdPosition position);

  const std::string& adUnitId() const override { return adUnitId_; }
  AdPosition position() const override { return position_; }
  void Load(const AdRequest& request = {}) override;
  void Show() override;
  void Hide() override;
  void Destroy() override;
  std::optional<ResponseInfo> GetResponseInfo() const override { return response_; }
  float heightInCanvasUnits() const override { return size_.height; }

  /// Shown (not hidden) and holding an advert: the strip is on screen.
  bool onScreen() const { return visible_ && hasCreative_ && !destroyed_; }
  bool visible() const { return visible_; }
  bool loading() const { return loading_; }
  bool destroyed() const { return destroyed_; }

 private:
  friend class SimulatedDirectAds;
  SimulatedDirectAds* Sdk() const;

  SimulatedDirectAds* sdk_;
  std::weak_ptr<LifeToken> sdkLife_;
  std::string adUnitId_;
  AdSize size_;
  AdPosition position_;
  bool visible_ = true;
  bool loading_ = false;
  bool hasCreative_ = false;
  bool unpaid_ = false;
  bool destroyed_ = false;
  /// Counts loads; an answer of an older load is dropped.
  std::uint64_t generation_ = 0;
  double loadedAt_ = 0;
  std::optional<ResponseInfo> response_;
  AdValue value_;
  std::string network_;
};

}  // namespace vx
