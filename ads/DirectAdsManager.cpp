#include "ads/DirectAdsManager.h"

namespace vx {

namespace {
DirectAdsManager* g_manager = nullptr;
}

DirectAdsManager* DirectAdsManager::Instance() { return g_manager; }
void DirectAdsManager::SetInstance(DirectAdsManager* manager) { g_manager = manager; }

}  // namespace vx
