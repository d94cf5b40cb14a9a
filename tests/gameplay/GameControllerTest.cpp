// The level controller's rules: the scene after a win, the flag score, the one-time progression
// repair, the palette's decoys, and the delay before the level-complete screen.
#include "GameplayFixture.h"

#include "core/DataManager.h"
#include "map/MapController.h"
#include "platform/ui/Text.h"

namespace vx::test {
namespace {

class GameControllerTest : public GameplayFixture {
 protected:
  void Play(int level) {
    SetLevel(level);
    GameCanvas::notFirstTime() = true;
    EnterMain();
    ASSERT_NE(Controller(), nullptr);
    ASSERT_NE(Controller()->levelData, nullptr);
  }
  /// Wins the level in play by taps and collects the coins; returns when the next scene is in.
  void WinAndContinue() {
    PaintFlag();
    Advance(Verdict + 0.05);
    ASSERT_TRUE(Controller()->isWon());
    ASSERT_TRUE(Continue());
    RunUntilSceneLeaves();
  }
};

TEST_F(GameControllerTest, TheSceneAfterAWin) {
  Play(7);
  GameController* c = Controller();
  auto pack = [](int size, int skin) {
    auto p = std::make_shared<FlagPack>();
    p->levels.list.assign(static_cast<std::size_t>(size), "Level_1");
    p->skinReward = skin;
    return p;
  };
  GameManager::GameData().UnlockedSkins = {0, 4};
  struct Case {
    int counter;  // the level counter after the win
    bool noMap;
    std::shared_ptr<FlagPack> pack;
    int packLevel;  // after the win
    GameScene scene;
    std::vector<std::string> params;
    bool setMap, clearPack;
  };
  const Case cases[] = {
      {8, false, nullptr, 0, GameScene::Map, {}, true, false},
      {8, true, nullptr, 0, GameScene::Main, {}, false, false},
      {10, false, nullptr, 0, GameScene::SkinUnlock, {"2", "map"}, true, false},
      {10, true, nullptr, 0, GameScene::SkinUnlock, {"2"}, false, false},
      {200, false, nullptr, 0, GameScene::SkinUnlock, {"21", "map"}, true, false},
      {210, false, nullptr, 0, GameScene::Map, {}, true, false},
      {206, false, nullptr, 0, GameScene::ModeTransition, {}, false, false},
      {206, true, nullptr, 0, GameScene::ModeTransition, {}, false, false},
      {207, false, nullptr, 0, GameScene::Map, {}, true, false},
      // Packs: the last level ends the pack; other pack wins go on to the pack's map or level.
      {31, false, pack(10, 7), 11, GameScene::SkinUnlock, {"8", "home"}, false, true},
      {31, false, pack(10, -1), 11, GameScene::Home, {}, false, true},
      {31, false, pack(10, 4), 11, GameScene::Home, {}, false, true},  // skin already owned
      {31, false, pack(10, 7), 5, GameScene::Map, {}, true, false},
      // Milestones follow main-list wins only: a pack win meeting one goes on in its pack.
      {30, false, pack(10, 7), 5, GameScene::Map, {}, true, false},
      {30, true, pack(10, 7), 5, GameScene::Main, {}, false, false},
      {206, false, pack(10, 7), 5, GameScene::Map, {}, true, false},
      // No offer for a skin already owned: the walk goes on as after any other win.
      {40, false, nullptr, 0, GameScene::Map, {}, true, false},
      {40, true, nullptr, 0, GameScene::Main, {}, false, false},
  };
  auto level = std::make_shared<LevelData>(*c->levelData);
  c->levelData = level;
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.counter << (k.noMap ? " noMap" : "") << (k.pack ? " pack" : ""));
    GameController::currentLevel() = k.counter;
    level->noMapTransition = k.noMap;
    LevelService::Instance()->packLevel() = k.packLevel;
    const auto next = c->ChooseNextScene(k.pack);
    EXPECT_EQ(next.scene, k.scene);
    EXPECT_EQ(next.params, k.params);
    EXPECT_EQ(next.setMap, k.setMap);
    EXPECT_EQ(next.clearPack, k.clearPack);
  }
}

TEST_F(GameControllerTest, WinningLevelNineOffersTheSecondSkinThenTheMap) {
  Play(9);
  const int country = Controller()->currentCountry;
  const int next = Controller()->nextCountry;
  EXPECT_EQ(country, Controller()->levelData->Number());
  WinAndContinue();
  EXPECT_EQ(ActiveScene(), "SkinUnlock");
  EXPECT_EQ(SceneMaster::Params(), (std::vector<std::string>{"2", "map"}));
  EXPECT_EQ(MapController::CurrentCountry(), country);
  EXPECT_EQ(MapController::TargetCountry(), next);
  EXPECT_EQ(GameManager::GameData().CurrentLevel(), 10);
  EXPECT_TRUE(GameManager::GameData().Session->hints.empty());
  ExpectNoUnexpectedWarnings();
}

TEST_F(GameControllerTest, TheLastPackLevelEndsThePackWithItsSkin) {
  auto us = FlagPack::Load("FlagPacks/us");
  ASSERT_NE(us, nullptr);
  LevelService::Instance()->SetFlagPack(us);
  LevelService::Instance()->SetPackLevel(50);
  Play(12);
  EXPECT_TRUE(log_.Contains("Flag pack is not null"));
  EXPECT_EQ(Controller()->currentCountry, 50);
  EXPECT_EQ(Controller()->nextCountry, 51);
  WinAndContinue();
  EXPECT_EQ(ActiveScene(), "SkinUnlock");
  EXPECT_EQ(SceneMaster::Params(), (std::vector<std::string>{"22", "home"}));
  EXPECT_EQ(LevelService::Instance()->activeFlagPack(), nullptr);
  EXPECT_EQ(GameManager::GameData().FlagPackLevels["us"], 51);
  EXPECT_EQ(GameManager::GameData().CurrentLevel(), 12);  // the main level is untouched
  EXPECT_EQ(GameController::currentLevel(), 13);            // the controller's counter is not
}

TEST_F(GameControllerTest, Level205LeadsIntoTheSecondTourWithDecoysAndTenPoints) {
  RemoteConfig::Update([&](RemoteSnapshot& v) { v.Leaderboard = true; });
  Play(205);
  EXPECT_EQ(GameManager::GameData().CurrentFlagScore, 5);
  WinAndContinue();
  EXPECT_EQ(ActiveScene(), "ModeTransition");
  EXPECT_EQ(GameManager::GameData().Score, 5);

  EnterMain();
  GameController* c = Controller();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(log_.Contains("Above"));
  EXPECT_EQ(c->levelData->assetName, "Levels/" + LevelService::Instance()->GetLevelList()->list[0]);
  EXPECT_EQ(c->level(), 1);
  EXPECT_EQ(GameManager::GameData().CurrentFlagScore, 10);
  EXPECT_EQ(Palette()->colorButtons.size(), c->levelData->colors.size());  // decoys included
  EXPECT_TRUE(log_.Contains("Level start: Level_206 at Tour2"));
  EXPECT_EQ(c->gameCanvas->levelNumberLabel->text, "");  // quick start
  PaintFlag();
  Advance(Verdict + 0.05);
  EXPECT_EQ(GameManager::GameData().Score, 15);
}

TEST_F(GameControllerTest, AWinsRewardIsSavedWithItsLevelAndPaidOnce) {
  RemoteConfig::Update([&](RemoteSnapshot& v) {
    v.Leaderboard = true;
    v.CoinLevelComplete = 25;
  });
  GameData& data = GameManager::GameData();
  data.Coins = 40;
  data.Score = 100;
  data.CurrentFlagScore = 0;
  Play(66);
  const int coins = 25;
  PaintFlag();
  // The save of the last paint holds the advance and what the win is worth, so a stop in the
  // seconds before the level-complete screen loses neither.
  EXPECT_EQ(GameData::StoredCurrentLevel(), 67);
  const auto saved = nlohmann::json::parse(ReadFile(DataManager::FilePath()));
  ASSERT_TRUE(saved.contains("PendingReward")) << saved.dump();
  EXPECT_EQ(saved["PendingReward"]["coins"], coins);
  EXPECT_EQ(saved["PendingReward"]["score"], 5);
  EXPECT_EQ(saved["Coins"], 40);

  Advance(Verdict + 0.05);
  ASSERT_TRUE(Continue());
  RunUntilSceneLeaves();
  EXPECT_EQ(data.Coins, 40 + coins);
  EXPECT_EQ(data.Score, 105);
  EXPECT_FALSE(data.PendingReward);
  const auto paid = nlohmann::json::parse(ReadFile(DataManager::FilePath()));
  EXPECT_FALSE(paid.contains("PendingReward")) << paid.dump();
  EXPECT_EQ(paid["Coins"], 40 + coins);
  EXPECT_EQ(paid["Score"], 105);
}

TEST_F(GameControllerTest, FlagScoreByTourAndAfterLosses) {
  struct Case {
    int level;
    int stored;
    int expected;
  };
  for (const Case c : {Case{1, 0, 5}, Case{205, 0, 5}, Case{206, 0, 10}, Case{410, 0, 10}, Case{411, 0, 15},
                       Case{900, 0, 15}, Case{12, 3, 3}}) {
    SCOPED_TRACE(c.level);
    Prefs::SetInt("ProgressionFixed", 1);
    GameManager::GameData().CurrentFlagScore = c.stored;
    Play(c.level);
    EXPECT_EQ(GameManager::GameData().CurrentFlagScore, c.expected);
  }

  // Three losses in the first tour, then a win worth what is left.
  RemoteConfig::Update([&](RemoteSnapshot& v) { v.Leaderboard = true; });
  GameManager::GameData().CurrentFlagScore = 0;
  GameManager::GameData().Score = 0;
  Play(66);
  for (int expected : {4, 3, 2}) {
    PaintFlag(true);
    Advance(Verdict + GameController::ReplayDelay + 0.1);
    EXPECT_EQ(GameManager::GameData().CurrentFlagScore, expected);
  }
  PaintFlag();
  Advance(Verdict + 0.05);
  EXPECT_EQ(GameManager::GameData().Score, 2);
  EXPECT_EQ(GameManager::GameData().CurrentFlagScore, 0);
}

TEST_F(GameControllerTest, ProgressionIsRepairedOncePerInstall) {
  struct Case {
    int stored;
    bool fixedBefore;
    int expected;
    bool transition;
  };
  for (const Case c : {Case{300, false, 206, true}, Case{300, true, 300, false}, Case{206, false, 206, true},
                       Case{205, false, 205, false}}) {
    SCOPED_TRACE(::testing::Message() << c.stored << " " << c.fixedBefore);
    if (c.fixedBefore) {
      Prefs::SetInt("ProgressionFixed", 1);
    } else {
      Prefs::DeleteKey("ProgressionFixed");
    }
    SetLevel(c.stored);
    EnterMain();
    EXPECT_EQ(GameManager::GameData().CurrentLevel(), c.expected);
    EXPECT_EQ(Prefs::GetInt("ProgressionFixed"), 1);
    Frames(1);
    EXPECT_EQ(ActiveScene(), c.transition ? "ModeTransition" : "Main");
  }
}

TEST_F(GameControllerTest, TheRepairedProgressionStartsItsLevelOnce) {
  Prefs::DeleteKey("ProgressionFixed");
  SetLevel(300);
  EnterMain();
  Frames(1);
  ASSERT_EQ(ActiveScene(), "ModeTransition");
  EnterMain();
  Frames(1);
  ASSERT_EQ(ActiveScene(), "Main");
  EXPECT_EQ(log_.Count("Level start: Level_206 at"), 1);
}

TEST_F(GameControllerTest, APackLevelHasOneIdentityInItsAnalytics) {
  // Main level 30 beside pack level 2: start, loss and win all name the pack level.
  Prefs::SetInt("ProgressionFixed", 1);
  LevelService::Instance()->SetFlagPack(FlagPack::Load("FlagPacks/ca"));
  LevelService::Instance()->SetPackLevel(2);
  Play(30);
  PaintFlag(true);
  Advance(Verdict + GameController::ReplayDelay + 0.1);
  ASSERT_EQ(ActiveScene(), "Main");
  PaintFlag();
  Advance(Verdict + 0.05);
  ASSERT_TRUE(Controller()->isWon());
  EXPECT_EQ(log_.Count("Level start: Level_2 at General"), 2);
  EXPECT_EQ(log_.Count("Level fail: Level_2 at General"), 1);
  EXPECT_EQ(log_.Count("Level complete: Level_2 at General"), 1);
  EXPECT_EQ(log_.Count("Level_30 at"), 0);
}

TEST_F(GameControllerTest, DecoysOnlyInPacksAndFromTheSecondTour) {
  struct Case {
    int level;
    bool pack;
    bool decoys;
  };
  // 205 is the last level of the first tour and 410 the same flag in the second.
  for (const Case c : {Case{66, false, false}, Case{205, false, false}, Case{271, false, true}, Case{410, false, true},
                       Case{66, true, true}}) {
    SCOPED_TRACE(::testing::Message() << c.level << (c.pack ? " pack" : ""));
    Prefs::SetInt("ProgressionFixed", 1);
    if (c.pack) {
      LevelService::Instance()->SetFlagPack(FlagPack::Load("FlagPacks/ca"));
      LevelService::Instance()->SetPackLevel(2);
    } else {
      LevelService::Instance()->SetFlagPack(nullptr);
    }
    Play(c.level);
    const LevelData& level = *Controller()->levelData;
    const int used = *std::max_element(level.correctOrder.begin(), level.correctOrder.end()) + 1;
    EXPECT_EQ(Palette()->colorButtons.size(), static_cast<std::size_t>(c.decoys ? level.colors.size() : used));
  }
}

TEST_F(GameControllerTest, TheLevelCompleteScreenOpensAfterTheWinPause) {
  struct Case {
    bool leaderboard;
    double delay;
  };
  for (const Case c : {Case{false, GameController::WinDelay}, Case{true, GameController::WinDelayWithScore}}) {
    SCOPED_TRACE(c.leaderboard);
    RemoteConfig::Update([&](RemoteSnapshot& v) { v.Leaderboard = c.leaderboard; });
    GameManager::GameData().CurrentFlagScore = 0;
    Play(20);
    EXPECT_EQ(GameObject::Find("ScoreField") != nullptr, c.leaderboard);
    PaintFlag();
    Advance(Verdict + 0.02);
    ASSERT_TRUE(Controller()->isWon());
    GameObject* screen = Controller()->gameCanvas->gameObject()->FindChild("LevelCompleteScreen");
    ASSERT_NE(screen, nullptr);
    Advance(c.delay - 0.1);
    EXPECT_FALSE(screen->activeSelf());
    Advance(0.15);
    EXPECT_TRUE(screen->activeSelf());
    // Without the leaderboard the flag keeps its worth into the next level.
    EXPECT_EQ(GameManager::GameData().CurrentFlagScore, c.leaderboard ? 0 : 5);
  }
}

}  // namespace
}  // namespace vx::test
