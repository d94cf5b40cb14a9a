#include "AdsFixture.h"
#include "platform/core/GameObject.h"
#include "services/AdjustManager.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace vx::test {
namespace {

struct PathCase {
  const char* network;
  bool forceAdmob;
  bool forceApplovin;
  bool useAdmob;
};

class AdServicePathTest : public AdsFixture, public testing::WithParamInterface<PathCase> {};

TEST_P(AdServicePathTest, ChoosesThePathOnceTheRemoteValuesAreReady) {
  const PathCase& c = GetParam();
  RemoteConfig::Update([&](RemoteSnapshot& v) { v.AdNetwork = c.network; });
  ads().forceAdmob = c.forceAdmob;
  ads().forceApplovin = c.forceApplovin;

  Frames(5);
  EXPECT_FALSE(ads().initialized());
  EXPECT_FALSE(log_.Contains("[AdService] Initialize"));

  StartAds();
  ASSERT_TRUE(ads().initialized());
  EXPECT_EQ(ads().UseAdmob(), c.useAdmob);
  const std::string line = fmt::format(
      "[AdService] Initialize: RemoteConfig.AdNetwork='{}' forceAdmob={} forceApplovin={} useAdmob={}", c.network,
      c.forceAdmob ? "True" : "False", c.forceApplovin ? "True" : "False", c.useAdmob ? "True" : "False");
  EXPECT_EQ(log_.Count(line), 1) << line;

  if (c.useAdmob) {
    // The direct network's SDK has not started yet: nothing to show, and the mediation SDK
    // is never started.
    EXPECT_TRUE(log_.Contains("[AdService] WireAdmobAsync: waiting for GoogleAdsManager.Instance..."));
    EXPECT_FALSE(log_.Contains("MAX SDK has been initialized"));
    EXPECT_FALSE(sdk().IsInitialized());
    EXPECT_FALSE(ads().IsInterstitialReady());
    EXPECT_FALSE(ads().IsRewardedVideoAvailable());
    EXPECT_FALSE(ads().IsAppOpenReady());
  } else {
    EXPECT_EQ(log_.Count("MAX SDK has been initialized"), 1);
    EXPECT_EQ(log_.Count("[AdjustManager] Adjust.InitSdk called."), 1);
    EXPECT_EQ(sdk().sdkKey(), "test-key");
    EXPECT_EQ(sdk().testDevices(), std::vector<std::string>{"device-1"});
    EXPECT_EQ(sdk().adUnitIds(), (std::vector<std::string>{"banner-1", "inter-1", "rewarded-1", "appopen-1"}));
    EXPECT_TRUE(ads().IsInterstitialReady());
    EXPECT_TRUE(ads().IsRewardedVideoAvailable());
    EXPECT_TRUE(ads().IsAppOpenReady());
    EXPECT_TRUE(sdk().bannerVisible()) << "a loaded mediation banner is shown";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, AdServicePathTest,
    testing::Values(PathCase{"admob", false, false, true}, PathCase{"AdMob", false, false, true},
                    PathCase{"ADMOB", false, false, true}, PathCase{"applovin", false, false, false},
                    PathCase{"", false, false, false}, PathCase{"admob ", false, false, false},
                    PathCase{"othernet", false, false, false}, PathCase{"applovin", true, false, true},
                    PathCase{"admob", false, true, false}, PathCase{"admob", true, true, false},
                    PathCase{"applovin", true, true, false}),
    [](const testing::TestParamInfo<PathCase>& info) {
      const PathCase& c = info.param;
      std::string name = *c.network ? c.network : "NoNetwork";
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      if (c.forceAdmob && c.forceApplovin) return name + "_ForcedBoth";
      if (c.forceAdmob) return name + "_ForcedAdmob";
      if (c.forceApplovin) return name + "_ForcedApplovin";
      return name;
    });

TEST_F(AdsFixture, ASecondServiceRemovesItselfAndTheFirstSurvivesSceneChanges) {
  auto* second = GameObject::Create("PlacedAgain");
  Handle<GameObject> secondHandle(second);
  second->AddComponent<AdService>();
  Frames(1);
  EXPECT_FALSE(secondHandle);
  EXPECT_EQ(AdService::Instance(), &ads());
  EXPECT_EQ(ads().gameObject()->scene(), engine().KeepAliveScene());
}

class AdServiceDirectPathTest : public AdsFixture {};

TEST_F(AdServiceDirectPathTest, WiresTheManagerStartsAttributionAndFreezesTimeWhenAnInterstitialOpens) {
  RemoteConfig::Update([&](RemoteSnapshot& v) { v.AdNetwork = "admob"; });
  FakeDirectManager manager;
  manager.initDone = false;
  StartAds();
  EXPECT_EQ(DirectAdsManager::Instance(), &manager) << "a live manager is used, not made again";
  EXPECT_EQ(log_.Count("[AdjustManager] Adjust.InitSdk called."), 1) << "attribution starts with the wiring";
  EXPECT_TRUE(log_.Contains("[AdService] WireAdmobAsync: GoogleAdsManager.Instance ready."));
  EXPECT_TRUE(log_.Contains("[AdService] WireAdmobAsync: calling GoogleAdsManager.InitAsync."));
  EXPECT_FALSE(log_.Contains("InitAsync returned."));
  manager.initDone = true;
  Frames(2);
  EXPECT_TRUE(log_.Contains("[AdService] WireAdmobAsync: GoogleAdsManager.InitAsync returned."));
  EXPECT_TRUE(log_.Contains("[AdService] WireAdmobAsync: complete."));

  manager.interstitialOpened();
  EXPECT_EQ(Time::timeScale(), 0.0f);
  Time::SetTimeScale(1);
}

TEST_F(AdServiceDirectPathTest, WithoutAManagerEveryRequestAnswersNothingToShow) {
  RemoteConfig::Update([&](RemoteSnapshot& v) { v.AdNetwork = "admob"; });
  StartAds();
  int continued = 0;
  ads().ShowInterstitialAndContinue([&] { ++continued; });
  EXPECT_EQ(continued, 1);
  EXPECT_TRUE(log_.Contains("[AdService] ShowInterstitialAndContinue: useAdmob=True"));
  EXPECT_TRUE(log_.Contains("[AdService] ShowInterstitialAndContinue: admob cannot show; continuing immediately."));
  ads().ShowInterstitial();
  EXPECT_TRUE(log_.Contains("[AdService] ShowAdmobInterstitial: enter."));
  EXPECT_TRUE(log_.Contains("[AdService] ShowAdmobInterstitial: aborted (no manager or CanShow=false)."));
  EXPECT_FALSE(ads().ShowAppOpenAd());
  EXPECT_EQ(sdk().showRequests(AdFormat::Interstitial), 0);
}

}  // namespace
}  // namespace vx::test
