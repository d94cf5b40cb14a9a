#include "platform/sdk/ads/SimulatedMediationAds.h"
#include "platform/app/Settings.h"
#include "platform/time/Time.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace vx::test {
namespace {

class RecordingOverlay : public AdOverlay {
 public:
  void ShowFullScreen(const AdOverlayView& view) override { views.push_back(view); open = true; }
  void HideFullScreen() override { open = false; }
  void SetBannerVisible(bool visible, const std::string&) override { banner = visible; }
  std::vector<AdOverlayView> views;
  bool open = false;
  bool banner = false;
};

class SimulatedMediationAdsTest : public GameFixture {
 protected:
  SimulatedMediationAds& Make(SimulatedAdConfig config) {
    sdk_ = SimulatedMediationAds::Create(std::move(config));
    auto overlay = std::make_unique<RecordingOverlay>();
    overlay_ = overlay.get();
    sdk_->SetOverlay(std::move(overlay));
    sdk_->Initialize({"i", "r", "b", "a"});
    Advance(sdk_->config().initLatencySeconds + 0.05);
    EXPECT_TRUE(sdk_->IsInitialized());
    return *sdk_;
  }
  SimulatedMediationAds* sdk_ = nullptr;
  RecordingOverlay* overlay_ = nullptr;
};

TEST_F(SimulatedMediationAdsTest, LoadsAnswerAfterTheirLatencyAndNeverInTheAskingFrame) {
  auto& sdk = Make(SimulatedAdConfig::Deterministic());
  int loaded = 0;
  sdk.events(AdFormat::Interstitial).loaded.Add([&](const AdInfo&) { ++loaded; });
  sdk.script().SetLoadLatency(1.0f);
  sdk.Load(AdFormat::Interstitial, "i");
  sdk.Load(AdFormat::Interstitial, "i");  // already loading: ignored
  EXPECT_EQ(loaded, 0);
  Advance(0.9);
  EXPECT_EQ(loaded, 0);
  Advance(0.2);
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(sdk.IsReady(AdFormat::Interstitial, "i"));
  EXPECT_EQ(sdk.loadRequests(AdFormat::Interstitial), 2);
}

TEST_F(SimulatedMediationAdsTest, FillRateAndLatencyComeFromTheSettings) {
  Settings s;
  s.SetJson(nlohmann::ordered_json::parse(R"({"ads": {"simulated": {
      "fill_rate": 0, "load_latency_min_seconds": 0.2, "load_latency_max_seconds": 0.2,
      "interstitial_seconds": 3, "networks": ["Only"], "seed": 5}}})"));
  const auto config = SimulatedAdConfig::FromSettings(s);
  EXPECT_EQ(config.interstitialSeconds, 3.0f);
  EXPECT_EQ(config.networks, std::vector<std::string>{"Only"});
  auto& sdk = Make(config);
  std::vector<std::string> errors;
  sdk.events(AdFormat::Rewarded).loadFailed.Add([&](const std::string&, const AdError& e) { errors.push_back(e.message); });
  for (int i = 0; i < 5; ++i) {
    sdk.Load(AdFormat::Rewarded, "r");
    Advance(0.25);
  }
  EXPECT_EQ(errors, std::vector<std::string>(5, "No fill"));
}

TEST_F(SimulatedMediationAdsTest, HeldAdvertsExpireAsTheSettingsSay) {
  Settings s;
  s.SetJson(nlohmann::ordered_json::parse(R"({"ads": {"simulated": {"held_advert_expiry_seconds": 60}}})"));
  SimulatedAdConfig config = SimulatedAdConfig::Deterministic();
  config.heldAdvertExpirySeconds = SimulatedAdConfig::FromSettings(s).heldAdvertExpirySeconds;
  ASSERT_EQ(config.heldAdvertExpirySeconds, 60.0f);
  auto& sdk = Make(config);
  std::vector<std::string> failures;
  sdk.events(AdFormat::Interstitial).displayFailed.Add(
      [&](const AdInfo&, const AdError& e) { failures.push_back(e.message); });
  sdk.Load(AdFormat::Interstitial, "i");
  Frames(2);
  ASSERT_TRUE(sdk.IsReady(AdFormat::Interstitial, "i"));
  Advance(60.5);
  EXPECT_FALSE(sdk.IsReady(AdFormat::Interstitial, "i"));
  sdk.Show(AdFormat::Interstitial, "i", "");
  Frames(2);
  EXPECT_EQ(failures, std::vector<std::string>{"The advert has expired"});
  sdk.Load(AdFormat::Interstitial, "i");
  Frames(2);
  EXPECT_TRUE(sdk.IsReady(AdFormat::Interstitial, "i")) << "an expired advert makes room for a new one";
}

TEST_F(SimulatedMediationAdsTest, AnInterstitialCountsDownThenOffersItsCloseButton) {
  auto cfg = SimulatedAdConfig::Deterministic();
  cfg.interstitialSeconds = 3;
  auto& sdk = Make(cfg);
  std::vector<std::string> events;
  auto& ev = sdk.events(AdFormat::Interstitial);
  ev.displayed.Add([&](const AdInfo&) { events.push_back("displayed"); });
  ev.revenuePaid.Add([&](const AdInfo&) { events.push_back("paid"); });
  ev.hidden.Add([&](const AdInfo&) { events.push_back("hidden"); });
  sdk.Load(AdFormat::Interstitial, "i");
  Frames(1);
  sdk.Show(AdFormat::Interstitial, "i", "between_levels");
  EXPECT_TRUE(events.empty());
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"displayed", "paid"}));
  ASSERT_TRUE(overlay_->open);
  EXPECT_EQ(overlay_->views.back().secondsLeft, 3);
  EXPECT_FALSE(overlay_->views.back().closable);

  Time::SetTimeScale(0);  // the game's clock stopping does not stop the advert's
  Advance(1.5);
  EXPECT_EQ(overlay_->views.back().secondsLeft, 2);
  EXPECT_FALSE(sdk.TapClose());
  Advance(1.5);
  EXPECT_EQ(overlay_->views.back().secondsLeft, 0);
  EXPECT_TRUE(overlay_->views.back().closable);
  Advance(10);
  EXPECT_TRUE(sdk.IsShowing()) << "waits for the viewer";
  overlay_->onCloseTapped();
  Frames(1);
  EXPECT_FALSE(overlay_->open);
  EXPECT_EQ(events.back(), "hidden");
  EXPECT_FALSE(sdk.IsReady(AdFormat::Interstitial, "i")) << "a shown advert is used up";
}

TEST_F(SimulatedMediationAdsTest, ShowingWithoutAReadyAdvertFailsOnTheNextFrame) {
  auto& sdk = Make(SimulatedAdConfig::Deterministic());
  int failed = 0;
  sdk.events(AdFormat::Rewarded).displayFailed.Add([&](const AdInfo&, const AdError&) { ++failed; });
  sdk.Show(AdFormat::Rewarded, "r");
  EXPECT_EQ(failed, 0);
  Frames(1);
  EXPECT_EQ(failed, 1);
  EXPECT_FALSE(overlay_->open);
}

TEST_F(SimulatedMediationAdsTest, TheBannerStripAppearsOnceShownAndLoadedAndRefreshes) {
  auto cfg = SimulatedAdConfig::Deterministic();
  cfg.bannerRefreshSeconds = 10;
  auto& sdk = Make(cfg);
  int paid = 0;
  sdk.banner.revenuePaid.Add([&](const AdInfo&) { ++paid; });
  sdk.CreateBanner("b", BannerPosition::BottomCenter);
  sdk.ShowBanner("b");
  EXPECT_FALSE(overlay_->banner) << "nothing to show before a load";
  sdk.LoadBanner("b");
  Frames(1);
  EXPECT_TRUE(overlay_->banner);
  EXPECT_EQ(paid, 1);
  Advance(10.1);
  EXPECT_EQ(sdk.loadRequests(AdFormat::Banner), 2);
  EXPECT_EQ(paid, 2);
  sdk.HideBanner("b");
  EXPECT_FALSE(overlay_->banner);
  EXPECT_FALSE(sdk.bannerVisible());
}

}  // namespace
}  // namespace vx::test
