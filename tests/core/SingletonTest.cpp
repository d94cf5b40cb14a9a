#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/Singleton.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace vx {
namespace {

int g_awakes = 0;

class AudioLikeService : public Singleton<AudioLikeService> {
 public:
  void Awake() override {
    Singleton::Awake();
    if (IsRegisteredInstance()) ++g_awakes;
  }
};

class SingletonTest : public test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    g_awakes = 0;
  }
};

TEST_F(SingletonTest, InstanceCreatesANamedObjectOnceAndRunsItsCreationStep) {
  EXPECT_FALSE(AudioLikeService::HasInstance());
  AudioLikeService* first = AudioLikeService::Instance();
  EXPECT_EQ(g_awakes, 1);
  EXPECT_EQ(first->gameObject()->name(), "AudioLikeService");
  EXPECT_EQ(first->gameObject()->scene(), engine().KeepAliveScene());
  EXPECT_EQ(AudioLikeService::Instance(), first);
  EXPECT_EQ(g_awakes, 1);
}

TEST_F(SingletonTest, DuplicateDestroysItsWholeObject) {
  AudioLikeService* first = AudioLikeService::Instance();
  auto* dupObject = GameObject::Create("placed");
  GameObject::Create("child", dupObject);
  Handle<GameObject> dup(dupObject);
  dupObject->AddComponent<AudioLikeService>();
  Frames(1);
  EXPECT_FALSE(dup);
  EXPECT_EQ(AudioLikeService::Instance(), first);
  EXPECT_EQ(g_awakes, 1);
}

TEST_F(SingletonTest, DestroyedInstanceCountsAsAbsent) {
  AudioLikeService::Instance();
  GameObject::Destroy(AudioLikeService::Instance()->gameObject());
  Frames(1);
  EXPECT_FALSE(AudioLikeService::HasInstance());
  AudioLikeService::Instance();
  EXPECT_EQ(g_awakes, 2);
}

TEST_F(SingletonTest, SecondGameManagerLeavesTheRecordUntouched) {
  GameManager::Instance();
  GameManager::GameData().Coins = 77;  // in memory only
  GameObject::Create("scene manager")->AddComponent<GameManager>();
  Frames(1);
  EXPECT_EQ(GameManager::GameData().Coins, 77);
}

TEST_F(SingletonTest, GameManagerRemovesDuplicateSkinsKeepingOrder) {
  std::filesystem::create_directories(dataFolder() / "data");
  std::ofstream(dataFolder() / "data" / "flag.json") << R"({"UnlockedSkins":[0,3,3,5,0]})";
  GameManager::Instance();
  EXPECT_EQ(GameManager::GameData().UnlockedSkins, (std::vector<int>{0, 3, 5}));
}

TEST_F(SingletonTest, AWinsRewardLeftUnpaidByTheLastRunIsPaidOnceAtStart) {
  std::filesystem::create_directories(dataFolder() / "data");
  std::ofstream(dataFolder() / "data" / "flag.json")
      << R"({"Coins":100,"Score":7,"PendingReward":{"coins":25,"score":5}})";
  GameManager::Instance();
  EXPECT_EQ(GameManager::GameData().Coins, 125);
  EXPECT_EQ(GameManager::GameData().Score, 12);
  EXPECT_FALSE(GameManager::GameData().PendingReward);
  // Paid in the file too, so the next start pays nothing more.
  const GameData next = DataManager::Load();
  EXPECT_EQ(next.Coins, 125);
  EXPECT_EQ(next.Score, 12);
  EXPECT_FALSE(next.PendingReward);
}

TEST_F(SingletonTest, GameDataIsLoadedOnFirstReadWithoutAManager) {
  EXPECT_FALSE(GameManager::HasInstance());
  EXPECT_EQ(GameManager::GameData().Hints, 3);
  EXPECT_TRUE(std::filesystem::exists(dataFolder() / "data" / "flag.json"));
  EXPECT_FALSE(GameManager::HasInstance());
}

TEST_F(SingletonTest, TourByLevel) {
  const std::pair<int, int> cases[] = {{1, 0}, {205, 0}, {206, 1}, {410, 1}, {411, 2}};
  for (auto [level, tour] : cases) {
    GameManager::GameData().SetCurrentLevel(level);
    EXPECT_EQ(GameManager::GetTour(), tour) << "level " << level;
  }
}

}  // namespace
}  // namespace vx
