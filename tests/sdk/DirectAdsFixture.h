#pragma once
// A simulated direct ad-network SDK on the manual clock, with an overlay that records what it was
// asked to draw, and a recorder of listener calls that notes whether each came off the main thread.
#include "platform/sdk/ads/AdOverlay.h"
#include "platform/sdk/ads/SimulatedDirectAds.h"
#include "platform/time/Time.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace vx::test {

class RecordingOverlay : public AdOverlay {
 public:
  void ShowFullScreen(const AdOverlayView& view) override {
    views.push_back(view);
    open = true;
  }
  void HideFullScreen() override { open = false; }
  void SetBannerVisible(bool visible, const std::string& network) override {
    banner = visible;
    bannerNetwork = network;
  }
  std::vector<AdOverlayView> views;
  bool open = false;
  bool banner = false;
  std::string bannerNetwork;
};

/// Listener calls in order, each with the frame it came in.
struct CallLog {
  std::vector<std::string> names;
  std::vector<std::int64_t> frames;
  int onMainThread = 0;
  std::thread::id main = std::this_thread::get_id();

  void operator()(std::string name) {
    names.push_back(std::move(name));
    frames.push_back(Time::frameCount());
    if (std::this_thread::get_id() == main) ++onMainThread;
  }
  void Listen(FullScreenAd& ad) {
    ad.opened.Add([this] { (*this)("opened"); });
    ad.closed.Add([this] { (*this)("closed"); });
    ad.showFailed.Add([this](const AdError& e) { (*this)("showFailed:" + e.message); });
    ad.impression.Add([this] { (*this)("impression"); });
    ad.clicked.Add([this] { (*this)("clicked"); });
    ad.paid.Add([this](const AdValue& v) { (*this)("paid:" + std::to_string(v.valueMicros) + v.currencyCode); });
  }
  void Listen(BannerView& view) {
    view.loaded.Add([this] { (*this)("loaded"); });
    view.loadFailed.Add([this](const AdError& e) { (*this)("loadFailed:" + std::to_string(e.code)); });
    view.impression.Add([this] { (*this)("impression"); });
    view.clicked.Add([this] { (*this)("clicked"); });
    view.paid.Add([this](const AdValue& v) { (*this)("paid:" + std::to_string(v.valueMicros)); });
  }
};

class DirectAdsFixture : public GameFixture {
 protected:
  void TearDown() override {
    sdk_.reset();
    GameFixture::TearDown();
  }

  /// A started SDK (deterministic unless `config` says otherwise).
  SimulatedDirectAds& Make(SimulatedDirectAdConfig config = SimulatedDirectAdConfig::Deterministic(), bool start = true) {
    sdk_ = std::make_unique<SimulatedDirectAds>(std::move(config));
    auto overlay = std::make_unique<RecordingOverlay>();
    overlay_ = overlay.get();
    sdk_->SetOverlay(std::move(overlay));
    if (start) {
      bool ready = false;
      sdk_->Initialize([&](std::optional<InitializationStatus> s) { ready = s.has_value(); });
      Advance(sdk_->config().adverts.initLatencySeconds + 0.05);
      EXPECT_TRUE(ready);
    }
    return *sdk_;
  }

  /// Loads one advert of the format and waits for it.
  std::shared_ptr<FullScreenAd> LoadOne(AdFormat format, const std::string& unit = "unit") {
    std::shared_ptr<FullScreenAd> ad;
    sdk_->Load(format, unit, {}, [&](std::shared_ptr<FullScreenAd> a, std::optional<AdError>) { ad = std::move(a); });
    Frames(2);
    EXPECT_NE(ad, nullptr);
    return ad;
  }

  std::unique_ptr<SimulatedDirectAds> sdk_;
  RecordingOverlay* overlay_ = nullptr;
};

}  // namespace vx::test
