// The level controller with the ad service on the direct-network path, its manager scripted:
// interstitial pacing after wins and losses, the skip through a rewarded video, and hints bought
// with one.
#include "GameplayFixture.h"

#include "ads/AdService.h"
#include "ads/AdsFixture.h"

namespace vx::test {
namespace {

class AdvertsTest : public GameplayFixture {
 protected:
  void SetUp() override {
    GameplayFixture::SetUp();
    manager_ = std::make_unique<FakeDirectManager>();
    ads_ = AdService::Create(Settings::Instance());
    ads_->forceAdmob = true;
    RemoteConfig::Update([&](RemoteSnapshot& v) { v.IsReady = true; });
    RemoteConfig::Update([&](RemoteSnapshot& v) { v.IntGraceLevel = 2; });
    Frames(3);  // the service wires the manager
    ASSERT_TRUE(ads_->UseAdmob());
  }
  void TearDown() override {
    DirectAdsManager::SetInstance(nullptr);
    GameplayFixture::TearDown();
    manager_.reset();
  }
  void Play(int level) {
    SetLevel(level);
    GameCanvas::notFirstTime() = true;
    EnterMain();
    ASSERT_NE(Controller(), nullptr);
  }
  /// Wins by taps and collects; the continuation is then asked to run.
  void WinAndContinue() {
    PaintFlag();
    Advance(Verdict + 0.05);
    ASSERT_TRUE(Continue());
    RunUntilSceneLeaves(6);
  }

  std::unique_ptr<FakeDirectManager> manager_;
  AdService* ads_ = nullptr;
};

TEST_F(AdvertsTest, AWinPastTheGraceLevelShowsAnInterstitialFirst) {
  struct Case {
    int level;
    bool blocked;  // an earned level-complete reward
    bool interstitial;
  };
  for (const Case c : {Case{1, false, false}, Case{2, false, true}, Case{3, false, true}, Case{3, true, false}}) {
    SCOPED_TRACE(::testing::Message() << c.level << (c.blocked ? " blocked" : ""));
    manager_->onInterstitialClosed = nullptr;
    Play(c.level);
    ads_->FailInterval = 2;
    ads_->IsInterstitialAdBlocked = c.blocked;
    WinAndContinue();
    EXPECT_EQ(ads_->FailInterval, 0);
    EXPECT_FALSE(ads_->IsInterstitialAdBlocked);  // a block skips exactly one
    if (c.interstitial) {
      ASSERT_TRUE(manager_->onInterstitialClosed);
      EXPECT_EQ(ActiveScene(), "Main");  // the map waits for the advert
      manager_->onInterstitialClosed();
      Frames(1);
    } else {
      EXPECT_FALSE(manager_->onInterstitialClosed);
    }
    EXPECT_EQ(ActiveScene(), "Map");
  }
}

TEST_F(AdvertsTest, EveryThirdLossPastTheGraceLevelShowsAnInterstitial) {
  RemoteConfig::Update([&](RemoteSnapshot& v) { v.IntFailInterval = 3; });
  RemoteConfig::Update([&](RemoteSnapshot& v) { v.IntGraceLevel = 5; });
  struct Case {
    int level;
    std::vector<int> withAdvert;  // which losses, counted from 1
  };
  for (const Case& c : {Case{6, {3, 6}}, Case{5, {}}}) {
    SCOPED_TRACE(c.level);
    ads_->FailInterval = 0;
    Play(c.level);
    std::vector<int> seen;
    for (int loss = 1; loss <= 6; ++loss) {
      manager_->onInterstitialClosed = nullptr;
      PaintFlag(true);
      Advance(Verdict + GameController::ReplayDelay + 0.05);
      if (manager_->onInterstitialClosed) {
        seen.push_back(loss);
        manager_->onInterstitialClosed();
      }
      Frames(2);
      ASSERT_EQ(ActiveScene(), "Main");
    }
    EXPECT_EQ(seen, c.withAdvert);
  }
}

TEST_F(AdvertsTest, ASkipPaintsTheFlagOnlyAfterAWatchedVideo) {
  Play(MainLevelOf("Level_250"));
  manager_->canShowRewarded = false;
  Controller()->SkipLevel();
  EXPECT_FALSE(manager_->onReward);

  manager_->canShowRewarded = true;
  Controller()->SkipLevel();
  ASSERT_TRUE(manager_->onReward);
  EXPECT_FALSE(Area(0)->Filled());  // nothing before the reward
  manager_->onReward();
  manager_->onRewardedClosed();
  Frames(1);
  EXPECT_TRUE(Controller()->preventPlay);
  EXPECT_EQ(GameManager::GameData().CurrentLevel(), MainLevelOf("Level_250") + 1);
  Advance(Verdict + 0.05);
  EXPECT_TRUE(Controller()->isWon());
}

TEST_F(AdvertsTest, TheSkipButtonWinsTheLevelAfterAWatchedVideoAndWaitsOutTheVerdict) {
  Play(MainLevelOf("Level_250"));
  GameCanvas* canvas = Controller()->gameCanvas;
  ASSERT_NE(canvas->skipButton, nullptr);
  manager_->canShowRewarded = true;
  Tap(canvas->skipButton);
  ASSERT_TRUE(manager_->onReward);
  manager_->onReward();
  manager_->onRewardedClosed();
  Frames(1);
  EXPECT_EQ(GameManager::GameData().CurrentLevel(), MainLevelOf("Level_250") + 1);

  // Between the last paint and the next scene the button does nothing.
  manager_->onReward = nullptr;
  Tap(canvas->skipButton);
  EXPECT_FALSE(manager_->onReward);
}

TEST_F(AdvertsTest, AWatchedSkipWinsWhateverThePlayerPaintedBefore) {
  // France, regions [blue, white, red] in order: painting them in order reaches the last empty
  // region before a wrong one further on, unless the skip sees to the wrong ones first.
  struct Case {
    const char* name;
    std::vector<int> wrong;  // regions painted a wrong colour before the skip
    std::vector<int> right;  // regions painted their own colour
    bool hint = false;
  };
  for (const Case& c : {Case{"nothing painted", {}, {}}, Case{"last region wrong", {2}, {}},
                        Case{"last region wrong, first right", {2}, {0}}, Case{"every region wrong but one", {0, 2}, {}},
                        Case{"a hint, then a wrong region", {2}, {}, true}}) {
    SCOPED_TRACE(c.name);
    GameManager::GameData().Session.reset();
    GameController::SessionProgress().reset();
    Play(MainLevelOf("Level_250"));
    if (c.hint) {
      Random::InitState(3);
      Controller()->Hint();
    }
    for (int i : c.wrong) {
      if (!Area(i)->wasHinted) Paint(i, Wrong(i));
    }
    for (int i : c.right) {
      if (!Area(i)->wasHinted) Paint(i, Correct(i));
    }
    ASSERT_FALSE(Controller()->preventPlay);
    manager_->canShowRewarded = true;
    manager_->onReward = nullptr;
    Tap(Controller()->gameCanvas->skipButton);
    ASSERT_TRUE(manager_->onReward);
    manager_->onReward();
    manager_->onRewardedClosed();
    Frames(1);
    EXPECT_EQ(GameManager::GameData().CurrentLevel(), MainLevelOf("Level_250") + 1);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(ColorHex::Format(Area(i)->Color()),
                ColorHex::Format(Controller()->levelData->colors[static_cast<std::size_t>(Correct(i))]))
          << "region " << i;
    }
    Advance(Verdict + 0.05);
    EXPECT_TRUE(Controller()->isWon());
    EXPECT_FALSE(Controller()->gameCanvas->gameOver->activeSelf());
    RunUntilSceneLeaves();
  }
}

TEST_F(AdvertsTest, WithNoHintsLeftTheButtonOffersAVideo) {
  GameManager::GameData().Hints = 0;
  Play(MainLevelOf("Level_250"));
  GameCanvas* canvas = Controller()->gameCanvas;
  EXPECT_TRUE(canvas->hintAdIcon->activeSelf());
  Tap(canvas->hintButton);
  ASSERT_TRUE(manager_->onReward);
  EXPECT_TRUE(GameManager::GameData().Session->hints.empty());
  manager_->onReward();
  manager_->onRewardedClosed();
  Frames(1);
  EXPECT_EQ(GameManager::GameData().Session->hints.size(), 1u);
  EXPECT_EQ(GameManager::GameData().Hints, 0);  // the stock is untouched
  EXPECT_TRUE(log_.Contains("Rw_watched_hint"));
}

TEST_F(AdvertsTest, AnEarnedDoubleOnTheLevelCompleteScreenSkipsThatLevelsInterstitialOnly) {
  RemoteConfig::Update([&](RemoteSnapshot& v) { v.CoinLevelComplete = 25; });
  GameManager::GameData().Coins = 0;
  Play(3);  // past the grace level: its win would show an interstitial
  PaintFlag();
  Advance(Verdict + 0.05);
  ASSERT_TRUE(Controller()->isWon());
  GameObject* doubleButton = nullptr;
  for (int i = 0; i < 15 * 60 && !doubleButton; ++i) {
    GameObject* b = GameObject::Find("RewardedAdButton");
    if (b && b->activeInHierarchy() && b->transform().localScale.x > 0.99f) doubleButton = b;
    Frames(1);
  }
  ASSERT_NE(doubleButton, nullptr) << "the level-complete screen offers the double";
  Input::TapObject(doubleButton);
  Frames(1);
  ASSERT_TRUE(manager_->onReward);
  manager_->onReward();
  manager_->onRewardedClosed();
  Frames(1);
  EXPECT_TRUE(ads_->IsInterstitialAdBlocked);
  RunUntilSceneLeaves(10);
  EXPECT_FALSE(manager_->onInterstitialClosed) << "no interstitial after the earned double";
  EXPECT_EQ(ActiveScene(), "Map");
  EXPECT_FALSE(ads_->IsInterstitialAdBlocked);
  EXPECT_EQ(GameManager::GameData().Coins, 50);

  EnterMain();  // the next level, from the map
  ASSERT_NE(Controller(), nullptr);
  EXPECT_EQ(GameController::currentLevel(), 4);
  WinAndContinue();
  ASSERT_TRUE(manager_->onInterstitialClosed) << "the level after is paced normally";
  EXPECT_EQ(ActiveScene(), "Main");  // the map waits for the advert
  manager_->onInterstitialClosed();
  Frames(1);
  EXPECT_EQ(ActiveScene(), "Map");
  EXPECT_EQ(GameManager::GameData().Coins, 75);
  ExpectNoUnexpectedWarnings();
}

}  // namespace
}  // namespace vx::test
