#include "services/AdjustManager.h"

#include "platform/log/Log.h"
#include "platform/sdk/Attribution.h"

namespace vx {

std::string AdjustManager::Redacted(const std::string& token) { return std::string(token.size(), '*'); }

void AdjustManager::Awake() {
  if (!keySettings) keySettings = AdjustKeySettings::Load();
  Singleton::Awake();
}

void AdjustManager::Initialize(AdImpressionSource source) {
  if (started_) {
    Log::Warning("[AdjustManager] Initialize called again; ignored");
    return;
  }
  started_ = true;
  if (!keySettings) keySettings = AdjustKeySettings::Load();
  AttributionConfig config;
  config.appToken = keySettings->AdjustKey();
  config.environment = "production";
  config.logLevel = "verbose";

  source_ = std::move(source);
  Handle<AdjustManager> self(this);
  auto listener = [self] {
    if (AdjustManager* me = self.Get()) me->OnAdImpression();
  };
  if (source_.onRewardedAdFinish) source_.onRewardedAdFinish(listener);
  if (source_.onInterstitialAdFinish) source_.onInterstitialAdFinish(listener);

  Attribution::Current()->Start(config);
  Log::Info("[AdjustManager] Adjust.InitSdk called.");
  Initialized()();
}

void AdjustManager::OnLevelComplete(int level) {
  Log::Info("[Adjust] Level {} complete", level);
  if (!keySettings) return;
  for (const auto& e : keySettings->LevelEvents()) {
    if (e.level != level) continue;
    Log::Info("[Adjust] Will log level event for {}: {}", Redacted(e.key), e.level);
    Attribution::Current()->TrackEvent(e.key);
    return;
  }
}

void AdjustManager::OnAdImpression() {
  const int r = source_.rewardedAdImpressions ? source_.rewardedAdImpressions() : 0;
  const int i = source_.interstitialAdImpressions ? source_.interstitialAdImpressions() : 0;
  Log::Info("[Adjust] [Impression Record] Rewarded: {} | Interstitial: {}", r, i);
  if (!keySettings || r < 1) return;
  const std::string* tokens[4] = {&keySettings->AdImpression1Key(), &keySettings->AdImpression2Key(),
                                  &keySettings->AdImpression3Key(), &keySettings->AdImpression4Key()};
  for (int record = 0; record < 4; ++record) {
    if (adImpressionLogged[record] || i < ImpressionThresholds[record]) continue;
    adImpressionLogged[record] = true;
    Attribution::Current()->TrackEvent(*tokens[record]);
    Log::Info("[Adjust] [Impression Record] Ad Impression {}", record + 1);
  }
}

void AdjustManager::TrackAdRevenue(double revenue, const std::string& network, const std::string& unit,
                                   const std::string& placement) {
  Attribution::Current()->TrackAdRevenue(
      AdRevenueRecord{AdjustAdRevenueSourceAppLovinMAX, revenue, "USD", network, unit, placement});
}

void AdjustManager::TrackAdmobAdRevenue(double revenue, const std::string& currency, const std::string& network,
                                        const std::string& unit, const std::string& placement) {
  Attribution::Current()->TrackAdRevenue(AdRevenueRecord{AdjustAdRevenueSourceAdMob, revenue,
                                                         currency.empty() ? "USD" : currency, network, unit,
                                                         placement});
}

}  // namespace vx
