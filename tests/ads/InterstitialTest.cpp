#include "AdsFixture.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Prefs.h"

#include <gtest/gtest.h>

#include <optional>

namespace vx::test {
namespace {

// ---- The continuation runs exactly once on every path ----

enum class Setup { MediationReady, MediationNotReady, Blocked, DirectNoManager, DirectCannotShow, DirectRefused, DirectShown };

struct ContinueCase {
  const char* name;
  Setup setup;
  bool continuesAtOnce;  ///< before any advert closed
  bool shown;            ///< an advert was on screen: the only case that counts
};

class ContinuationTest : public AdsFixture, public testing::WithParamInterface<ContinueCase> {};

TEST_P(ContinuationTest, RunsExactlyOnce) {
  const ContinueCase& c = GetParam();
  const bool direct = c.setup >= Setup::DirectNoManager;
  if (direct) RemoteConfig::Update([&](RemoteSnapshot& v) { v.AdNetwork = "admob"; });
  std::optional<FakeDirectManager> manager;
  if (direct && c.setup != Setup::DirectNoManager) manager.emplace();
  if (c.setup == Setup::MediationNotReady) sdk().script().NextLoads(AdFormat::Interstitial, LoadOutcome::NoFill, 100);
  StartAds();
  if (manager) {
    manager->canShowInterstitial = c.setup != Setup::DirectCannotShow;
    manager->tryShowSucceeds = c.setup != Setup::DirectRefused;
  }
  if (c.setup == Setup::Blocked) ads().IsInterstitialAdBlocked = true;
  sdk().script().NextShow(AdFormat::Interstitial, ShowOutcome::Held);

  int continued = 0;
  ads().ShowInterstitialAndContinue([&] { ++continued; });
  EXPECT_EQ(continued, c.continuesAtOnce ? 1 : 0);

  Advance(1);
  if (manager && manager->onInterstitialClosed) {
    EXPECT_EQ(continued, 0);
    manager->onInterstitialClosed();
    manager->onInterstitialClosed();  // a second close report changes nothing
  }
  if (sdk().IsShowing()) {
    Advance(sdk().config().interstitialSeconds);
    EXPECT_TRUE(sdk().TapClose());
  }
  Advance(2);
  EXPECT_EQ(continued, 1);
  EXPECT_FALSE(ads().IsAdOpened);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  if (c.setup == Setup::DirectShown) {
    EXPECT_TRUE(log_.Contains("[AdService] ShowInterstitialAndContinue: admob ad closed, running continuation."));
  }
  // A refused or impossible show leaves nothing behind: no impression, saved or not, no event.
  EXPECT_EQ(ads().InterstitialAdImpressions(), c.shown ? 1u : 0u);
  EXPECT_EQ(ads().TotalInterstitialViews(), c.shown ? 1 : 0);
  EXPECT_EQ(log_.Count("[ANALYTICS] New ad event: Int_watched"), c.shown ? 1 : 0);
  EXPECT_EQ(audio().pauseCalls().empty(), !c.shown);
  EXPECT_FALSE(audio().paused());
}

INSTANTIATE_TEST_SUITE_P(Table, ContinuationTest,
                         testing::Values(ContinueCase{"MediationReady", Setup::MediationReady, true, true},
                                         ContinueCase{"MediationNotReady", Setup::MediationNotReady, true, false},
                                         ContinueCase{"Blocked", Setup::Blocked, true, false},
                                         ContinueCase{"DirectNoManager", Setup::DirectNoManager, true, false},
                                         ContinueCase{"DirectCannotShow", Setup::DirectCannotShow, true, false},
                                         ContinueCase{"DirectRefused", Setup::DirectRefused, true, false},
                                         ContinueCase{"DirectShown", Setup::DirectShown, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- While an interstitial is open ----

class ScaledWaiter : public Component {
 public:
  bool done = false;
  void Start() override { StartRoutine(Wait()); }
  Routine Wait() {
    co_await WaitSeconds(2);
    done = true;
  }
};

TEST_F(AdsFixture, GameTimeStandsStillWhileAnInterstitialIsOnScreen) {
  StartAds();
  auto* waiter = GameObject::Create("Waiter")->AddComponent<ScaledWaiter>();
  Frames(1);
  sdk().script().NextShow(AdFormat::Interstitial, ShowOutcome::Held);
  int finished = 0;
  ads().OnInterstitialAdFinish.Add([&] { ++finished; });

  ads().ShowInterstitial();
  Frames(1);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(ads().IsAdOpened);
  EXPECT_EQ(audio().pauseCalls(), std::vector<bool>{true});
  EXPECT_EQ(log_.Count("[ANALYTICS] New ad event: Int_watched"), 0) << "watched once it closes";

  // The advert's own countdown runs on real time; the game's waits do not.
  const int before = sdk().secondsLeft();
  EXPECT_FALSE(sdk().TapClose()) << "no close button during the countdown";
  Advance(sdk().config().interstitialSeconds);
  EXPECT_LT(sdk().secondsLeft(), before);
  EXPECT_FALSE(waiter->done);
  EXPECT_EQ(finished, 0);

  EXPECT_TRUE(sdk().TapClose());
  Frames(1);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(ads().IsAdOpened);
  EXPECT_EQ(audio().pauseCalls(), (std::vector<bool>{true, false}));
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(ads().InterstitialAdImpressions(), 1u);
  EXPECT_EQ(ads().TotalInterstitialViews(), 1);
  EXPECT_EQ(Prefs::GetInt("InterstitialAdImpression"), 1);
  EXPECT_EQ(log_.Count("[ANALYTICS] New ad event: Int_watched"), 1);
  Advance(2.1);
  EXPECT_TRUE(waiter->done);
}

TEST_F(AdsFixture, TotalInterstitialViewsCarryOverFromEarlierRuns) {
  Prefs::SetInt("InterstitialAdImpression", 41);
  sdk().config().autoClose = true;
  StartAds();
  ads().ShowInterstitial();
  Advance(sdk().config().interstitialSeconds + 2);
  EXPECT_EQ(ads().TotalInterstitialViews(), 42);
  EXPECT_EQ(ads().InterstitialAdImpressions(), 1u);
}

// ---- Preloading ----

TEST_F(AdsFixture, PreloadsMissingAdvertsOnEverySixtiethFrame) {
  sdk().script().NextLoads(AdFormat::Interstitial, LoadOutcome::NoFill, 100);
  sdk().script().NextLoads(AdFormat::Rewarded, LoadOutcome::NoFill, 3);
  StartAds();
  while (Time::frameCount() < 250) Frames(1);
  // The first requests come with the SDK's start-up (frame 2); the rest only on multiples of 60.
  EXPECT_EQ(sdk().loadRequestFrames(AdFormat::Interstitial), (std::vector<std::int64_t>{2, 60, 120, 180, 240}));
  // The rewarded advert filled at the fourth attempt (frame 180): no further requests.
  EXPECT_EQ(sdk().loadRequestFrames(AdFormat::Rewarded), (std::vector<std::int64_t>{2, 60, 120, 180}));
  EXPECT_TRUE(sdk().IsReady(AdFormat::Rewarded, "rewarded-1"));
}

TEST_F(AdsFixture, DoesNotPreloadBeforeItHasStarted) {
  while (Time::frameCount() < 130) Frames(1);
  EXPECT_EQ(sdk().loadRequests(AdFormat::Interstitial), 0);
  EXPECT_EQ(sdk().loadRequests(AdFormat::Rewarded), 0);
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

class SilentMediationTest : public AdsFixture {
 protected:
  SimulatedAdConfig Config() override {
    SimulatedAdConfig c = SimulatedAdConfig::Deterministic();
    c.initLatencySeconds = 1e6f;  // the SDK never reports its start
    return c;
  }
};

TEST_F(SilentMediationTest, AMediationSdkThatNeverStartsLeavesTheGamePlayingWithoutAdverts) {
  RemoteConfig::Update([&](RemoteSnapshot& v) { v.IsReady = true; });
  Advance(10);
  EXPECT_FALSE(log_.Contains("MAX SDK has been initialized"));
  int continued = 0;
  ads().ShowInterstitialAndContinue([&] { ++continued; });
  std::vector<bool> answers;
  ads().ShowRewardedAd([&](bool g) { answers.push_back(g); });
  bool finished = false;
  EXPECT_FALSE(ads().ShowAppOpenAd([&] { finished = true; }));
  ads().ShowBanner();
  Frames(3);
  EXPECT_EQ(continued, 1);
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_TRUE(finished);
  EXPECT_FALSE(sdk().bannerVisible());
  EXPECT_FALSE(ads().IsAdOpened);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace vx::test
