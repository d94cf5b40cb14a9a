#include "ads/PrivacyConsent.h"

namespace vx {

namespace {
PrivacyConsent* g_consent = nullptr;
}

PrivacyConsent* PrivacyConsent::Instance() { return g_consent; }
void PrivacyConsent::SetInstance(PrivacyConsent* consent) { g_consent = consent; }

}  // namespace vx
