#include "AdsFixture.h"
#include "platform/sdk/EventLog.h"
#include "platform/storage/Prefs.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace vx::test {
namespace {

struct ResumeCase {
  const char* name;
  int appOpen;
  int entranceCount;
  bool shows;
};

class AppOpenOnResumeTest : public AdsFixture, public testing::WithParamInterface<ResumeCase> {};

TEST_P(AppOpenOnResumeTest, ReturningToTheAppShowsTheAppOpenAdvertWhenDue) {
  const ResumeCase& c = GetParam();
  RemoteConfig::Update([&](RemoteSnapshot& v) { v.AppOpen = c.appOpen; });
  Prefs::SetInt("EntranceCount", c.entranceCount);
  StartAds();
  EXPECT_EQ(sdk().showRequests(AdFormat::AppOpen), 0) << "the launch itself is the loading scene's";
  engine().SetPaused(true);
  Frames(1);
  engine().SetPaused(false);
  Frames(2);
  EXPECT_EQ(sdk().showRequests(AdFormat::AppOpen), c.shows ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, AppOpenOnResumeTest,
                         testing::Values(ResumeCase{"Due", 3, 3, true}, ResumeCase{"PastDue", 3, 7, true},
                                         ResumeCase{"NotYet", 3, 2, false}, ResumeCase{"Off", 0, 9, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsFixture, AppOpenFinishesOnceWhetherShownOrNot) {
  int reloads = 0;
  AdService::ReloadAppOpenAd().Add([&] { ++reloads; });
  sdk().script().NextLoads(AdFormat::AppOpen, LoadOutcome::NoFill, 1);
  StartAds();
  EXPECT_TRUE(ads().IsAppOpenReady()) << "set once the first load has finished, even a failed one";

  int finished = 0;
  EXPECT_FALSE(ads().ShowAppOpenAd([&] { ++finished; }));
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(reloads, 1);

  Frames(2);  // the requested app-open advert fills
  sdk().script().NextShow(AdFormat::AppOpen, ShowOutcome::Held);
  EXPECT_TRUE(ads().ShowAppOpenAd([&] { ++finished; }));
  Advance(sdk().config().appOpenSeconds + 0.1);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(sdk().TapClose());
  Frames(3);
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(reloads, 1);
  EXPECT_TRUE(sdk().IsReady(AdFormat::AppOpen, "appopen-1")) << "the next one is requested on close";
}

class RecordingRevenue : public AdRevenueHandler {
 public:
  void OnMediationRevenuePaid(const AdInfo& info) override { paid.push_back(info); }
  std::vector<AdInfo> paid;
};

TEST_F(AdsFixture, EveryPaidImpressionReachesTheRevenueHandler) {
  RecordingRevenue revenue;
  ads().SetRevenueHandler(&revenue);
  sdk().config().autoClose = true;
  StartAds();
  ASSERT_EQ(revenue.paid.size(), 1u);  // the banner, shown as soon as it loaded
  EXPECT_EQ(revenue.paid[0].format, AdFormat::Banner);
  EXPECT_EQ(revenue.paid[0].adUnitId, "banner-1");

  ads().ShowInterstitial();
  Advance(10);
  ads().ShowRewardedAd([](bool) {});
  Advance(20);
  ads().ShowAppOpenAd();
  Advance(10);
  ASSERT_EQ(revenue.paid.size(), 4u);
  EXPECT_EQ(revenue.paid[1].format, AdFormat::Interstitial);
  EXPECT_EQ(revenue.paid[2].format, AdFormat::Rewarded);
  EXPECT_EQ(revenue.paid[3].format, AdFormat::AppOpen);
  for (const AdInfo& info : revenue.paid) {
    EXPECT_GT(info.revenue, 0.0);
    EXPECT_EQ(info.networkName, "TestNetwork");
  }
}

TEST_F(AdsFixture, WithoutAHandlerRevenueReachesAnalyticsAndAttribution) {
  StartAds();
  EXPECT_TRUE(log_.Contains("Adrev: "));
  EXPECT_TRUE(log_.Contains(" - TestNetwork - banner-1 - "));

  std::ifstream in(EventLog::Path());
  std::string line;
  std::vector<nlohmann::json> impressions, records;
  while (std::getline(in, line)) {
    auto j = nlohmann::json::parse(line);
    if (j["name"] == "ad_impression") impressions.push_back(j["params"]);
    if (j["name"] == "ad_revenue") records.push_back(j["params"]);
  }
  ASSERT_EQ(impressions.size(), 1u) << "the banner's impression";
  const auto& p = impressions[0];
  EXPECT_EQ(p["ad_platform"], "AppLovin");
  EXPECT_EQ(p["ad_source"], "TestNetwork");
  EXPECT_EQ(p["ad_unit_name"], "banner-1");
  EXPECT_EQ(p["ad_format"], "Banner");
  EXPECT_GT(p["value"].get<double>(), 0.0);
  EXPECT_EQ(p["currency"], "USD");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["source"], "applovin_max_sdk");
  EXPECT_EQ(records[0]["revenue"], p["value"]);
  EXPECT_EQ(records[0]["currency"], "USD");
  EXPECT_EQ(records[0]["unit"], "banner-1");
}

}  // namespace
}  // namespace vx::test
