#pragma once
// How the simulated direct ad-network SDK and its consent SDK behave: the "ads.direct" section of
// the deployment settings. The shared advert behaviour (latencies, fill rate, countdowns, revenue,
// networks) reads as in "ads.simulated"; the rest is the direct network's own.
#include "platform/sdk/ads/SimulatedAdConfig.h"

#include <string>

namespace vx {

class Settings;

struct SimulatedConsentConfig {
  /// Consent rules apply to the player (a consent form and privacy options are required).
  bool required = false;
  /// The player agrees in the forms; otherwise they leave them without consenting.
  bool given = true;
  /// Consent information updates fail (as without a network).
  bool updateFails = false;
  float updateLatencySeconds = 0.3f;
  /// How long the player takes to answer a form.
  float formSeconds = 2.0f;
};

struct SimulatedDirectAdConfig {
  SimulatedAdConfig adverts;
  /// This many first initialisations answer without a status; negative: every one.
  int initNoStatusAttempts = 0;
  /// Share of loads that never answer, until the SDK gives up after `loadTimeoutSeconds`.
  float loadTimeoutRate = 0.0f;
  float loadTimeoutSeconds = 8.0f;
  /// Share of filled adverts whose response names no loaded adapter.
  float missingAdapterInfoRate = 0.0f;
  /// Currency code of every paid value (may be empty).
  std::string currency = "USD";
  SimulatedConsentConfig consent;

  /// Reads `section` ("ads.direct") of the settings; missing or unusable values keep the defaults.
  static SimulatedDirectAdConfig FromSettings(const Settings& settings, const std::string& section = "ads.direct");
  /// Fills every load on the next frame, fails nothing, closes nothing by itself, asks no
  /// consent: for tests.
  static SimulatedDirectAdConfig Deterministic();
};

}  // namespace vx
