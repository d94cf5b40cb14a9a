#include "platform/app/Settings.h"
#include "platform/core/GameObject.h"
#include "services/AdjustManager.h"
#include "services/ServicesFixture.h"

#include <gtest/gtest.h>

namespace vx::test {
namespace {

/// Stands in for the ad service: its two closed-advert events and its counts.
struct FakeAds {
  Event<> interstitialFinish;
  Event<> rewardedFinish;
  int rewarded = 0;
  int interstitial = 0;
  AdImpressionSource Source() {
    return {[this](std::function<void()> f) { interstitialFinish.Add(std::move(f)); },
            [this](std::function<void()> f) { rewardedFinish.Add(std::move(f)); },
            [this] { return rewarded; }, [this] { return interstitial; }};
  }
  void Interstitial() {
    ++interstitial;
    interstitialFinish();
  }
  void Rewarded() {
    ++rewarded;
    rewardedFinish();
  }
};

class AdjustManagerTest : public ServicesFixture {
 protected:
  AdjustManager* Start() {
    auto* am = AdjustManager::Instance();
    am->Initialize(ads_.Source());
    return am;
  }
  /// Tokens of the attribution events sent so far.
  std::vector<std::string> Tracked() {
    std::vector<std::string> out;
    for (const auto& e : Events()) {
      if (e.backend == "attribution" && e.name == "event") out.push_back(e.params["event_token"]);
    }
    return out;
  }
  void ExpectNoTokenLogged() {
    const auto k = AdjustKeySettings::Load();
    std::vector<std::string> tokens = {k.AdjustKey(), k.AdImpression1Key(), k.AdImpression2Key(),
                                       k.AdImpression3Key(), k.AdImpression4Key()};
    for (const auto& e : k.LevelEvents()) tokens.push_back(e.key);
    for (const auto& line : log_.Lines()) {
      for (const auto& t : tokens) EXPECT_EQ(line.text.find(t), std::string::npos) << line.text;
    }
  }
  FakeAds ads_;
};

TEST_F(AdjustManagerTest, StartsTheSdkOnceWithoutWritingTheAppToken) {
  int raised = 0;
  auto id = AdjustManager::Initialized().Add([&] { ++raised; });
  Start();
  AdjustManager::Instance()->Initialize(ads_.Source());
  AdjustManager::Initialized().Remove(id);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(log_.Count("[AdjustManager] Adjust.InitSdk called."), 1);
  const auto e = Events();
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].name, "start");
  EXPECT_EQ(e[0].params.dump(), R"({"environment":"production","log_level":"verbose"})");
  EXPECT_EQ(ReadFile(EventLog::Path()).find(Settings::Instance().GetString("attribution.android.app_token")),
            std::string::npos);
  ExpectNoTokenLogged();
}

TEST_F(AdjustManagerTest, LevelEventsSendTheFirstMatchingToken) {
  auto* am = Start();
  AdjustKeySettings keys = *am->KeySettings();
  keys.levelEventsAndroid = {{3, "aaaaaaaaaaa3"}, {5, "aaaaaaaaaaa5"}, {5, "bbbbbbbbbbb5"}};
  am->SetKeySettings(keys);
  am->OnLevelComplete(4);
  am->OnLevelComplete(5);
  EXPECT_EQ(Tracked(), std::vector<std::string>{"aaaaaaaaaaa5"});
  EXPECT_TRUE(log_.Contains("[Adjust] Level 4 complete"));
  EXPECT_TRUE(log_.Contains("[Adjust] Will log level event for ************: 5"));
  EXPECT_EQ(log_.Count("Will log level event"), 1);
  for (const auto& l : log_.Lines()) EXPECT_EQ(l.text.find("aaaaaaaaaaa5"), std::string::npos);
}

TEST_F(AdjustManagerTest, ShippedLevelEventsAreSentWithoutShowingTokens) {
  auto* am = Start();
  am->OnLevelComplete(5);
  const auto shipped = AdjustKeySettings::Load().LevelEvents();
  ASSERT_FALSE(shipped.empty());
  ASSERT_EQ(shipped.front().level, 5);
  EXPECT_EQ(Tracked(), std::vector<std::string>{shipped.front().key});
  ExpectNoTokenLogged();
}

TEST_F(AdjustManagerTest, ImpressionRecords) {
  const auto k = AdjustKeySettings::Load();
  const std::string t[5] = {"", k.AdImpression1Key(), k.AdImpression2Key(), k.AdImpression3Key(), k.AdImpression4Key()};
  struct Step {
    char advert;  // 'I' interstitial closed, 'R' rewarded closed
    int times;
    std::vector<int> sentSoFar;  // records, in the order sent
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"seven interstitials, no rewarded, then one", {{'I', 7, {}}, {'R', 1, {4}}}},
      {"one rewarded, then interstitials",
       {{'R', 1, {}}, {'I', 7, {4}}, {'I', 2, {4, 3}}, {'I', 2, {4, 3, 2}}, {'I', 2, {4, 3, 2, 1}}, {'I', 5, {4, 3, 2, 1}}}},
      {"thirteen at once", {{'I', 13, {}}, {'R', 1, {1, 2, 3, 4}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ads_ = FakeAds{};
    std::filesystem::remove(EventLog::Path());
    if (AdjustManager::HasInstance()) GameObject::Destroy(AdjustManager::Instance()->gameObject());
    Frames(1);
    SdkSetup::Install();  // a new process: the SDK starts afresh
    Start();
    for (const auto& s : c.steps) {
      for (int i = 0; i < s.times; ++i) s.advert == 'I' ? ads_.Interstitial() : ads_.Rewarded();
      std::vector<std::string> expected;
      for (int r : s.sentSoFar) expected.push_back(t[r]);
      EXPECT_EQ(Tracked(), expected) << s.advert << " x" << s.times;
    }
  }
  EXPECT_TRUE(log_.Contains("[Adjust] [Impression Record] Rewarded: 1 | Interstitial: 13"));
  EXPECT_TRUE(log_.Contains("[Adjust] [Impression Record] Ad Impression 1"));
  ExpectNoTokenLogged();
}

TEST_F(AdjustManagerTest, AdRevenueRecordsOfBothPaths) {
  auto* am = Start();
  am->TrackAdRevenue(0.5, "AppLovin", "int-unit", "level_end");
  am->TrackAdmobAdRevenue(0.012345, "", "AdMob", "ca-unit", "Rewarded");
  am->TrackAdmobAdRevenue(0.012345, "EUR", "AdMob", "ca-unit", "Rewarded");
  auto e = Events();
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[1].params.dump(),
            R"({"source":"applovin_max_sdk","revenue":0.5,"currency":"USD","network":"AppLovin","unit":"int-unit","placement":"level_end"})");
  EXPECT_EQ(e[2].params["source"], "admob_sdk");
  EXPECT_EQ(e[2].params["currency"], "USD");
  EXPECT_EQ(e[3].params["currency"], "EUR");
  EXPECT_DOUBLE_EQ(e[3].params["revenue"].get<double>(), 0.012345);
}

}  // namespace
}  // namespace vx::test
