// A level played with the ad service on each path over its simulated SDK, the viewer tapping
// the advert's close button: the skip through a rewarded video, the level-complete screen's
// doubled coins, and the interstitial after the next win.
#include "GameplayFixture.h"

#include "ads/AdService.h"
#include "ads/DirectAdsFacade.h"
#include "platform/sdk/ads/SimulatedDirectAds.h"
#include "platform/sdk/ads/SimulatedMediationAds.h"

namespace vx::test {
namespace {

struct Path {
  const char* name;
  const char* network;
};

class AdvertPathsPlayTest : public GameplayFixture, public testing::WithParamInterface<Path> {
 protected:
  void SetUp() override {
    GameplayFixture::SetUp();
    SdkSetup::SimulatedDirect()->config() = SimulatedDirectAdConfig::Deterministic();
    SdkSetup::SimulatedMediation()->config() = SimulatedAdConfig::Deterministic();
    RemoteConfig::Update([&](RemoteSnapshot& v) {
      v.AdNetwork = GetParam().network;
      v.IntGraceLevel = 2;
      v.CoinLevelComplete = 25;
      v.IsReady = true;
    });
    ads_ = AdService::Create(Settings::Instance());
    Advance(1);
    ASSERT_TRUE(ads_->IsRewardedVideoAvailable());
    ASSERT_TRUE(ads_->IsInterstitialReady());
  }
  bool Direct() const { return std::string(GetParam().network) == "admob"; }
  bool Showing(AdFormat format) const {
    return Direct() ? SdkSetup::SimulatedDirect()->showingFormat() == format
                    : SdkSetup::SimulatedMediation()->showingFormat() == format;
  }
  /// The viewer waits `seconds` and taps the close button.
  void CloseAfter(double seconds) {
    Advance(seconds);
    EXPECT_TRUE(Direct() ? SdkSetup::SimulatedDirect()->TapClose() : SdkSetup::SimulatedMediation()->TapClose());
    Frames(3);
  }
  float RewardedSeconds() const {
    return Direct() ? SdkSetup::SimulatedDirect()->config().adverts.rewardedSeconds
                    : SdkSetup::SimulatedMediation()->config().rewardedSeconds;
  }
  float InterstitialSeconds() const {
    return Direct() ? SdkSetup::SimulatedDirect()->config().adverts.interstitialSeconds
                    : SdkSetup::SimulatedMediation()->config().interstitialSeconds;
  }
  void Play(int level) {
    SetLevel(level);
    GameCanvas::notFirstTime() = true;
    EnterMain();
    ASSERT_NE(Controller(), nullptr);
  }

  AdService* ads_ = nullptr;
};

TEST_P(AdvertPathsPlayTest, ASkippedVideoLeavesTheLevelAndAWatchedOneWinsIt) {
  const int level = MainLevelOf("Level_250");
  Play(level);
  GameCanvas* canvas = Controller()->gameCanvas;
  Tap(canvas->skipButton);
  Frames(3);
  ASSERT_TRUE(Showing(AdFormat::Rewarded));
  CloseAfter(3);  // closed before the end: no reward
  EXPECT_EQ(GameManager::GameData().CurrentLevel(), level);
  EXPECT_FALSE(Controller()->preventPlay);

  Advance(1);  // the next video loads
  Tap(canvas->skipButton);
  Frames(3);
  ASSERT_TRUE(Showing(AdFormat::Rewarded));
  CloseAfter(RewardedSeconds() + 0.5);
  EXPECT_EQ(GameManager::GameData().CurrentLevel(), level + 1);
  Advance(Verdict + 0.05);
  EXPECT_TRUE(Controller()->isWon());
}

TEST_P(AdvertPathsPlayTest, AWatchedDoubleCreditsTwiceAndSkipsOnlyThatLevelsInterstitial) {
  GameManager::GameData().Coins = 0;
  Play(3);
  PaintFlag();
  Advance(Verdict + 0.05);
  ASSERT_TRUE(Controller()->isWon());
  EXPECT_TRUE(log_.Contains("[Adjust] Level 3 complete")) << "attribution hears of levels on either path";
  GameObject* doubleButton = nullptr;
  for (int i = 0; i < 15 * 60 && !doubleButton; ++i) {
    GameObject* b = GameObject::Find("RewardedAdButton");
    if (b && b->activeInHierarchy() && b->transform().localScale.x > 0.99f) doubleButton = b;
    Frames(1);
  }
  ASSERT_NE(doubleButton, nullptr);
  Input::TapObject(doubleButton);
  Frames(3);
  ASSERT_TRUE(Showing(AdFormat::Rewarded));
  CloseAfter(RewardedSeconds() + 0.5);
  EXPECT_TRUE(ads_->IsInterstitialAdBlocked);
  RunUntilSceneLeaves(10);
  EXPECT_EQ(ActiveScene(), "Map");
  EXPECT_EQ(GameManager::GameData().Coins, 50);
  EXPECT_EQ(ads_->InterstitialAdImpressions(), 0u) << "no interstitial after the earned double";
  EXPECT_EQ(ads_->RewardedAdImpressions(), 1u);

  EnterMain();
  ASSERT_NE(Controller(), nullptr);
  PaintFlag();
  Advance(Verdict + 0.05);
  ASSERT_TRUE(Continue());
  for (int i = 0; i < 6 * 60 && !Showing(AdFormat::Interstitial); ++i) Frames(1);
  ASSERT_TRUE(Showing(AdFormat::Interstitial)) << "the level after is paced normally";
  // The direct path's continuation waits for the close; the mediation path's runs under the advert.
  if (Direct()) {
    EXPECT_EQ(ActiveScene(), "Main");
  }
  CloseAfter(InterstitialSeconds() + 0.5);
  RunUntilSceneLeaves(6);
  EXPECT_EQ(ActiveScene(), "Map");
  EXPECT_EQ(ads_->InterstitialAdImpressions(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Paths, AdvertPathsPlayTest,
                         testing::Values(Path{"Direct", "admob"}, Path{"Mediation", "applovin"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vx::test
