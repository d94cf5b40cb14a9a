#pragma once
#include "platform/sdk/ads/AdFormat.h"

#include <string>

namespace vx {

/// What the mediation SDK tells about one advert with each of its events.
struct AdInfo {
  std::string adUnitId;
  AdFormat format = AdFormat::Interstitial;
  std::string networkName;
  std::string placement;
  /// Revenue of this impression in US dollars (0 until it is paid).
  double revenue = 0;
};

struct AdError {
  int code = 0;
  std::string message;
};

struct AdReward {
  std::string label = "reward";
  int amount = 1;
};

}  // namespace vx
