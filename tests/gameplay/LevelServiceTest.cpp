#include "GameplayFixture.h"

#include "core/DataManager.h"

namespace vx::test {
namespace {

class LevelServiceTest : public GameplayFixture {
 protected:
  LevelService& Service() { return *LevelService::Instance(); }
};

TEST_F(LevelServiceTest, VariantListFallsBackToTheDefaultList) {
  struct Case {
    const char* variant;
    const char* logged;
    const char* firstEntry;
  };
  const Case cases[] = {
      {"default", "Levels path: LevelList_default", "Level_616"},
      {"b", "Levels path: LevelList_b", "Level_392"},  // no such variant: "LevelList"
      {"", "Levels path: LevelList_", "Level_392"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    GameObject::Destroy(Service().gameObject());
    Frames(1);
    RemoteConfig::Update([&](RemoteSnapshot& v) { v.LevelsPath = c.variant; });
    log_.Clear();
    const Levels* list = Service().GetLevelList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->list.front(), c.firstEntry);
    EXPECT_EQ(list->list.size(), 205u);
    EXPECT_TRUE(log_.Contains(c.logged));
    // Loaded once: a later change of the remote value does not reach a running game.
    RemoteConfig::Update([&](RemoteSnapshot& v) { v.LevelsPath = "no_region"; });
    EXPECT_EQ(Service().GetLevelList(), list);
  }
  ExpectNoUnexpectedWarnings();
}

TEST_F(LevelServiceTest, TutorialPreferenceFollowsTheList) {
  ScratchAssets assets(dataFolder());
  struct Case {
    bool hintTutorial;
    int stored;  // -99: absent
    int expected;
  };
  const Case cases[] = {
      {false, -99, -1}, {false, 3, -1},  // a list without the tutorial clears it on every start
      {true, -99, 3},                    // first sight stores the list's level
      {true, -1, -1},                    // a finished tutorial stays finished
      {true, 7, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.hintTutorial << " " << c.stored);
    assets.Write("LevelList_t.json", std::string("{\"hintTutorial\": ") + (c.hintTutorial ? "true" : "false") +
                                         ", \"hintTutorialLevel\": 3, \"list\": [\"Level_250\"]}");
    GameObject::Destroy(Service().gameObject());
    Frames(1);
    RemoteConfig::Update([&](RemoteSnapshot& v) { v.LevelsPath = "t"; });
    if (c.stored == -99) {
      Prefs::DeleteKey("TutorialLevel");
    } else {
      Prefs::SetInt("TutorialLevel", c.stored);
    }
    ASSERT_NE(Service().GetLevelList(), nullptr);
    EXPECT_EQ(Prefs::GetInt("TutorialLevel", -99), c.expected);
    // The start check reads the list, not the preference.
    EXPECT_EQ(Service().TutorialLevel(), 3);
  }
}

TEST_F(LevelServiceTest, GetLevelPastTheEndGoesHome) {
  const Levels* list = Service().GetLevelList();
  ASSERT_NE(list, nullptr);
  auto last = LevelService::GetLevel(*list, 204);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->assetName, "Levels/Level_140");
  EXPECT_TRUE(log_.Contains("GetLevel: 204"));
  Frames(1);
  EXPECT_NE(ActiveScene(), "Home");

  EXPECT_EQ(LevelService::GetLevel(*list, 205), nullptr);
  Frames(1);
  EXPECT_EQ(ActiveScene(), "Home");
  EXPECT_TRUE(log_.Contains("past the end"));
}

TEST_F(LevelServiceTest, IncrementLevelAdvancesTheMainOrPackLevelAndSaves) {
  SetLevel(41);
  GameManager::GameData().Coins = 77;  // only in the file if IncrementLevel saved
  Service().IncrementLevel();
  EXPECT_EQ(Prefs::GetInt("CurrentLevel"), 42);
  EXPECT_NE(ReadFile(DataManager::FilePath()).find("\"Coins\":77"), std::string::npos);

  auto pack = FlagPack::Load("FlagPacks/ca");
  ASSERT_NE(pack, nullptr);
  const int size = static_cast<int>(pack->levels.list.size());
  Service().SetFlagPack(pack);
  Service().SetPackLevel(size);
  GameManager::GameData().Coins = 78;
  Service().IncrementLevel();
  EXPECT_EQ(Service().packLevel(), size + 1);
  EXPECT_EQ(GameManager::GameData().FlagPackLevels["ca"], size + 1);
  EXPECT_EQ(Prefs::GetInt("CurrentLevel"), 42);
  EXPECT_TRUE(pack->IsOnLastLevel(Service().packLevel() - 1));
  EXPECT_NE(ReadFile(DataManager::FilePath()).find("\"Coins\":78"), std::string::npos);
}

TEST_F(LevelServiceTest, PackProgressOnTheLevelCompleteScreen) {
  auto us = FlagPack::Load("FlagPacks/us");
  ASSERT_NE(us, nullptr);
  ASSERT_TRUE(us->canShowProgressInMain);
  Service().SetFlagPack(us);
  Service().SetShowProgressOnMain();
  EXPECT_TRUE(GameContext::Current().levelComplete.CanShowProgressBar);
  EXPECT_EQ(GameContext::Current().levelComplete.CurrentLevel, 0);  // no stored level: 1 - 1
  EXPECT_EQ(GameContext::Current().levelComplete.MaxLevel, 50);

  GameManager::GameData().FlagPackLevels["us"] = 12;
  Service().SetShowProgressOnMain();
  EXPECT_EQ(GameContext::Current().levelComplete.CurrentLevel, 11);

  us->canShowProgressInMain = false;
  Service().SetShowProgressOnMain();
  EXPECT_FALSE(GameContext::Current().levelComplete.CanShowProgressBar);
}

}  // namespace
}  // namespace vx::test
