#include "platform/sdk/ads/AdConsent.h"

#include "platform/sdk/SdkSetup.h"

namespace vx {

namespace {
AdConsent* g_current = nullptr;
}

AdConsent::~AdConsent() {
  if (g_current == this) g_current = nullptr;
}

AdConsent* AdConsent::Current() {
  if (!g_current) SdkSetup::EnsureInstalled();
  return g_current;
}

void AdConsent::SetCurrent(AdConsent* sdk) { g_current = sdk; }

}  // namespace vx
