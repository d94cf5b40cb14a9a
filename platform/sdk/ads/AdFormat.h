#pragma once
#include <string_view>

namespace vx {

enum class AdFormat { Interstitial, Rewarded, Banner, AppOpen };

/// Label of the format as the SDK reports it in advert info ("Interstitial", "Rewarded", ...).
constexpr std::string_view AdFormatName(AdFormat f) {
  switch (f) {
    case AdFormat::Interstitial: return "Interstitial";
    case AdFormat::Rewarded: return "Rewarded";
    case AdFormat::Banner: return "Banner";
    case AdFormat::AppOpen: return "AppOpen";
  }
  return "Unknown";
}

}  // namespace vx
