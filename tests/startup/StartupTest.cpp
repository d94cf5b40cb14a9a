// The program's start from scene 0 with the real scene list, manual clock and simulated services:
// what the log and the stored preferences say after each kind of start.
#include "core/GameManager.h"
#include "core/SceneMaster.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/storage/Prefs.h"
#include "services/FirebaseManager.h"
#include "services/TestHttpServer.h"
#include "startup/LoadingCanvas.h"
#include "startup/QuillbeamSDK.h"
#include "startup/StartupFixture.h"

#include <gtest/gtest.h>

namespace vx::test {
namespace {

using StartupTest = StartupFixture;

TEST_F(StartupTest, FirstStartWalksTheWholeSequenceIntoHome) {
  Start(R"({"levels":"no_region"})");
  ASSERT_TRUE(RunUntilHome(20));
  for (const char* line : {"[CONFIG] Waiting for init", "[CONFIG] Initialized", "Levels path: LevelList_no_region",
                           "Enter scene: Home"}) {
    EXPECT_TRUE(log_.Contains(line)) << line;
  }
  EXPECT_TRUE(GameManager::IsLoadingComplete());
  EXPECT_TRUE(QuillbeamSDK::HasInstance()) << "made with the first scene";
  EXPECT_FALSE(log_.Contains("Initialize called again")) << "remote configuration is started once";
  EXPECT_EQ(Prefs::GetString("LevelsPath"), "no_region");
  EXPECT_EQ(Prefs::GetInt("EntranceCount", -1), 0);  // app-open adverts off: the count starts over
  EXPECT_EQ(Prefs::GetInt("EntranceCountForCrossPromo"), 1);
  EXPECT_TRUE(std::filesystem::exists(folder_ / "data" / "flag.json"));
}

TEST_F(StartupTest, ThirdStartWithAppOpenThreeShowsTheAdvertFirst) {
  const std::string remote = R"({"app_open":3})";
  for (int start = 1; start <= 3; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    Start(remote);
    ASSERT_TRUE(RunUntilHome(30));
    EXPECT_EQ(Prefs::GetInt("EntranceCount"), start);
    EXPECT_EQ(log_.Contains("SceneMaster: Home"), start == 3);
  }
}

TEST_F(StartupTest, VariantIsFixedOnceAndDefaultForADeviceThatHasPlayed) {
  Prefs::SetInt("RandomSeed", 4242);
  Start(R"({"levels":"no_region"})");
  ASSERT_TRUE(RunUntilHome(20));
  EXPECT_EQ(Prefs::GetString("LevelsPath"), "default");
  Start(R"({"levels":"b"})");
  ASSERT_TRUE(RunUntilHome(20));
  EXPECT_EQ(Prefs::GetString("LevelsPath"), "default");
  EXPECT_TRUE(log_.Contains("Levels path: LevelList_default"));
}

TEST_F(StartupTest, ForcedUpdateStopsAtTheDialogWhoseButtonOpensTheStore) {
  std::vector<std::string> opened;
  Application::SetUrlHandler([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  Start(R"({"force_update":true,"version":"99.1"})");
  EXPECT_FALSE(RunUntilHome(30));
  auto* modal = GameObject::Find("UpdateModal");
  ASSERT_NE(modal, nullptr);
  Input::TapObject("LoadingCanvas/UpdateModal/Panel/UpdateButton");
  engine_->Step();
  engine_->Step();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].rfind("https://", 0), 0u);
  EXPECT_TRUE(engine_->quitRequested());
  // The variant was fixed before the check; the start was counted and never launched.
  EXPECT_TRUE(Prefs::HasKey("LevelsPath"));
  EXPECT_EQ(Prefs::GetInt("EntranceCount", -1), 1);
}

TEST_F(StartupTest, MalformedVersionWithForceUpdateDoesNotBlockTheStart) {
  Start(R"({"force_update":true,"version":"one.two"})");
  EXPECT_TRUE(RunUntilHome(20));
}

TEST_F(StartupTest, OfflineStartWaitsBehindTheDialogAndGoesOnOnceConnected) {
  TestHttpServer server;
  server.SetReply({503, ""});
  Application::SetInternetReachability(NetworkReachability::NotReachable);
  Start("{}", server.Url("/probe"));
  // Twenty seconds offline: checks every 5 s, the dialog up, no remote configuration wait.
  for (int i = 0; i < 20 * 60; ++i) StepWaitingForChecks();
  EXPECT_GE(server.Requests(), 4) << "a check at start and one every 5 s";
  EXPECT_FALSE(SceneMaster::CompareScene(GameScene::Home));
  EXPECT_FALSE(log_.Contains("[CONFIG] Waiting for init"));
  EXPECT_EQ(Prefs::GetInt("EntranceCount", -1), 1);
  EXPECT_FALSE(Prefs::HasKey("LevelsPath")) << "no variant is fixed before the configuration";
  auto* dialog = GameObject::Find("NoConnectionModal");
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->activeSelf());

  server.SetReply({200, ""});
  Application::SetInternetReachability(NetworkReachability::ViaLocalAreaNetwork);
  bool home = false;
  for (int i = 0; i < 40 * 60 && !home; ++i) {
    StepWaitingForChecks();
    home = SceneMaster::CompareScene(GameScene::Home);
  }
  EXPECT_TRUE(home);
  EXPECT_TRUE(log_.Contains("[CONFIG] Waiting for init"));
  EXPECT_TRUE(Prefs::HasKey("LevelsPath"));
  EXPECT_EQ(Prefs::GetInt("EntranceCount", -1), 0);
}

TEST_F(StartupTest, AStartThatConnectsAfterTheTimeoutReadsRegisteredAndFetchedValues) {
  TestHttpServer server;
  server.SetReply({503, ""});
  Application::SetInternetReachability(NetworkReachability::NotReachable);
  Start(R"({"coin_level_complete":25,"explore_unlock_level":"soon"})", server.Url("/probe"));
  for (int i = 0; i < 8 * 60; ++i) StepWaitingForChecks();
  ASSERT_TRUE(FirebaseManager::Instance()->Initialized()) << "the timeout has passed while offline";

  server.SetReply({200, ""});
  Application::SetInternetReachability(NetworkReachability::ViaLocalAreaNetwork);
  bool home = false;
  for (int i = 0; i < 30 * 60 && !home; ++i) {
    StepWaitingForChecks();
    home = SceneMaster::CompareScene(GameScene::Home);
  }
  ASSERT_TRUE(home);
  EXPECT_EQ(Prefs::GetString("LevelsPath"), "no_region");
  EXPECT_EQ(RemoteConfig::CoinLevelComplete(), 25) << "the late fetch is applied";
  EXPECT_EQ(RemoteConfig::ExploreUnlockLevel(), 50) << "a value that does not parse is not";
  EXPECT_EQ(RemoteConfig::FlagPackCoinMap().at("coin_us_pack"), 2000);
  EXPECT_EQ(RemoteConfig::IntGraceLevel(), 2);
}

TEST_F(StartupTest, AVariantWithoutALevelListIsLoggedAndNeverStored) {
  struct Case {
    const char* name;
    const char* remote;
    const char* stored;  // a value from an earlier start, or null
    const char* kept;    // what "LevelsPath" holds afterwards, or null for nothing
    const char* line;
  };
  const Case cases[] = {
      {"empty", R"({"levels":""})", nullptr, nullptr, R"(variant "" is empty)"},
      {"outside the store", R"({"levels":"x/../../LevelList"})", nullptr, nullptr, "not a name the resource store takes"},
      {"no such list", R"({"levels":"missing"})", nullptr, nullptr, "names no level list"},
      {"an empty variant stored earlier", R"({"levels":"no_region"})", "", "no_region",
       R"(stored level-list variant "" is empty)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::Open(folder_ / "prefs.json");
    Prefs::DeleteAll();
    if (c.stored) Prefs::SetString("LevelsPath", c.stored);
    Start(c.remote);
    ASSERT_TRUE(RunUntilHome(20));
    EXPECT_TRUE(log_.Contains(c.line));
    EXPECT_TRUE(log_.Contains("Levels path: LevelList_no_region")) << "the registered default is played";
    if (c.kept) {
      EXPECT_EQ(Prefs::GetString("LevelsPath"), c.kept);
    } else {
      EXPECT_FALSE(Prefs::HasKey("LevelsPath"));
    }
  }
}

TEST_F(StartupTest, AdMobNetworkTakesTheDirectPath) {
  Start(R"({"ad_network":"AdMob"})");
  ASSERT_TRUE(RunUntilHome(20));
  EXPECT_TRUE(log_.Contains("RemoteConfig.AdNetwork='admob'")) << "the value is lower-cased";
  EXPECT_TRUE(log_.Contains("useAdmob=True"));
  EXPECT_TRUE(Prefs::HasKey("LevelsPath"));
  EXPECT_EQ(Prefs::GetInt("EntranceCount", -1), 0);
}

}  // namespace
}  // namespace vx::test
