#include "platform/sdk/ads/SimulatedAdConfig.h"

#include "platform/app/Settings.h"

#include <algorithm>
#include <cmath>

namespace vx {

namespace {

/// A day: longer than any network keeps an advert.
constexpr float kMaxExpirySeconds = 86400;

}  // namespace

SimulatedAdConfig SimulatedAdConfig::FromSettings(const Settings& s, const std::string& section) {
  SimulatedAdConfig c;
  const auto num = [&](const char* key, float fallback) {
    return static_cast<float>(s.GetNumber(section + "." + key, fallback));
  };
  c.initLatencySeconds = num("init_latency_seconds", c.initLatencySeconds);
  c.loadLatencyMinSeconds = num("load_latency_min_seconds", c.loadLatencyMinSeconds);
  c.loadLatencyMaxSeconds = num("load_latency_max_seconds", c.loadLatencyMaxSeconds);
  if (c.loadLatencyMaxSeconds < c.loadLatencyMinSeconds) c.loadLatencyMaxSeconds = c.loadLatencyMinSeconds;
  c.fillRate = num("fill_rate", c.fillRate);
  c.showFailRate = num("show_fail_rate", c.showFailRate);
  const float expiry = num("held_advert_expiry_seconds", c.heldAdvertExpirySeconds);
  c.heldAdvertExpirySeconds = std::isfinite(expiry) ? std::clamp(expiry, 0.0f, kMaxExpirySeconds) : 0.0f;
  c.interstitialSeconds = num("interstitial_seconds", c.interstitialSeconds);
  c.rewardedSeconds = num("rewarded_seconds", c.rewardedSeconds);
  c.appOpenSeconds = num("app_open_seconds", c.appOpenSeconds);
  c.autoClose = s.GetBool(section + ".auto_close", c.autoClose);
  c.autoCloseDelaySeconds = num("auto_close_delay_seconds", c.autoCloseDelaySeconds);
  c.bannerRefreshSeconds = num("banner_refresh_seconds", c.bannerRefreshSeconds);
  c.interstitialEcpm = num("ecpm_usd.interstitial", c.interstitialEcpm);
  c.rewardedEcpm = num("ecpm_usd.rewarded", c.rewardedEcpm);
  c.bannerEcpm = num("ecpm_usd.banner", c.bannerEcpm);
  c.appOpenEcpm = num("ecpm_usd.app_open", c.appOpenEcpm);
  if (const auto* list = s.Find(section + ".networks"); list && list->is_array()) {
    std::vector<std::string> names;
    for (const auto& n : *list) {
      if (n.is_string() && !n.get<std::string>().empty()) names.push_back(n.get<std::string>());
    }
    if (!names.empty()) c.networks = std::move(names);
  }
  c.consentGdpr = s.GetString(section + ".consent_geography", "other") == "gdpr";
  c.seed = static_cast<std::uint64_t>(s.GetNumber(section + ".seed", 0));
  return c;
}

SimulatedAdConfig SimulatedAdConfig::Deterministic() {
  SimulatedAdConfig c;
  c.initLatencySeconds = 0;
  c.loadLatencyMinSeconds = 0;
  c.loadLatencyMaxSeconds = 0;
  c.fillRate = 1;
  c.showFailRate = 0;
  c.autoClose = false;
  c.bannerRefreshSeconds = 0;
  c.networks = {"TestNetwork"};
  c.seed = 1;
  return c;
}

}  // namespace vx
