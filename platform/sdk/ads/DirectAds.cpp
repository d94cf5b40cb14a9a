#include "platform/sdk/ads/DirectAds.h"

#include "platform/core/Dispatcher.h"
#include "platform/sdk/SdkSetup.h"

namespace vx {

namespace {
DirectAds* g_current = nullptr;
}

DirectAds::~DirectAds() {
  if (g_current == this) g_current = nullptr;
}

DirectAds* DirectAds::Current() {
  if (!g_current) SdkSetup::EnsureInstalled();
  return g_current;
}

void DirectAds::SetCurrent(DirectAds* sdk) { g_current = sdk; }

void DirectAds::RunOnMainThread(std::function<void()> fn) { Dispatcher::Instance().Post(std::move(fn)); }

}  // namespace vx
