#include "AdsFixture.h"
#include "ads/InterstitialPacing.h"

#include <gtest/gtest.h>

namespace vx::test {
namespace {

class InterstitialPacingTest : public AdsFixture {
 protected:
  SimulatedAdConfig Config() override {
    auto c = SimulatedAdConfig::Deterministic();
    c.autoClose = true;
    c.interstitialSeconds = 0.1f;
    c.autoCloseDelaySeconds = 0;
    return c;
  }

  /// Leaves a level and reports whether an interstitial was shown; the continuation must run once.
  bool Leave(bool won, int level) {
    const int shownBefore = sdk().showRequests(AdFormat::Interstitial);
    int continued = 0;
    InterstitialPacing::LeaveLevel(ads(), won, level, [&] { ++continued; });
    Advance(0.5);
    EXPECT_EQ(continued, 1);
    return sdk().showRequests(AdFormat::Interstitial) > shownBefore;
  }
};

struct Step {
  bool won;
  int level;
  bool interstitial;
};

TEST_F(InterstitialPacingTest, DefaultsShowOneAfterEveryWinFromLevelTwoAndNoneAfterLosses) {
  StartAds();
  const std::vector<Step> steps = {
      {true, 2, false},  // won level 1: the counter reads 2, still within the grace levels
      {true, 3, true},   {false, 3, false}, {false, 3, false}, {false, 3, false},
      {true, 4, true},   {true, 5, true},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(Leave(steps[i].won, steps[i].level), steps[i].interstitial) << "step " << i;
  }
  EXPECT_TRUE(log_.Contains("Grace: 2"));
}

TEST_F(InterstitialPacingTest, EveryThirdCountedLossFromLevelThreeShowsOne) {
  RemoteConfig::Update([&](RemoteSnapshot& v) { v.IntFailInterval = 3; });
  StartAds();
  const std::vector<Step> steps = {
      {false, 1, false}, {false, 2, false}, {false, 2, false},  // not counted within the grace
      {false, 3, false}, {false, 3, false}, {false, 3, true},   // third counted loss
      {false, 3, false}, {false, 3, false}, {true, 4, true},    // a win restarts the count
      {false, 4, false}, {false, 4, false}, {false, 4, true},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(Leave(steps[i].won, steps[i].level), steps[i].interstitial) << "step " << i;
  }
  EXPECT_EQ(ads().FailInterval, 0);
}

TEST_F(InterstitialPacingTest, AnEarnedRewardSkipsExactlyOneInterstitial) {
  StartAds();
  ads().IsInterstitialAdBlocked = true;
  EXPECT_FALSE(Leave(true, 5));
  EXPECT_FALSE(ads().IsInterstitialAdBlocked);
  EXPECT_TRUE(Leave(true, 6));
}

TEST_F(InterstitialPacingTest, NoInterstitialReadyContinuesAndAsksForOne) {
  sdk().script().NextLoads(AdFormat::Interstitial, LoadOutcome::NoFill, 2);
  StartAds();
  const int loadsBefore = sdk().loadRequests(AdFormat::Interstitial);
  EXPECT_FALSE(Leave(true, 5));
  EXPECT_GT(sdk().loadRequests(AdFormat::Interstitial), loadsBefore);
}

}  // namespace
}  // namespace vx::test
