// The direct network's controllers and revenue reports against a fake SDK whose events the test
// raises itself: a reward that comes after the close, the banner's show once its first load
// completes, late revenue from a replaced advert and the two reports of every paid event.
#include "FakeDirectAds.h"

#include "ads/AdRevenueReporter.h"
#include "ads/BannerAdController.h"
#include "ads/InterstitialAdController.h"
#include "ads/RewardedAdController.h"
#include "platform/app/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/sdk/EventLog.h"
#include "platform/sdk/SdkSetup.h"
#include "services/AdjustManager.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace vx::test {
namespace {

class DirectAdEventsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Settings::Instance().Load(std::filesystem::path(VEXALOO_CONFIG_DIR) / "settings.json");
    SdkSetup::Install();
    fake_.emplace();
    AdjustManager::Instance();
  }
  void TearDown() override {
    GameFixture::TearDown();
    fake_.reset();
    SdkSetup::Uninstall();
    Settings::Instance().SetJson(nlohmann::ordered_json::object());
  }

  template <class T>
  T* Make(const std::string& unit) {
    GameObject* obj = GameObject::Create("Controller");
    obj->SetActive(false);
    T* controller = obj->AddComponent<T>();
    controller->adUnitId = unit;
    obj->SetActive(true);
    return controller;
  }

  /// The events of one name in the analytics file, by back end.
  std::vector<nlohmann::json> Events(const std::string& backend, const std::string& name) const {
    std::vector<nlohmann::json> found;
    std::ifstream in(EventLog::Path());
    for (std::string line; std::getline(in, line);) {
      const auto j = nlohmann::json::parse(line, nullptr, false);
      if (!j.is_discarded() && j["backend"] == backend && j["name"] == name) found.push_back(j["params"]);
    }
    return found;
  }

  FakeDirectAds& sdk() { return *fake_; }
  std::optional<FakeDirectAds> fake_;
};

TEST_F(DirectAdEventsTest, ARewardThatArrivesAfterTheCloseIsDeliveredBeforeIt) {
  struct Case {
    const char* name;
    bool rewardFirst;
  };
  for (const Case c : {Case{"reward, close", true}, Case{"close, reward", false}}) {
    SCOPED_TRACE(c.name);
    auto* rewarded = Make<RewardedAdController>("rw");
    rewarded->LoadAd();
    Frames(2);
    ASSERT_TRUE(rewarded->HasAd());
    std::vector<std::string> heard;
    rewarded->ShowAd([&] { heard.push_back("reward"); }, [&] { heard.push_back("closed"); });
    auto ad = sdk().adverts.back();
    ASSERT_TRUE(ad->shown);
    // Both come from the SDK's thread in the same batch; the close may overtake the reward.
    if (c.rewardFirst) ad->reward(AdReward{});
    ad->closed();
    if (!c.rewardFirst) ad->reward(AdReward{});
    Frames(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"reward", "closed"}));
    GameObject::Destroy(rewarded->gameObject());
    Frames(1);
  }
}

TEST_F(DirectAdEventsTest, TheBannerIsShownOnceTheLoadOfAViewMadeForAShowCompletes) {
  auto* banner = Make<BannerAdController>("banner");
  banner->ShowAd();
  ASSERT_EQ(sdk().views.size(), 1u);
  auto view = sdk().views[0];
  EXPECT_EQ(view->loads, 1);
  EXPECT_EQ(view->shows, 0);
  view->loaded();
  Frames(2);
  EXPECT_EQ(view->shows, 1) << "the show asked for before the view existed";
  EXPECT_EQ(banner->Height(), 150.0f);
  GameObject::Destroy(banner->gameObject());
  Frames(1);
  EXPECT_TRUE(view->destroyed);
}

TEST_F(DirectAdEventsTest, AReplacedAdvertStillReportsItsRevenueAndIsDestroyedAfterTheGracePeriod) {
  auto* inter = Make<InterstitialAdController>("inter");
  inter->LoadAd();
  Frames(2);
  auto first = sdk().adverts.back();
  inter->LoadAd();
  Frames(2);
  ASSERT_EQ(sdk().adverts.size(), 2u);
  EXPECT_FALSE(first->destroyed);

  Advance(120);
  first->paid(AdValue{5000, "USD", AdValuePrecision::Precise});
  Frames(2);
  EXPECT_TRUE(log_.Contains("[AdRevenue] AdMob Interstitial: 0.005 USD via FakeSource (inter)"));
  EXPECT_FALSE(first->destroyed);
  Advance(61);
  EXPECT_TRUE(first->destroyed);
  EXPECT_FALSE(sdk().adverts.back()->destroyed);

  // Destroying the controller destroys what it holds.
  GameObject::Destroy(inter->gameObject());
  Frames(1);
  EXPECT_TRUE(sdk().adverts.back()->destroyed);
}

struct RevenueCase {
  const char* name;
  std::optional<AdValue> value;
  bool withAdapter;
  const char* unit;
  double expectedValue;
  const char* currency;
  const char* source;
};

class RevenueReportTest : public DirectAdEventsTest, public testing::WithParamInterface<RevenueCase> {};

TEST_P(RevenueReportTest, EveryPaidEventGoesToAnalyticsAndAttributionAlike) {
  const RevenueCase& c = GetParam();
  AdjustManager::Instance()->Initialize({});
  std::optional<ResponseInfo> info;
  if (c.withAdapter) {
    info.emplace();
    info->loadedAdapterResponseInfo = AdapterResponseInfo{"Adapter", "Meadow", "7", 0};
  }
  AdRevenueReporter::Report("Rewarded", c.unit, info, c.value);
  const std::string raised = c.value ? fmt::format("[OnAdPaid] Rewarded raised: value={} currency={}",
                                                   c.value->valueMicros, c.value->currencyCode)
                                     : std::string("[OnAdPaid] Rewarded raised: value= currency=");
  EXPECT_EQ(log_.Count(raised), 1) << "logged where the SDK calls, before the hop";
  EXPECT_TRUE(Events("analytics", "ad_impression").empty()) << "the rest waits for the main thread";
  Frames(2);

  const auto events = Events("analytics", "ad_impression");
  const auto records = Events("attribution", "ad_revenue");
  if (!c.value) {
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(records.empty());
    EXPECT_FALSE(log_.Contains("[AdRevenue]"));
    return;
  }
  ASSERT_EQ(events.size(), 1u);
  ASSERT_EQ(records.size(), 1u);
  const auto& e = events[0];
  EXPECT_EQ(e.dump(), nlohmann::json({{"ad_platform", "AdMob"},
                                      {"ad_source", c.source},
                                      {"ad_unit_name", c.unit},
                                      {"ad_format", "Rewarded"},
                                      {"value", c.expectedValue},
                                      {"currency", c.currency}})
                          .dump());
  const auto& r = records[0];
  EXPECT_EQ(r["source"], "admob_sdk");
  EXPECT_DOUBLE_EQ(r["revenue"].get<double>(), c.expectedValue);
  EXPECT_EQ(r["currency"], c.currency);
  EXPECT_EQ(r["network"], c.source);
  EXPECT_EQ(r["unit"], c.unit);
  EXPECT_EQ(r["placement"], "Rewarded");
}

INSTANTIATE_TEST_SUITE_P(
    Table, RevenueReportTest,
    testing::Values(RevenueCase{"Euros", AdValue{12345, "EUR", AdValuePrecision::Precise}, true, "rw-1", 0.012345,
                                "EUR", "Meadow"},
                    RevenueCase{"NoCurrencyNoAdapter", AdValue{2'000'000, "", AdValuePrecision::Estimated}, false,
                                "", 2.0, "USD", "AdMob"},
                    RevenueCase{"NoValue", std::nullopt, true, "rw-1", 0, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vx::test
