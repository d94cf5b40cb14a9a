#include "platform/sdk/ads/MediationAds.h"

namespace vx {

namespace {
MediationAds* g_current = nullptr;
}

MediationAds* MediationAds::Current() { return g_current; }
void MediationAds::SetCurrent(MediationAds* sdk) { g_current = sdk; }

FullScreenAdEvents& MediationAds::events(AdFormat format) {
  switch (format) {
    case AdFormat::Rewarded: return rewarded_;
    case AdFormat::AppOpen: return appOpen_;
    default: return interstitial_;
  }
}

}  // namespace vx
