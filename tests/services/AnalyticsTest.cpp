#include "platform/core/GameObject.h"
#include "services/AnalyticsEvents.h"
#include "services/AnalyticsManager.h"
#include "services/FirebaseManager.h"
#include "services/GAInitializer.h"
#include "services/ServicesFixture.h"

#include <gtest/gtest.h>

namespace vx::test {
namespace {

using Json = nlohmann::ordered_json;

class AnalyticsTest : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    GameObject::Create("GA")->AddComponent<GAInitializer>();
    Frames(1);  // its first frame starts the SDK
  }
  /// The events after the game-analytics start line.
  std::vector<EventLine> Sent() {
    auto all = Events();
    EXPECT_FALSE(all.empty());
    if (!all.empty()) {
      EXPECT_EQ(all.front().backend, "game_analytics");
      EXPECT_EQ(all.front().name, "initialize");
      all.erase(all.begin());
    }
    return all;
  }
};

void ExpectEvent(const EventLine& e, const char* backend, const std::string& name, const Json& params) {
  EXPECT_EQ(e.backend, backend);
  EXPECT_EQ(e.name, name);
  EXPECT_EQ(e.params.dump(), params.dump());  // in order
}

TEST_F(AnalyticsTest, LevelProgressionCatalogue) {
  auto* am = AnalyticsManager::Instance();
  am->LogLevelStarted("France", 7, "General");
  am->LogLevelCompleted("", "France", 7, "General");
  am->LogLevelCompleted("us_pack_progress", "Texas", 3, "General");
  am->LogLevelFailed("Peru", 210, "Tour2");
  am->LogPackLevelCompleted("ca_pack_progress", 4);
  const auto e = Sent();
  ASSERT_EQ(e.size(), 7u);
  ExpectEvent(e[0], "game_analytics", "progression", {{"status", "Start"}, {"progression", "Level_7"}});
  ExpectEvent(e[1], "game_analytics", "progression", {{"status", "Complete"}, {"progression", "Level_7"}});
  ExpectEvent(e[2], "analytics", "LevelProgress", {{"levelCompleted", "LEVEL_7"}});
  ExpectEvent(e[3], "game_analytics", "progression", {{"status", "Complete"}, {"progression", "Level_3"}});
  ExpectEvent(e[4], "analytics", "us_pack_progress", {{"levelCompleted", "LEVEL_3"}});
  ExpectEvent(e[5], "game_analytics", "progression", {{"status", "Fail"}, {"progression", "Level_210"}});
  ExpectEvent(e[6], "analytics", "ca_pack_progress", {{"levelCompleted", "LEVEL_4"}});
  EXPECT_TRUE(log_.Contains("Level start: Level_7 at General"));
  EXPECT_TRUE(log_.Contains("Level complete: Level_7 at General"));
  EXPECT_TRUE(log_.Contains("Level fail: Level_210 at Tour2"));
}

TEST_F(AnalyticsTest, AdEventsGoToAnalyticsOnlyAndCustomEventsToBoth) {
  auto* am = AnalyticsManager::Instance();
  am->LogAdEvent(AnalyticsEvents::IntWatched);
  am->LogAdEvent(AnalyticsEvents::RwWatchedSkinNumber(4));
  am->LogCustomEvent(AnalyticsEvents::RwWatchedPack("us"));
  am->LogCustomEvent(AnalyticsEvents::ExploreUnlocked);
  FirebaseManager::Instance()->LogEvent(AnalyticsEvents::PackOpened("ca"));
  const auto e = Sent();
  ASSERT_EQ(e.size(), 7u);
  ExpectEvent(e[0], "analytics", "Int_watched", Json::object());
  ExpectEvent(e[1], "analytics", "Rw_watched_skin_4", Json::object());
  ExpectEvent(e[2], "game_analytics", "design", {{"event_id", "Rw_watched_us_pack"}});
  ExpectEvent(e[3], "analytics", "Rw_watched_us_pack", Json::object());
  ExpectEvent(e[4], "game_analytics", "design", {{"event_id", "explore_unlocked"}});
  ExpectEvent(e[5], "analytics", "explore_unlocked", Json::object());
  ExpectEvent(e[6], "analytics", "ca_pack_opened", Json::object());
  EXPECT_TRUE(log_.Contains("[ANALYTICS] New ad event: Int_watched"));
}

TEST_F(AnalyticsTest, AdImpressionCarriesSixParametersInOrder) {
  AnalyticsManager::LogAdImpression("AdMob", "AdMob", "unit-1", "Rewarded", 0.012345, "EUR");
  AnalyticsManager::LogGameAnalyticsAdEvent(GameAnalyticsAdAction::Show, GameAnalyticsAdType::Interstitial,
                                            "applovin", "level_end");
  const auto e = Sent();
  ASSERT_EQ(e.size(), 2u);
  ExpectEvent(e[0], "analytics", "ad_impression",
              {{"ad_platform", "AdMob"}, {"ad_source", "AdMob"}, {"ad_unit_name", "unit-1"},
               {"ad_format", "Rewarded"}, {"value", 0.012345}, {"currency", "EUR"}});
  ExpectEvent(e[1], "game_analytics", "ad",
              {{"action", "Show"}, {"type", "Interstitial"}, {"network", "applovin"}, {"placement", "level_end"}});
}

TEST_F(AnalyticsTest, GameAnalyticsDropsEventsBeforeItStarts) {
  SdkSetup::Install();  // fresh SDKs, not started
  std::filesystem::remove(EventLog::Path());
  AnalyticsManager::Instance()->LogLevelStarted("France", 1, "General");
  EXPECT_TRUE(Events().empty());
  EXPECT_TRUE(log_.Contains("[GameAnalytics] not initialised; progression event dropped"));
}

}  // namespace
}  // namespace vx::test
