#pragma once
#include "platform/sdk/ads/AdInfo.h"

namespace vx {

/// Receives every revenue-paid event of the mediation adverts (interstitial, rewarded, banner,
/// app-open) and forwards it to analytics and attribution.
class AdRevenueHandler {
 public:
  virtual ~AdRevenueHandler() = default;
  virtual void OnMediationRevenuePaid(const AdInfo& info) = 0;
};

}  // namespace vx
