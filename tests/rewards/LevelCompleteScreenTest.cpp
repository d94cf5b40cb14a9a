#include "RewardsFixture.h"

#include "core/LevelCompleteState.h"
#include "platform/storage/ResourceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/ParticleAttractor.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "rewards/CoinsComponent.h"
#include "rewards/LevelCompleteScreen.h"
#include "rewards/RewardTemplates.h"

#include <gtest/gtest.h>

namespace vx::test {
namespace {

class LevelCompleteScreenTest : public RewardsFixture {
 protected:
  /// The screen in a game canvas, as the main scene holds it, with `coins` in the record.
  LevelCompleteScreen* Build(bool rewardedFills, int coins = 100) {
    if (!rewardedFills) sdk().script().NextLoads(AdFormat::Rewarded, LoadOutcome::NoFill, 1000);
    StartAds();
    GameManager::GameData().Coins = coins;
    screen_ = BuildLevelCompleteScreen(GameCanvasRoot())->GetComponent<LevelCompleteScreen>();
    return screen_;
  }
  GameObject* ContinueButton() const { return screen_->continueButton->gameObject(); }
  GameObject* RewardedButton() const { return screen_->rewardedAdButton->gameObject(); }
  std::string Counter() const { return screen_->totalCoinsText->text; }
  /// Steps until LoadNextLevel was raised, or `seconds` passed.
  void RunUntilNextLevel(double seconds = 10) {
    for (int i = 0; i < seconds * 60 && loadNextLevel_ == 0; ++i) Frames(1);
  }

  LevelCompleteScreen* screen_ = nullptr;
};

TEST_F(LevelCompleteScreenTest, IsHiddenUntilOpenedAndShowsTheTotalFromTheStart) {
  Build(true, 1234);
  EXPECT_FALSE(screen_->gameObject()->activeSelf());
  EXPECT_EQ(Counter(), "1,234");
  EXPECT_EQ(LevelCompleteEventSystem::OpenLevelCompleteScreen().Size(), 1u);
}

TEST_F(LevelCompleteScreenTest, OpeningCreditsAndSavesTheCoinsAtOnce) {
  Build(true, 100);
  LevelCompleteEventSystem::CallOpenLevelCompleteScreen(25);

  EXPECT_TRUE(screen_->gameObject()->activeInHierarchy());
  EXPECT_EQ(GameManager::GameData().Coins, 125);
  EXPECT_EQ(SavedCoins(), 125) << "credited before the player presses anything";
  EXPECT_EQ(screen_->continueButtonCoinAmountText->text, "25");
  EXPECT_EQ(screen_->rewardedAdButtonCoinAmountText->text, "50");
  EXPECT_EQ(Counter(), "100") << "the counter counts up only after a button";
}

TEST_F(LevelCompleteScreenTest, WithoutARewardedAdvertOnlyContinueIsOfferedAndNothingPopsIn) {
  Build(false);
  EXPECT_FALSE(screen_->isRewardedVideoAvailable());
  LevelCompleteEventSystem::CallOpenLevelCompleteScreen(20);
  EXPECT_TRUE(ContinueButton()->activeInHierarchy());
  EXPECT_FALSE(RewardedButton()->activeInHierarchy());
  Advance(screen_->continueButtonActivationSeconds + 1);
  EXPECT_FALSE(RewardedButton()->activeInHierarchy());
  EXPECT_EQ(ContinueButton()->transform().localScale, (Vec3{1, 1, 1}));
}

TEST_F(LevelCompleteScreenTest, WithARewardedAdvertContinuePopsInAfterItsDelay) {
  Build(true);
  LevelCompleteEventSystem::CallOpenLevelCompleteScreen(20);
  EXPECT_TRUE(RewardedButton()->activeInHierarchy());
  EXPECT_FALSE(ContinueButton()->activeInHierarchy());

  Advance(screen_->continueButtonActivationSeconds + 0.1);
  EXPECT_TRUE(ContinueButton()->activeInHierarchy());
  EXPECT_LT(ContinueButton()->transform().localScale.x, 1.0f) << "scaling in";
  Advance(LevelCompleteScreen::ContinueRevealDuration);
  EXPECT_FLOAT_EQ(ContinueButton()->transform().localScale.x, 1.0f);
}

TEST_F(LevelCompleteScreenTest, ContinueCountsUpFromTheOldTotalAndRaisesLoadNextLevelOnce) {
  Build(false, 1990);
  LevelCompleteEventSystem::CallOpenLevelCompleteScreen(25);
  ASSERT_TRUE(Input::TapObject(ContinueButton()));
  Frames(1);
  EXPECT_FALSE(ContinueButton()->activeInHierarchy());
  EXPECT_FALSE(RewardedButton()->activeInHierarchy());
  EXPECT_EQ(Counter(), "1,990");

  RunUntilNextLevel();
  EXPECT_EQ(loadNextLevel_, 1);
  EXPECT_EQ(Counter(), "2,015");
  Advance(5);
  EXPECT_EQ(loadNextLevel_, 1);
  EXPECT_EQ(SavedCoins(), 2015);
}

TEST_F(LevelCompleteScreenTest, CoinsFlyFromThePressedButton) {
  Build(false);
  LevelCompleteEventSystem::CallOpenLevelCompleteScreen(25);
  const Vec2 button = RectTransformUtility::WorldPosition(ContinueButton());
  screen_->Continue();
  EXPECT_EQ(screen_->xPositionOfClickedButton(), button.x);
  EXPECT_EQ(screen_->yPositionOfClickedButton(), button.y);
  const Vec2 emitter = RectTransformUtility::WorldPosition(screen_->coinsComponent->uiCoinParticle);
  EXPECT_NEAR(emitter.x, button.x, 0.01f);
  EXPECT_NEAR(emitter.y, button.y, 0.01f);
}

// ---- Rewarded double ----

struct DoubleCase {
  const char* name;
  ShowOutcome outcome;
  bool earned;
};

class RewardedDoubleTest : public LevelCompleteScreenTest, public testing::WithParamInterface<DoubleCase> {};

TEST_P(RewardedDoubleTest, DoublesOnlyAfterAnEarnedReward) {
  const DoubleCase& c = GetParam();
  Build(true, 100);
  sdk().script().NextShow(AdFormat::Rewarded, c.outcome, 2);
  LevelCompleteEventSystem::CallOpenLevelCompleteScreen(30);
  ASSERT_TRUE(Input::TapObject(RewardedButton()));
  Frames(1);
  EXPECT_FALSE(RewardedButton()->activeInHierarchy());
  EXPECT_FALSE(ContinueButton()->activeInHierarchy());
  EXPECT_EQ(sdk().IsShowing(), c.outcome != ShowOutcome::DisplayFails);

  Advance(sdk().config().rewardedSeconds + 2);
  EXPECT_FALSE(sdk().IsShowing());
  EXPECT_EQ(ads().IsInterstitialAdBlocked, c.earned);
  if (c.earned) {
    EXPECT_EQ(SavedCoins(), 160) << "twice the reward since the level was won";
    RunUntilNextLevel();
    EXPECT_EQ(loadNextLevel_, 1);
    EXPECT_EQ(Counter(), "160");
  } else {
    EXPECT_EQ(SavedCoins(), 130) << "the plain reward stays credited";
    EXPECT_TRUE(ContinueButton()->activeInHierarchy()) << "continue comes back";
    EXPECT_EQ(loadNextLevel_, 0);
    ASSERT_TRUE(Input::TapObject(ContinueButton()));
    RunUntilNextLevel();
    EXPECT_EQ(loadNextLevel_, 1);
    EXPECT_EQ(Counter(), "130");
  }
}

INSTANTIATE_TEST_SUITE_P(Table, RewardedDoubleTest,
                         testing::Values(DoubleCase{"Watched", ShowOutcome::Watched, true},
                                         DoubleCase{"ClosedEarly", ShowOutcome::ClosedEarly, false},
                                         DoubleCase{"DisplayFails", ShowOutcome::DisplayFails, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelCompleteScreenTest, AnAdvertPressedBeforeTheRevealKeepsContinueFromPoppingInLater) {
  Build(true);
  sdk().script().NextShow(AdFormat::Rewarded, ShowOutcome::Held);
  LevelCompleteEventSystem::CallOpenLevelCompleteScreen(20);
  Advance(0.5);
  screen_->OpenRewardedAd();
  Advance(screen_->continueButtonActivationSeconds + 1);
  EXPECT_FALSE(ContinueButton()->activeInHierarchy());
  ASSERT_TRUE(sdk().TapClose());  // closed before the reward
  Frames(2);
  EXPECT_TRUE(ContinueButton()->activeInHierarchy());
  EXPECT_EQ(ContinueButton()->transform().localScale, (Vec3{1, 1, 1})) << "shown without the pop-in";
}

TEST_F(LevelCompleteScreenTest, AnEarnedDoubleSkipsTheNextInterstitialOnly) {
  Build(true);
  sdk().script().NextShow(AdFormat::Rewarded, ShowOutcome::Watched);
  // The level controller's continuation: one interstitial request, then the block is cleared.
  int continued = 0;
  LevelCompleteEventSystem::LoadNextLevel().Add([&] {
    ads().ShowInterstitialAndContinue([&] { ++continued; });
    ads().IsInterstitialAdBlocked = false;
  });
  LevelCompleteEventSystem::CallOpenLevelCompleteScreen(20);
  screen_->OpenRewardedAd();
  Advance(sdk().config().rewardedSeconds + 2);
  ASSERT_TRUE(ads().IsInterstitialAdBlocked);
  RunUntilNextLevel();
  ASSERT_EQ(loadNextLevel_, 1);
  EXPECT_EQ(continued, 1) << "continued at once";
  EXPECT_FALSE(sdk().IsShowing()) << "no interstitial after the earned double";
  EXPECT_FALSE(ads().IsInterstitialAdBlocked);

  ads().ShowInterstitialAndContinue([&] { ++continued; });
  Frames(2);
  EXPECT_TRUE(sdk().IsShowing()) << "the level after is paced normally";
}

// ---- Pack progress ----

struct ProgressCase {
  const char* name;
  bool show;
  int current, max;
  const char* label;
  float value;
};

class ProgressBarTest : public LevelCompleteScreenTest, public testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressBarTest, ShowsThePackProgressWhenAsked) {
  const ProgressCase& c = GetParam();
  Build(false);
  LevelCompleteScreen::CanShowProgressBar() = c.show;
  LevelCompleteScreen::CurrentLevel() = c.current;
  LevelCompleteScreen::MaxLevel() = c.max;
  LevelCompleteEventSystem::CallOpenLevelCompleteScreen(20);
  EXPECT_EQ(screen_->ProgressBar->activeSelf(), c.show);
  if (!c.show) return;
  EXPECT_EQ(screen_->Label->text, c.label);
  EXPECT_FLOAT_EQ(screen_->slider->value(), c.value);
}

INSTANTIATE_TEST_SUITE_P(Table, ProgressBarTest,
                         testing::Values(ProgressCase{"Hidden", false, 3, 8, "", 0},
                                         ProgressCase{"Partway", true, 3, 8, "3/8", 0.375f},
                                         ProgressCase{"PackDone", true, 8, 8, "8/8", 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelCompleteScreenTest, TheClassWideNamesAreTheGameContextsState) {
  context().levelComplete.CurrentLevel = 4;
  EXPECT_EQ(&LevelCompleteScreen::CurrentLevel(), &context().levelComplete.CurrentLevel);
  LevelCompleteScreen::CurrentLevel() += 1;
  EXPECT_EQ(context().levelComplete.CurrentLevel, 5);
}

TEST_F(LevelCompleteScreenTest, ANonPositiveRewardCreditsNothingAndStillMovesOn) {
  Build(false, 100);
  LevelCompleteEventSystem::CallOpenLevelCompleteScreen(-5);
  EXPECT_EQ(GameManager::GameData().Coins, 100);
  EXPECT_TRUE(log_.Contains("[LevelComplete] coin reward -5 is negative; crediting nothing"));
  screen_->Continue();
  RunUntilNextLevel(3);
  EXPECT_EQ(loadNextLevel_, 1);
  EXPECT_EQ(Counter(), "100");
}

TEST_F(LevelCompleteScreenTest, LeavesBothEventsWhenDestroyed) {
  Build(false);
  CoinsComponent* coins = screen_->coinsComponent;
  EXPECT_EQ(coins->AnimationCompleted.Size(), 1u);
  GameObject::Destroy(screen_->gameObject()->parent());
  Frames(1);
  EXPECT_TRUE(LevelCompleteEventSystem::OpenLevelCompleteScreen().Empty());
  LevelCompleteEventSystem::CallOpenLevelCompleteScreen(20);  // nobody listens: nothing happens
  EXPECT_EQ(GameManager::GameData().Coins, 100);
}

TEST_F(LevelCompleteScreenTest, IsRegisteredAsATemplate) {
  StartAds();
  RewardTemplates::Register();
  GameObject* obj = ResourceStore::Instance().Instantiate(RewardTemplates::LevelCompleteScreen, GameCanvasRoot());
  ASSERT_NE(obj, nullptr);
  EXPECT_NE(obj->GetComponent<LevelCompleteScreen>(), nullptr);
}

}  // namespace
}  // namespace vx::test
