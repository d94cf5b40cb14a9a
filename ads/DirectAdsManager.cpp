#include "ads/DirectAdsManager.h"

#include "core/GameContext.h"

namespace vx {

namespace {
/// The context's direct ad-network manager; none until one registers.
struct DirectAdsManagerSlot {
  DirectAdsManager* instance = nullptr;
};
}  // namespace

DirectAdsManager* DirectAdsManager::Instance() {
  GameContext* context = GameContext::TryCurrent();
  return context ? context->slots.Get<DirectAdsManagerSlot>().instance : nullptr;
}

void DirectAdsManager::SetInstance(DirectAdsManager* manager) {
  if (GameContext* context = GameContext::TryCurrent()) context->slots.Get<DirectAdsManagerSlot>().instance = manager;
}

}  // namespace vx
