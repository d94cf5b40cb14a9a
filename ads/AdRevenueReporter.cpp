#include "ads/AdRevenueReporter.h"

#include "platform/log/Log.h"
#include "platform/sdk/ads/DirectAds.h"
#include "services/AdjustManager.h"
#include "services/AnalyticsManager.h"

namespace vx {

void AdRevenueReporter::Report(std::string_view adFormat, const std::string& adUnitId,
                               std::optional<ResponseInfo> responseInfo, std::optional<AdValue> adValue) {
  Log::Info("[OnAdPaid] {} raised: value={} currency={}", adFormat,
            adValue ? std::to_string(adValue->valueMicros) : std::string(),
            adValue ? adValue->currencyCode : std::string());
  if (!adValue) return;
  DirectAds::RunOnMainThread([format = std::string(adFormat), unit = adUnitId, info = std::move(responseInfo),
                              value = *adValue] { Forward(format, unit, info, value); });
}

void AdRevenueReporter::Forward(const std::string& format, const std::string& unit,
                                const std::optional<ResponseInfo>& responseInfo, const AdValue& value) {
  const double revenue = static_cast<double>(value.valueMicros) / 1'000'000.0;
  const std::string currency = value.currencyCode.empty() ? "USD" : value.currencyCode;
  std::string source;
  if (responseInfo && responseInfo->loadedAdapterResponseInfo) source = responseInfo->loadedAdapterResponseInfo->adSourceName;
  if (source.empty()) source = AdPlatform;
  AnalyticsManager::LogAdImpression(AdPlatform, source, unit, format, revenue, currency);
  if (AdjustManager::HasInstance()) AdjustManager::Instance()->TrackAdmobAdRevenue(revenue, currency, source, unit, format);
  Log::Info("[AdRevenue] AdMob {}: {} {} via {} ({})", format, revenue, currency, source, unit);
}

void AdRevenueReporter::ReportMediation(const AdInfo& info) {
  Log::Info("Adrev: {} - {} - {} - {}", info.revenue, info.networkName, info.adUnitId, info.placement);
  AnalyticsManager::LogAdImpression("AppLovin", info.networkName, info.adUnitId, std::string(AdFormatName(info.format)),
                                    info.revenue, "USD");
  if (AdjustManager::HasInstance()) {
    AdjustManager::Instance()->TrackAdRevenue(info.revenue, info.networkName, info.adUnitId, info.placement);
  }
}

}  // namespace vx
