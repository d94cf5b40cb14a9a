#pragma once
// The game's link to the attribution SDK: starts it once the advertising path is ready, sends the
// configured level events, the four one-time impression records and the ad-revenue records.
// Tokens come from AdjustKeySettings and never appear in the log.
#include "core/GameContext.h"
#include "core/Singleton.h"
#include "platform/core/Event.h"
#include "services/AdjustKeySettings.h"

#include <functional>
#include <optional>
#include <string>

namespace vx {

/// What the manager needs from the ad service, which lives above this folder: a way to listen to
/// its "interstitial closed" and "rewarded closed" events and its impression counts of the process.
struct AdImpressionSource {
  std::function<void(std::function<void()>)> onInterstitialAdFinish;
  std::function<void(std::function<void()>)> onRewardedAdFinish;
  std::function<int()> rewardedAdImpressions;
  std::function<int()> interstitialAdImpressions;
};

class AdjustManager : public Singleton<AdjustManager> {
 public:
  static constexpr const char* AdjustAdRevenueSourceAppLovinMAX = "applovin_max_sdk";
  static constexpr const char* AdjustAdRevenueSourceAdMob = "admob_sdk";
  /// Impression-record thresholds on the interstitial count, records 1 to 4.
  static constexpr int ImpressionThresholds[4] = {13, 11, 9, 7};

  /// Raised after the SDK was started.
  [[nodiscard]] static Event<>& Initialized() { return GameContext::Current().events.attributionInitialized; }

  void Awake() override;

  /// Starts the SDK and listens to the ad service's closed-advert events.
  void Initialize(AdImpressionSource source);
  void OnLevelComplete(int level);
  /// Sends the impression records that became due.
  void OnAdImpression();
  /// Mediation path: revenue in USD.
  void TrackAdRevenue(double revenue, const std::string& network, const std::string& unit,
                      const std::string& placement);
  /// Direct-network path.
  void TrackAdmobAdRevenue(double revenue, const std::string& currency, const std::string& network,
                           const std::string& unit, const std::string& placement);

  /// Settings placed with the scene; without them Awake loads "AdjustKeySettings".
  void SetKeySettings(AdjustKeySettings settings) { keySettings = std::move(settings); }
  const std::optional<AdjustKeySettings>& KeySettings() const { return keySettings; }
  bool AdImpressionLogged(int record) const { return adImpressionLogged[record - 1]; }

  /// A token as it may appear in the log: its length in asterisks.
  static std::string Redacted(const std::string& token);

 private:
  std::optional<AdjustKeySettings> keySettings;
  bool adImpressionLogged[4] = {false, false, false, false};
  AdImpressionSource source_;
  bool started_ = false;
};

}  // namespace vx
