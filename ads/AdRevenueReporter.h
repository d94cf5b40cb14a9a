#pragma once
// Forwards every paid advert event twice: to analytics as "ad_impression" and to attribution as
// an ad-revenue record. The direct network's paid events arrive on an SDK thread: Report logs the
// "[OnAdPaid]" line there and does the rest on the main thread.
#include "platform/sdk/ads/AdInfo.h"
#include "platform/sdk/ads/DirectAdInfo.h"

#include <optional>
#include <string>
#include <string_view>

namespace vx {

class AdRevenueReporter {
 public:
  AdRevenueReporter() = delete;

  static constexpr const char* AdPlatform = "AdMob";

  /// A direct-network paid event; `adFormat` is "AppOpen", "Interstitial", "Rewarded" or
  /// "Banner". Safe from any thread.
  static void Report(std::string_view adFormat, const std::string& adUnitId,
                     std::optional<ResponseInfo> responseInfo, std::optional<AdValue> adValue);
  /// A mediation revenue event (main thread).
  static void ReportMediation(const AdInfo& info);

 private:
  static void Forward(const std::string& format, const std::string& unit,
                      const std::optional<ResponseInfo>& responseInfo, const AdValue& value);
};

}  // namespace vx
