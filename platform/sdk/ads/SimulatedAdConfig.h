#pragma once
// How the simulated mediation SDK behaves: the "ads.simulated" section of the deployment settings.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vx {

class Settings;

struct SimulatedAdConfig {
  float initLatencySeconds = 0.5f;
  /// A load answers after a uniformly drawn latency in [min, max] real seconds.
  float loadLatencyMinSeconds = 0.3f;
  float loadLatencyMaxSeconds = 1.5f;
  /// Share of loads that fill; the others fail with "No fill".
  float fillRate = 0.9f;
  /// Share of shows that fail to display.
  float showFailRate = 0.0f;
  /// A loaded full-screen advert can no longer be shown this long (real time) after it loaded,
  /// as a network's adverts expire; 0: never.
  float heldAdvertExpirySeconds = 0.0f;
  /// Length of the countdown of each full-screen format.
  float interstitialSeconds = 5.0f;
  float rewardedSeconds = 15.0f;
  float appOpenSeconds = 5.0f;
  /// Automatic viewer: closes each advert this long after its countdown ends. When false the
  /// advert waits for a tap on its close button.
  bool autoClose = true;
  float autoCloseDelaySeconds = 0.5f;
  /// A visible banner loads a fresh advert this often; 0 turns refreshing off.
  float bannerRefreshSeconds = 30.0f;
  /// Effective revenue per thousand impressions, in US dollars, by format.
  float interstitialEcpm = 8.0f;
  float rewardedEcpm = 14.0f;
  float bannerEcpm = 0.4f;
  float appOpenEcpm = 6.0f;
  /// Network names a filled advert is attributed to, drawn uniformly.
  std::vector<std::string> networks{"Simulated Meadow", "Simulated Kestrel", "Simulated Harbor"};
  bool consentGdpr = false;
  /// Seed of the SDK's own generator; 0 seeds from the clock.
  std::uint64_t seed = 0;

  /// Reads `section` ("ads.simulated") of the settings; missing values keep the defaults above.
  static SimulatedAdConfig FromSettings(const Settings& settings, const std::string& section = "ads.simulated");
  /// Fills every load at once (next frame), never fails, closes nothing by itself: for tests.
  static SimulatedAdConfig Deterministic();
};

}  // namespace vx
