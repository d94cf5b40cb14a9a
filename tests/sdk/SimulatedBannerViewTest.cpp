#include "platform/sdk/ads/CanvasAdOverlay.h"
#include "sdk/DirectAdsFixture.h"

#include <gtest/gtest.h>

namespace vx::test {
namespace {

using Strings = std::vector<std::string>;

class SimulatedBannerViewTest : public DirectAdsFixture {
 protected:
  std::shared_ptr<BannerView> MakeView() {
    return sdk_->CreateBannerView("banner", sdk_->FullWidthAdaptiveBannerSize(), AdPosition::Bottom);
  }
};

TEST_F(SimulatedBannerViewTest, AViewAppearsWithItsFirstAdvertAndPaysOnceWhenSeen) {
  auto& sdk = Make();
  auto view = MakeView();
  EXPECT_EQ(view->heightInCanvasUnits(), CanvasAdOverlay::BannerHeight);
  CallLog calls;
  calls.Listen(*view);
  sdk.script().NextValue(AdFormat::Banner, AdValue{350, "USD", AdValuePrecision::Estimated});
  view->Load();
  EXPECT_FALSE(sdk.bannerVisible());
  Frames(1);
  EXPECT_EQ(calls.names, (Strings{"loaded", "impression", "paid:350"}));
  EXPECT_EQ(calls.onMainThread, 0);
  EXPECT_TRUE(sdk.bannerVisible());
  EXPECT_TRUE(overlay_->banner);
  EXPECT_EQ(overlay_->bannerNetwork, "TestSource");
  auto response = view->GetResponseInfo();
  ASSERT_TRUE(response && response->loadedAdapterResponseInfo);

  view->Hide();
  EXPECT_FALSE(overlay_->banner);
  view->Show();
  Frames(1);
  EXPECT_TRUE(overlay_->banner);
  EXPECT_EQ(calls.names.size(), 3u) << "the same advert pays once";
}

TEST_F(SimulatedBannerViewTest, AViewHiddenDuringItsLoadStaysHiddenAndPaysWhenFirstShown) {
  auto& sdk = Make();
  sdk.script().SetLoadLatency(1.0f);
  auto view = MakeView();
  CallLog calls;
  calls.Listen(*view);
  view->Load();
  view->Hide();
  Advance(1.1);
  EXPECT_EQ(calls.names, Strings{"loaded"});
  EXPECT_FALSE(sdk.bannerVisible());
  EXPECT_FALSE(overlay_->banner);
  view->Show();
  Frames(1);
  EXPECT_TRUE(overlay_->banner);
  ASSERT_EQ(calls.names.size(), 3u);
  EXPECT_EQ(calls.names[1], "impression");
}

TEST_F(SimulatedBannerViewTest, AShownViewRefreshesAndPaysForEachNewAdvert) {
  auto config = SimulatedDirectAdConfig::Deterministic();
  config.adverts.bannerRefreshSeconds = 30;
  auto& sdk = Make(config);
  auto view = MakeView();
  int loaded = 0, paid = 0;
  view->loaded.Add([&] { ++loaded; });
  view->paid.Add([&](const AdValue&) { ++paid; });
  view->Load();
  Advance(29);
  EXPECT_EQ(loaded, 1);
  Advance(2);
  EXPECT_EQ(loaded, 2);
  EXPECT_EQ(paid, 2);
  EXPECT_EQ(sdk.loadRequests(AdFormat::Banner), 1) << "refreshes are the SDK's own";
  view->Hide();
  Advance(60);
  EXPECT_EQ(loaded, 2) << "a hidden banner does not refresh";
}

TEST_F(SimulatedBannerViewTest, FailedLoadsReportTheirErrorAndShowNothing) {
  struct Case {
    DirectLoadOutcome outcome;
    double after;
    int code;
  };
  for (const Case& c : {Case{DirectLoadOutcome::NoFill, 1.0, 3}, Case{DirectLoadOutcome::Timeout, 8.0, 2},
                        Case{DirectLoadOutcome::Error, 1.0, 0}}) {
    auto config = SimulatedDirectAdConfig::Deterministic();
    config.loadTimeoutSeconds = 8;
    auto& sdk = Make(config);
    sdk.script().SetLoadLatency(1.0f);
    sdk.script().NextLoads(AdFormat::Banner, c.outcome);
    auto view = MakeView();
    CallLog calls;
    calls.Listen(*view);
    view->Load();
    Advance(c.after - 0.1);
    EXPECT_TRUE(calls.names.empty());
    Advance(0.2);
    EXPECT_EQ(calls.names, Strings{"loadFailed:" + std::to_string(c.code)});
    EXPECT_FALSE(sdk.bannerVisible());
  }
}

TEST_F(SimulatedBannerViewTest, ALaterLoadDropsTheEarlierAnswerAndADestroyedViewGoesQuiet) {
  auto& sdk = Make();
  sdk.script().SetLoadLatency(1.0f);
  auto view = MakeView();
  CallLog calls;
  calls.Listen(*view);
  view->Load();
  Advance(0.5);
  view->Load();
  Advance(0.7);
  EXPECT_TRUE(calls.names.empty()) << "the first answer was dropped";
  Advance(0.5);
  EXPECT_EQ(calls.names.front(), "loaded");
  EXPECT_EQ(sdk.loadRequests(AdFormat::Banner), 2);
  EXPECT_TRUE(overlay_->banner);

  view->Load();
  view->Destroy();
  EXPECT_FALSE(overlay_->banner);
  const auto before = calls.names.size();
  Advance(5);
  view->Show();
  Frames(1);
  EXPECT_EQ(calls.names.size(), before);
  EXPECT_FALSE(sdk.bannerVisible());
}

TEST_F(SimulatedBannerViewTest, TheStripLeavesWhenTheLastShownViewIsLetGo) {
  auto& sdk = Make();
  auto view = MakeView();
  view->Load();
  Frames(1);
  ASSERT_TRUE(overlay_->banner);
  view.reset();
  Frames(1);
  EXPECT_FALSE(overlay_->banner);
  EXPECT_FALSE(sdk.bannerVisible());
}

TEST_F(SimulatedBannerViewTest, TappingTheStripClicksTheBanner) {
  auto& sdk = Make();
  auto view = MakeView();
  EXPECT_FALSE(sdk.TapAdvert());
  int clicks = 0;
  view->clicked.Add([&] { ++clicks; });
  view->Load();
  Frames(1);
  EXPECT_TRUE(sdk.TapAdvert());
  Frames(1);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace vx::test
