#include "ads/PrivacyConsent.h"

#include "core/GameContext.h"

namespace vx {

namespace {
/// The context's consent flow; none until one registers.
struct PrivacyConsentSlot {
  PrivacyConsent* instance = nullptr;
};
}  // namespace

PrivacyConsent* PrivacyConsent::Instance() {
  GameContext* context = GameContext::TryCurrent();
  return context ? context->slots.Get<PrivacyConsentSlot>().instance : nullptr;
}

void PrivacyConsent::SetInstance(PrivacyConsent* consent) {
  if (GameContext* context = GameContext::TryCurrent()) context->slots.Get<PrivacyConsentSlot>().instance = consent;
}

}  // namespace vx
