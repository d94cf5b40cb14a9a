#include "platform/core/GameObject.h"
#include "platform/storage/JsonGuard.h"
#include "platform/time/Time.h"
#include "services/CrossPromotionInfo.h"
#include "services/FirebaseManager.h"
#include "services/RemoteConfig.h"
#include "services/ServicesFixture.h"
#include "services/TestHttpServer.h"

#include <gtest/gtest.h>

namespace vx::test {
namespace {

class RemoteConfigTest : public ServicesFixture {
 protected:
  /// Installs the services with these remote values and runs remote configuration to its end.
  FirebaseManager* StartWith(const std::string& remoteJson, double seconds = 1.0) {
    if (FirebaseManager::HasInstance()) {
      // A fresh manager for each start, as each process has one.
      GameObject::Destroy(FirebaseManager::Instance()->gameObject());
      Frames(1);
    }
    InstallSdks({WriteRemote(remoteJson), ""});
    auto* fm = FirebaseManager::Instance();
    fm->Initialize();
    Advance(seconds);
    return fm;
  }
};

TEST_F(RemoteConfigTest, AReadOutSwapsInANewSnapshotWholeAndLeavesTheHeldOneAsItWas) {
  auto* fm = StartWith(R"({"leaderboard": true, "int_grace_level": 7, "levels": "default"})");
  ASSERT_TRUE(fm->Initialized());
  const auto before = RemoteConfig::Snapshot();
  EXPECT_FALSE(before->IsReady) << "a fresh context starts from the empty values";
  RemoteConfig::ReadOut();
  const auto after = RemoteConfig::Snapshot();
  EXPECT_NE(after, before);
  EXPECT_TRUE(after->Leaderboard && after->IsReady);
  EXPECT_EQ(after->IntGraceLevel, 7);
  EXPECT_EQ(after->LevelsPath, "default");
  // Whoever held the earlier snapshot sees none of the new values, not some of them.
  EXPECT_FALSE(before->Leaderboard || before->IsReady);
  EXPECT_EQ(before->IntGraceLevel, 0);
  EXPECT_EQ(before->LevelsPath, "");

  // A late answer is applied the same way: the snapshot read out a moment ago stays whole.
  RemoteConfig::Update([](RemoteSnapshot& v) { v.LevelsPath = "no_region"; });
  EXPECT_EQ(after->LevelsPath, "default");
  EXPECT_EQ(RemoteConfig::LevelsPath(), "no_region");
  EXPECT_EQ(RemoteConfig::IntGraceLevel(), 7);
}

TEST_F(RemoteConfigTest, NoRemoteValuesReadAsTheRegisteredDefaults) {
  auto* fm = StartWith("{}");
  ASSERT_TRUE(fm->Initialized());
  EXPECT_TRUE(fm->IsStorageInitialized());
  RemoteConfig::ReadOut();
  EXPECT_EQ(RemoteConfig::Version(), Application::version());
  EXPECT_EQ(RemoteConfig::IntGraceLevel(), 2);
  EXPECT_EQ(RemoteConfig::IntFailInterval(), 0);
  EXPECT_EQ(RemoteConfig::ExploreUnlockLevel(), 50);
  EXPECT_EQ(RemoteConfig::CoinLevelComplete(), 10);
  EXPECT_EQ(RemoteConfig::FlagPackMode(), "iap");
  EXPECT_EQ(RemoteConfig::LevelsPath(), "no_region");
  EXPECT_EQ(RemoteConfig::AppOpen(), 0);
  EXPECT_EQ(RemoteConfig::OdeeoConfig(), 0);
  EXPECT_EQ(RemoteConfig::AdNetwork(), "applovin");
  for (bool b : {RemoteConfig::ForceUpdate(), RemoteConfig::Leaderboard(), RemoteConfig::LeaderboardAnimation(),
                 RemoteConfig::DailyHint(), RemoteConfig::IsOdeeoActive()}) {
    EXPECT_FALSE(b);
  }
  EXPECT_TRUE(RemoteConfig::IsOdeeoReadyToUse());
  EXPECT_TRUE(RemoteConfig::IsReady());
  const std::map<std::string, int> packs = {{"coin_us_pack", 2000}, {"coin_ca_pack", 2500}, {"coin_de_pack", 3000},
                                            {"coin_fr_pack", 3500}, {"coin_it_pack", 4000}, {"coin_ch_pack", 4500},
                                            {"coin_ar_pack", 5000}, {"coin_br_pack", 5500}, {"coin_my_pack", 6000}};
  EXPECT_EQ(RemoteConfig::FlagPackCoinMap(), packs);
  EXPECT_EQ(RemoteConfig::CrossPromotion().at("CrossPromotion"), "");
  EXPECT_TRUE(log_.Unexpected({}).empty());
}

TEST_F(RemoteConfigTest, ReadOutLogsItsFixedLinesInOrder) {
  StartWith(R"({"leaderboard": true, "int_grace_level": 3})");
  log_.Clear();
  RemoteConfig::ReadOut();
  std::vector<std::string> config;
  int raw = 0;
  for (const auto& l : log_.Lines()) {
    if (l.text.rfind("[CONFIG]", 0) == 0) config.push_back(l.text);
    if (l.text.rfind("Raw country_pack JSON: {", 0) == 0) ++raw;
  }
  const std::string v = "[CONFIG] Version: " + Application::version();
  EXPECT_EQ(config, (std::vector<std::string>{v, v, "[CONFIG] Force Update: False", "[CONFIG] Leaderboard: True",
                                              "[CONFIG] Daily hint: False", "[CONFIG] Int grace: 3"}));
  EXPECT_EQ(raw, 9);
}

TEST_F(RemoteConfigTest, RemoteValuesFromTheFileReachTheFields) {
  StartWith(R"({"version": "2.1", "force_update": "true", "leaderboard": true, "daily_hint": 1,
                "int_grace_level": 4, "levels": "default", "flagpack_mode": "free", "app_open": "3",
                "ad_network": "AdMob", "odeeo_config": 7, "is_odeeo_active": "yes",
                "country_pack": {"coin_us_pack": 100, "coin_my_pack": 900}})");
  RemoteConfig::ReadOut();
  EXPECT_EQ(RemoteConfig::Version(), "2.1");
  EXPECT_TRUE(RemoteConfig::ForceUpdate());
  EXPECT_TRUE(RemoteConfig::Leaderboard());
  EXPECT_TRUE(RemoteConfig::DailyHint());
  EXPECT_TRUE(RemoteConfig::IsOdeeoActive());
  EXPECT_EQ(RemoteConfig::IntGraceLevel(), 4);
  EXPECT_EQ(RemoteConfig::LevelsPath(), "default");
  EXPECT_EQ(RemoteConfig::FlagPackMode(), "free");
  EXPECT_EQ(RemoteConfig::AppOpen(), 3);
  EXPECT_EQ(RemoteConfig::AdNetwork(), "admob");
  EXPECT_EQ(RemoteConfig::OdeeoConfig(), 7);
  EXPECT_EQ(RemoteConfig::FlagPackCoinMap().at("coin_us_pack"), 100);
  EXPECT_EQ(RemoteConfig::FlagPackCoinMap().at("coin_my_pack"), 900);
  EXPECT_EQ(RemoteConfig::FlagPackCoinMap().at("coin_ca_pack"), 0);  // the remote JSON replaces the default whole
}

TEST_F(RemoteConfigTest, WrongTypesAreLoggedAndReadAsDefaults) {
  StartWith(R"({"leaderboard": "maybe", "int_grace_level": "lots", "explore_unlock_level": true,
                "coin_level_complete": 1e300, "odeeo_config": "x", "app_open": [1], "flagpack_mode": 7,
                "version": {"major": 2}, "force_update": true})");
  RemoteConfig::ReadOut();
  EXPECT_FALSE(RemoteConfig::Leaderboard());
  EXPECT_EQ(RemoteConfig::IntGraceLevel(), 2);
  EXPECT_EQ(RemoteConfig::ExploreUnlockLevel(), 50);
  EXPECT_EQ(RemoteConfig::CoinLevelComplete(), 10);
  EXPECT_EQ(RemoteConfig::OdeeoConfig(), 0);
  EXPECT_EQ(RemoteConfig::AppOpen(), 0);
  EXPECT_EQ(RemoteConfig::FlagPackMode(), "7");
  for (const char* key : {"'leaderboard'", "'int_grace_level'", "'explore_unlock_level'", "'coin_level_complete'",
                          "'odeeo_config'", "'app_open'"}) {
    EXPECT_EQ(log_.Count(key), 1) << key;
  }
  // A version that is not a version never forces an update.
  EXPECT_TRUE(RemoteConfig::ForceUpdate());
  EXPECT_FALSE(RemoteConfig::IsUpdateRequired("0.1.0"));
  EXPECT_TRUE(log_.Contains("no forced update"));
}

TEST_F(RemoteConfigTest, MalformedRemoteFileFallsBackToDefaultsAfterTheTimeout) {
  auto* fm = StartWith(R"({"leaderboard": true,)", 4.9);
  EXPECT_FALSE(fm->Initialized());
  EXPECT_TRUE(log_.Contains("[RemoteConfigService] fetch failed"));
  Advance(0.2);
  ASSERT_TRUE(fm->Initialized());
  RemoteConfig::ReadOut();
  EXPECT_FALSE(RemoteConfig::Leaderboard());
  EXPECT_EQ(RemoteConfig::IntGraceLevel(), 2);
}

TEST_F(RemoteConfigTest, IntegerRuleRoundsHalvesToEven) {
  const std::pair<const char*, int> cases[] = {{"2.5", 2}, {"3.5", 4}, {"3.4", 3}, {"-2.5", -2}, {"7", 7},
                                               {" 12 ", 12}, {"1e3", 1000}, {"nan", 2}, {"", 2}};
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(RemoteConfig::ToInt(ConfigValue("int_grace_level", text, ConfigSource::Remote, "2")), expected) << text;
  }
}

TEST_F(RemoteConfigTest, ValueReadings) {
  struct Case {
    const char* text;
    ConfigSource source;
    bool b;
    double d;
    std::int64_t l;
  };
  const Case cases[] = {
      {"true", ConfigSource::Remote, true, 0, 0},      {"ON", ConfigSource::Remote, true, 0, 0},
      {"0", ConfigSource::Remote, false, 0, 0},        {"42", ConfigSource::Remote, false, 42, 42},
      {"3.9", ConfigSource::Remote, false, 3.9, 3},    {"-3.9", ConfigSource::Remote, false, -3.9, -3},
      {"9000000000", ConfigSource::Remote, false, 9e9, 9000000000},
      {"", ConfigSource::Static, false, 0, 0},
  };
  for (const auto& c : cases) {
    const ConfigValue v("k", c.text, c.source);
    EXPECT_EQ(v.BooleanValue(), c.b) << c.text;
    EXPECT_DOUBLE_EQ(v.DoubleValue(), c.d) << c.text;
    EXPECT_EQ(v.LongValue(), c.l) << c.text;
  }
}

TEST_F(RemoteConfigTest, AdNetworkIsLowerCasedOrApplovin) {
  EXPECT_EQ(RemoteConfig::NormalizeAdNetwork("AdMob"), "admob");
  EXPECT_EQ(RemoteConfig::NormalizeAdNetwork("APPLOVIN"), "applovin");
  EXPECT_EQ(RemoteConfig::NormalizeAdNetwork(""), "applovin");
}

TEST_F(RemoteConfigTest, CountryPackLookups) {
  struct Case {
    const char* name;
    const char* json;  // the "country_pack" remote value
    const char* key;
    int expected;
    const char* line;  // expected log line, or empty
  };
  const Case cases[] = {
      {"missing member", R"("{\"coin_us_pack\":2000,\"coin_ca_pack\":2500}")", "coin_br_pack", 0, ""},
      {"present member", R"("{\"coin_us_pack\":2000,\"coin_ca_pack\":2500}")", "coin_ca_pack", 2500, ""},
      {"not a field", R"("{\"coin_us_pack\":1}")", "coin_xx_pack", 0, "Key 'coin_xx_pack' not found in CountryPack."},
      {"malformed", R"("{\"coin_us_pack\":")", "coin_us_pack", 0, "Error parsing country_pack: "},
      {"wrong-typed member", R"({"coin_us_pack": "cheap", "coin_de_pack": 3000})", "coin_us_pack", 0,
       "Error parsing country_pack: 'coin_us_pack'"},
      {"others of a wrong-typed one", R"({"coin_us_pack": "cheap", "coin_de_pack": 3000.0})", "coin_de_pack", 3000, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* fm = StartWith(std::string(R"({"country_pack": )") + c.json + "}");
    log_.Clear();
    EXPECT_EQ(fm->GetCountryPackValue(c.key), c.expected);
    EXPECT_TRUE(log_.Contains("Raw country_pack JSON: "));
    if (*c.line) {
      EXPECT_TRUE(log_.Contains(c.line));
    } else {
      EXPECT_TRUE(log_.Unexpected({}).empty());
    }
  }
}

TEST_F(RemoteConfigTest, MalformedCountryPackReadsZeroWithOneErrorPerKey) {
  StartWith(R"({"country_pack": "not json"})");
  RemoteConfig::ReadOut();
  for (const auto& [key, amount] : RemoteConfig::FlagPackCoinMap()) EXPECT_EQ(amount, 0) << key;
  EXPECT_EQ(RemoteConfig::FlagPackCoinMap().size(), 9u);
  EXPECT_EQ(log_.Count("Error parsing country_pack: "), 9);
  EXPECT_TRUE(RemoteConfig::IsReady());
}

TEST_F(RemoteConfigTest, FirstPackAmountsOfAProcessStay) {
  StartWith(R"({"country_pack": {"coin_us_pack": 10}})");
  RemoteConfig::ReadOut();
  remote().options().file = WriteRemote(R"({"country_pack": {"coin_us_pack": 99}, "cross_promotion": "b"})");
  Advance(1.1);  // past the minimum interval
  bool fetched = false;
  remote().FetchAndActivate([&](const SdkTask<bool>&) { fetched = true; });
  Advance(0.5);
  ASSERT_TRUE(fetched);
  ASSERT_EQ(FirebaseManager::Instance()->GetCountryPackValue("coin_us_pack"), 99);
  RemoteConfig::ReadOut();
  EXPECT_EQ(RemoteConfig::FlagPackCoinMap().at("coin_us_pack"), 10);
  EXPECT_EQ(RemoteConfig::CrossPromotion().at("CrossPromotion"), "");
}

TEST_F(RemoteConfigTest, FetchesWithinTheMinimumIntervalAnswerFromTheCache) {
  auto* fm = StartWith(R"({"leaderboard": true})");
  ASSERT_TRUE(fm->Initialized());
  EXPECT_EQ(remote().settings().fetchTimeoutInMilliseconds, 10000);
  EXPECT_EQ(remote().settings().minimumFetchIntervalInMilliseconds, 1000);
  EXPECT_EQ(remote().sourceFetches(), 1);
  int answers = 0;
  auto count = [&](const SdkTask<bool>& t) { answers += !t.faulted; };
  remote().Fetch(count);  // well within 1 s of the first fetch's end
  Advance(0.2);
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(remote().sourceFetches(), 1);
  Advance(1.0);
  remote().Fetch(count);
  Advance(0.5);
  EXPECT_EQ(answers, 2);
  EXPECT_EQ(remote().sourceFetches(), 2);
}

TEST_F(RemoteConfigTest, SlowFetchIsCutOffByTheFiveSecondTimeout) {
  InstallSdks({WriteRemote(R"({"leaderboard": true})"), ""});
  remote().options().fetchLatency = 8.0;
  auto* fm = FirebaseManager::Instance();
  fm->Initialize();
  Advance(4.9);
  EXPECT_FALSE(fm->Initialized());
  Advance(0.2);
  ASSERT_TRUE(fm->Initialized());
  RemoteConfig::ReadOut();
  EXPECT_FALSE(RemoteConfig::Leaderboard());
  // The late fetch still activates its values in the service; the read-out keeps what it saw.
  Advance(3.5);
  EXPECT_TRUE(fm->GetConfig("leaderboard").BooleanValue());
  EXPECT_FALSE(RemoteConfig::Leaderboard());
}

TEST_F(RemoteConfigTest, WithoutReachabilityOnlyTheTimeoutInitializes) {
  RemoteConfig::Update([](RemoteSnapshot& v) { v.Leaderboard = v.ForceUpdate = v.DailyHint = true; });
  Application::SetInternetReachability(NetworkReachability::NotReachable);
  auto* fm = StartWith(R"({"leaderboard": true})");
  EXPECT_FALSE(fm->Initialized());
  EXPECT_EQ(RemoteConfig::Version(), Application::version());
  EXPECT_FALSE(RemoteConfig::Leaderboard());
  EXPECT_FALSE(RemoteConfig::ForceUpdate());
  EXPECT_FALSE(RemoteConfig::DailyHint());
  EXPECT_EQ(remote().sourceFetches(), 0);
  Advance(4.2);
  EXPECT_TRUE(fm->Initialized());
}

TEST_F(RemoteConfigTest, ADependencyCheckThatNeverAnswersEndsInTheTimeoutWithTheDefaults) {
  InstallSdks({WriteRemote(R"({"leaderboard": true})"), ""});
  remote().options().dependencyCheckAnswers = false;
  auto* fm = FirebaseManager::Instance();
  fm->Initialize();
  Advance(5.1);
  ASSERT_TRUE(fm->Initialized());
  EXPECT_FALSE(fm->DefaultsRegistered());
  // Nothing was registered with the service, yet every value reads as its registered default.
  RemoteConfig::ReadOut();
  EXPECT_EQ(RemoteConfig::LevelsPath(), "no_region");
  EXPECT_EQ(RemoteConfig::ExploreUnlockLevel(), 50);
  EXPECT_EQ(RemoteConfig::CoinLevelComplete(), 10);
  EXPECT_EQ(RemoteConfig::IntGraceLevel(), 2);
  EXPECT_EQ(RemoteConfig::FlagPackMode(), "iap");
  EXPECT_EQ(RemoteConfig::FlagPackCoinMap().at("coin_us_pack"), 2000);
  EXPECT_EQ(RemoteConfig::FlagPackCoinMap().at("coin_my_pack"), 6000);
  EXPECT_FALSE(log_.Contains("Error parsing country_pack"));
}

TEST_F(RemoteConfigTest, ACoinRewardBelowZeroIsTakenAsTheDefault) {
  for (const char* value : {"-1", "-2147483648"}) {
    SCOPED_TRACE(value);
    log_.Clear();
    auto* fm = StartWith(std::string(R"({"coin_level_complete":)") + value + "}", 2.0);
    ASSERT_TRUE(fm->Initialized());
    RemoteConfig::ReadOut();
    EXPECT_EQ(RemoteConfig::CoinLevelComplete(), 10);
    EXPECT_TRUE(log_.Contains("[CONFIG] coin_level_complete of -")) << "one line says so";
  }
}

TEST_F(RemoteConfigTest, AStartThatConnectsLateWaitsForItsOwnRoundAndReadsWhatParses) {
  Application::SetInternetReachability(NetworkReachability::NotReachable);
  auto* fm = StartWith(R"({"explore_unlock_level":"soon","coin_level_complete":25})", 6.0);
  ASSERT_TRUE(fm->Initialized()) << "by the timeout";
  EXPECT_FALSE(fm->ConfigPending());

  Application::SetInternetReachability(NetworkReachability::ViaLocalAreaNetwork);
  fm->InitializeConfig();
  EXPECT_TRUE(fm->ConfigPending()) << "the values of this round are still to come";
  Advance(1.0);
  EXPECT_FALSE(fm->ConfigPending());
  RemoteConfig::ReadOut();
  EXPECT_EQ(RemoteConfig::CoinLevelComplete(), 25);
  EXPECT_EQ(RemoteConfig::ExploreUnlockLevel(), 50) << "a value that does not parse reads as its default";
  EXPECT_EQ(RemoteConfig::LevelsPath(), "no_region");
  EXPECT_EQ(RemoteConfig::FlagPackCoinMap().at("coin_de_pack"), 3000);

  // A round whose fetch never ends is bounded by its own timeout.
  remote().options().fetchLatency = 60;
  Advance(2.0);  // past the minimum fetch interval, so the fetch goes to the source
  fm->InitializeConfig();
  Advance(4.9);
  EXPECT_TRUE(fm->ConfigPending());
  Advance(0.2);
  EXPECT_FALSE(fm->ConfigPending());
}

TEST_F(RemoteConfigTest, DependencyProblemIsLoggedAndConfigurationGoesOn) {
  InstallSdks({WriteRemote(R"({"leaderboard": true})"), ""});
  remote().options().dependencyStatus = DependencyStatus::UnavailableOther;
  auto* fm = FirebaseManager::Instance();
  fm->Initialize();
  Advance(1.0);
  EXPECT_TRUE(log_.Contains("Could not resolve all Firebase dependencies: UnavailableOther"));
  EXPECT_FALSE(fm->IsStorageInitialized());
  EXPECT_TRUE(fm->Initialized());
  EXPECT_TRUE(fm->GetConfig("leaderboard").BooleanValue());
}

TEST_F(RemoteConfigTest, FetchOverHttp) {
  TestHttpServer server;
  server.SetReply({200, R"({"leaderboard": true, "int_grace_level": 5})"});
  InstallSdks({"", server.Url("/remote")});
  auto* fm = FirebaseManager::Instance();
  fm->Initialize();
  // Frames of 10 ms, so that the answer (milliseconds away) comes long before the timeout would.
  const auto wall = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!fm->Initialized() && std::chrono::steady_clock::now() < wall) {
    engine_->Step(0.01);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(fm->Initialized());
  EXPECT_LT(Time::unscaledTime(), FirebaseManager::TimeoutSeconds);
  RemoteConfig::ReadOut();
  EXPECT_TRUE(RemoteConfig::Leaderboard());
  EXPECT_EQ(RemoteConfig::IntGraceLevel(), 5);
  EXPECT_EQ(server.Methods(), std::vector<std::string>{"GET"});
}

TEST_F(RemoteConfigTest, StalledServerLeavesTheDefaultsAfterTheTimeout) {
  TestHttpServer server;
  server.SetReply({.stall = true});
  InstallSdks({"", server.Url("/remote")});
  auto* fm = FirebaseManager::Instance();
  fm->Initialize();
  ASSERT_TRUE(PumpUntil([&] { return engine_->Step(0.05), server.Requests() == 1; }));
  Advance(5.0);
  ASSERT_TRUE(fm->Initialized());
  EXPECT_EQ(HttpClient::Instance().InFlight(), 1u);  // the fetch itself is still waiting
  RemoteConfig::ReadOut();
  EXPECT_FALSE(RemoteConfig::Leaderboard());
  EXPECT_EQ(RemoteConfig::IntGraceLevel(), 2);
}

TEST_F(RemoteConfigTest, ShippedRemoteValuesMatchTheRegisteredDefaults) {
  std::string error;
  auto text = ReadFile(std::filesystem::path(VEXALOO_CONFIG_DIR) / "remote.json");
  auto shipped = ParseBounded(text, 1 << 20, 32, &error);
  ASSERT_TRUE(shipped && shipped->is_object()) << error;
  const auto defaults = FirebaseManager::DefaultValues();
  ASSERT_EQ(defaults.size(), 21u);
  for (const auto& [key, value] : defaults.items()) {
    ASSERT_TRUE(shipped->contains(key)) << key;
    if (key == "version") continue;  // the server's version of the app, whatever this build is
    EXPECT_EQ(LocalRemoteConfig::ValueText((*shipped)[key]), LocalRemoteConfig::ValueText(value)) << key;
  }
  EXPECT_EQ((*shipped)["ad_network"], "applovin");
  EXPECT_EQ((*shipped)["odeeo_config"], 0);
}

TEST_F(RemoteConfigTest, ForcedUpdateComparesVersionsNumerically) {
  struct Case {
    const char* remote;
    bool force;
    const char* app;
    bool required;
  };
  const Case cases[] = {{"1.10", true, "1.9", true},  {"1.9", true, "1.9", false},   {"1.9.0", true, "1.9", false},
                        {"1.9.1", true, "1.9", true}, {"2.0", false, "1.0", false},  {"1.8", true, "1.9", false},
                        {"1.x", true, "1.0", false},  {"", true, "1.0", false},      {"1..2", true, "1.0", false}};
  for (const auto& c : cases) {
    RemoteConfig::Update([&](RemoteSnapshot& v) { v.Version = c.remote; });
    RemoteConfig::Update([&](RemoteSnapshot& v) { v.ForceUpdate = c.force; });
    EXPECT_EQ(RemoteConfig::IsUpdateRequired(c.app), c.required) << c.remote << " vs " << c.app;
  }
}

TEST_F(RemoteConfigTest, CrossPromotionChoice) {
  const std::string one = R"({"active": true, "interval": 3, "games": [{"bundle": "com.x", "name": "Tiles",
      "creatives": [{"file": "https://cdn.example/v.mp4?alt=media&token=abc", "url": "https://go.example/t"}]}]})";
  struct Case {
    const char* name;
    std::string json;
    bool chosen;
    bool active;
    int interval;
    const char* game;
    bool warns;
  };
  const Case cases[] = {
      {"one game, one creative", one, true, true, 3, "Tiles", false},
      {"inactive", R"({"active": false, "interval": 2, "games": []})", false, false, 2, "", false},
      {"no games", R"({"active": true, "interval": 1, "games": []})", false, true, 1, "", false},
      {"no creatives", R"({"active": true, "games": [{"name": "Tiles", "creatives": []}]})", false, true, 0, "Tiles", false},
      {"empty", "", false, false, 0, "", false},
      {"not JSON", "{\"active\": tru", false, false, 0, "", true},
      {"not an object", "[1, 2]", false, false, 0, "", true},
      {"wrong-typed member", R"({"active": "yes", "interval": 4})", false, false, 4, "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    context().SwapRemote(std::make_shared<RemoteSnapshot>());
    log_.Clear();
    RemoteConfig::Update([&](RemoteSnapshot& v) { v.CrossPromotion["CrossPromotion"] = c.json; });
    EXPECT_EQ(RemoteConfig::ChooseCrossPromotion(), c.chosen);
    EXPECT_EQ(RemoteConfig::IsCrossPromoActive(), c.active);
    EXPECT_EQ(RemoteConfig::CrossPromoSessionInterval(), c.interval);
    EXPECT_EQ(RemoteConfig::CrossPromotionGameName(), c.game);
    EXPECT_EQ(!log_.Unexpected({}).empty(), c.warns);
  }
  context().SwapRemote(std::make_shared<RemoteSnapshot>());
  RemoteConfig::Update([&](RemoteSnapshot& v) { v.CrossPromotion["CrossPromotion"] = one; });
  ASSERT_TRUE(RemoteConfig::ChooseCrossPromotion());
  EXPECT_EQ(RemoteConfig::CrossPromotionFile(), "https://cdn.example/v.mp4?alt=media&token=abc");
  EXPECT_EQ(RemoteConfig::CrossPromotionAdjustUrl(), "https://go.example/t");
  EXPECT_TRUE(log_.Contains("CrossPromo: Tiles"));
}

}  // namespace
}  // namespace vx::test
