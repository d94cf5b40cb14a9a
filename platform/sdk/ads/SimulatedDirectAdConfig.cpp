#include "platform/sdk/ads/SimulatedDirectAdConfig.h"

#include "platform/app/Settings.h"

#include <algorithm>
#include <cmath>

namespace vx {

namespace {

constexpr float kMaxSeconds = 3600;
constexpr std::size_t kMaxNetworks = 16;
constexpr std::size_t kMaxCurrencyLength = 8;

float Clamp(float v, float lo, float hi, float fallback) { return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback; }

void Bound(SimulatedAdConfig& c) {
  const SimulatedAdConfig d;
  c.initLatencySeconds = Clamp(c.initLatencySeconds, 0, kMaxSeconds, d.initLatencySeconds);
  c.loadLatencyMinSeconds = Clamp(c.loadLatencyMinSeconds, 0, kMaxSeconds, d.loadLatencyMinSeconds);
  c.loadLatencyMaxSeconds = Clamp(c.loadLatencyMaxSeconds, c.loadLatencyMinSeconds, kMaxSeconds, c.loadLatencyMinSeconds);
  c.fillRate = Clamp(c.fillRate, 0, 1, d.fillRate);
  c.showFailRate = Clamp(c.showFailRate, 0, 1, d.showFailRate);
  c.interstitialSeconds = Clamp(c.interstitialSeconds, 0, kMaxSeconds, d.interstitialSeconds);
  c.rewardedSeconds = Clamp(c.rewardedSeconds, 0, kMaxSeconds, d.rewardedSeconds);
  c.appOpenSeconds = Clamp(c.appOpenSeconds, 0, kMaxSeconds, d.appOpenSeconds);
  c.autoCloseDelaySeconds = Clamp(c.autoCloseDelaySeconds, 0, kMaxSeconds, d.autoCloseDelaySeconds);
  c.bannerRefreshSeconds = Clamp(c.bannerRefreshSeconds, 0, kMaxSeconds, d.bannerRefreshSeconds);
  for (float* ecpm : {&c.interstitialEcpm, &c.rewardedEcpm, &c.bannerEcpm, &c.appOpenEcpm}) {
    *ecpm = Clamp(*ecpm, 0, 1000, 0);
  }
  if (c.networks.size() > kMaxNetworks) c.networks.resize(kMaxNetworks);
}

}  // namespace

SimulatedDirectAdConfig SimulatedDirectAdConfig::FromSettings(const Settings& s, const std::string& section) {
  SimulatedDirectAdConfig c;
  c.adverts = SimulatedAdConfig::FromSettings(s, section);
  Bound(c.adverts);
  const auto num = [&](const std::string& key, float fallback) {
    return static_cast<float>(s.GetNumber(section + "." + key, fallback));
  };
  const double attempts = s.GetNumber(section + ".init_no_status_attempts", 0);
  c.initNoStatusAttempts = std::isfinite(attempts) ? static_cast<int>(std::clamp(attempts, -1.0, 1000.0)) : 0;
  c.loadTimeoutRate = Clamp(num("load_timeout_rate", c.loadTimeoutRate), 0, 1, 0);
  c.loadTimeoutSeconds = Clamp(num("load_timeout_seconds", c.loadTimeoutSeconds), 0, kMaxSeconds, 8);
  c.missingAdapterInfoRate = Clamp(num("missing_adapter_info_rate", c.missingAdapterInfoRate), 0, 1, 0);
  std::string currency = s.GetString(section + ".currency", c.currency);
  if (currency.size() <= kMaxCurrencyLength) c.currency = std::move(currency);

  const std::string consent = section + ".consent";
  c.consent.required = s.GetBool(consent + ".required", c.consent.required);
  c.consent.given = s.GetBool(consent + ".given", c.consent.given);
  c.consent.updateFails = s.GetBool(consent + ".update_fails", c.consent.updateFails);
  c.consent.updateLatencySeconds =
      Clamp(static_cast<float>(s.GetNumber(consent + ".update_latency_seconds", c.consent.updateLatencySeconds)), 0,
            kMaxSeconds, 0.3f);
  c.consent.formSeconds =
      Clamp(static_cast<float>(s.GetNumber(consent + ".form_seconds", c.consent.formSeconds)), 0, kMaxSeconds, 2);
  return c;
}

SimulatedDirectAdConfig SimulatedDirectAdConfig::Deterministic() {
  SimulatedDirectAdConfig c;
  c.adverts = SimulatedAdConfig::Deterministic();
  c.adverts.networks = {"TestSource"};
  c.consent.updateLatencySeconds = 0;
  c.consent.formSeconds = 0;
  return c;
}

}  // namespace vx
