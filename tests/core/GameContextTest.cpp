#include "core/GameContext.h"
#include "core/GameManager.h"
#include "core/SceneMaster.h"
#include "core/Singleton.h"
#include "levels/FlagPack.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

class CountingService : public Singleton<CountingService> {};

class GameContextTest : public test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    std::map<int, SceneInfo> list;
    for (GameScene s : {GameScene::Loading, GameScene::Home, GameScene::Main}) {
      list[static_cast<int>(s)] = {std::string(GameSceneName(s)), [](Scene&) {}};
    }
    engine().SetSceneList(list);
    engine().LoadScene(0);
    engine().ProcessSceneRequests();
  }
};

TEST_F(GameContextTest, PlayRequestSetsWhatThePlayStateSaysAndNothingElse) {
  const auto pack = std::make_shared<FlagPack>();
  const auto other = std::make_shared<FlagPack>();
  const std::vector<Color> paint = {{1, 0, 0, 1}};
  struct Case {
    const char* name;
    LevelRequest request;
    std::shared_ptr<FlagPack> pack;  // after the request
    int packLevel;
    bool quickStart;
    bool paintKept;
    bool sessionCleared;  // else the one from before stays
    bool entered;
  };
  const Case cases[] = {
      {"back to painting", {}, pack, 4, true, true, false, true},
      {"from the levels page", {.intro = true}, pack, 4, false, true, false, true},
      {"back to the main levels", {.levels = LevelRequest::Levels::Main, .afresh = true, .enter = false}, nullptr, 4,
       true, false, true, false},
      {"a pack from explore",
       {.levels = LevelRequest::Levels::Pack, .pack = other, .packLevel = 7, .afresh = true, .intro = true}, other, 7,
       false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    context().play = PlayState{.currentLevel = 30, .pack = pack, .packLevel = 4, .quickStart = true,
                               .keptPaint = paint, .keptPaintLevel = "Level_250"};
    GameData& data = context().Data();
    data.SetCurrentLevel(12);
    data.CreateNewSession(99);
    data.Session->hints = {2};
    log_.Clear();

    context().PlayRequest(c.request);

    const PlayState& play = context().play;
    EXPECT_EQ(play.pack, c.pack);
    EXPECT_EQ(play.packLevel, c.packLevel);
    EXPECT_EQ(play.quickStart, c.quickStart);
    EXPECT_EQ(play.keptPaint, c.paintKept ? std::optional(paint) : std::optional(std::vector<Color>{}));
    EXPECT_EQ(play.currentLevel, 30) << "the level controller's counter is its own";
    // A cleared session is started anew, for its list and level, by the level's set-up.
    EXPECT_EQ(data.Session.has_value(), !c.sessionCleared);
    if (data.Session) {
      EXPECT_EQ(data.Session->hints, std::vector<int>{2});
    }
    EXPECT_EQ(log_.Contains("Enter scene: Main"), c.entered);
    Frames(1);
    EXPECT_EQ(SceneMaster::CompareScene(GameScene::Main), c.entered);
    SceneMaster::EnterScene(GameScene::Loading);
    Frames(1);
  }
}

TEST_F(GameContextTest, AFreshContextHoldsNoServiceRecordOrRemoteValuesOfTheOneBefore) {
  CountingService* first = CountingService::Instance();
  GameManager::GameData().Coins = 77;
  context().isLoadingComplete = true;
  {
    GameContext fresh;
    GameContext::Scope scope(fresh);
    EXPECT_EQ(&GameContext::Current(), &fresh);
    EXPECT_FALSE(CountingService::HasInstance());
    EXPECT_EQ(fresh.LoadedData(), nullptr) << "the record is read only when asked for";
    EXPECT_FALSE(GameManager::IsLoadingComplete());
    EXPECT_FALSE(fresh.Remote()->IsReady);
    EXPECT_EQ(fresh.play.currentLevel, 1);
  }
  EXPECT_EQ(&GameContext::Current(), &context()) << "the scope puts the one before back";
  EXPECT_EQ(CountingService::Instance(), first);
  EXPECT_EQ(GameManager::GameData().Coins, 77);
}

TEST(GameContextDeathTest, ReadingWithNoContextInstalledIsAProgrammerError) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(GameContext::Current(), "no context installed");
}

}  // namespace
}  // namespace vx
