#include "platform/sdk/ads/SimulatedBannerView.h"

#include "platform/sdk/ads/SimulatedDirectAds.h"

namespace vx {

SimulatedBannerView::SimulatedBannerView(SimulatedDirectAds* sdk, std::weak_ptr<LifeToken> sdkLife, std::string adUnitId,
                                         AdSize size, AdPosition position)
    : sdk_(sdk), sdkLife_(std::move(sdkLife)), adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

SimulatedDirectAds* SimulatedBannerView::Sdk() const {
  auto life = sdkLife_.lock();
  return life && life->alive ? sdk_ : nullptr;
}

void SimulatedBannerView::Load(const AdRequest&) {
  if (destroyed_) return;
  if (auto* sdk = Sdk()) sdk->LoadBanner(shared_from_this());
}

void SimulatedBannerView::Show() {
  if (destroyed_) return;
  visible_ = true;
  if (auto* sdk = Sdk()) sdk->BannerShown(*this);
}

void SimulatedBannerView::Hide() {
  if (destroyed_) return;
  visible_ = false;
  if (auto* sdk = Sdk()) sdk->RefreshBannerStrip();
}

void SimulatedBannerView::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  loading_ = false;
  ++generation_;
  if (auto* sdk = Sdk()) sdk->RefreshBannerStrip();
}

}  // namespace vx
