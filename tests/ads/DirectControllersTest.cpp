// The direct network's advert controllers over the simulated network: retries and re-arming,
// one load in flight, the banner's pending show, and the app-open advert's callers.
#include "DirectPathFixture.h"

#include "ads/AppOpenAdController.h"
#include "ads/BannerAdController.h"
#include "ads/InterstitialAdController.h"
#include "ads/RewardedAdController.h"

namespace vx::test {
namespace {

FullScreenAdController* ControllerOf(AdFormat format) {
  switch (format) {
    case AdFormat::AppOpen: return AppOpenAdController::Instance();
    case AdFormat::Rewarded: return RewardedAdController::Instance();
    default: return InterstitialAdController::Instance();
  }
}

struct FormatCase {
  AdFormat format;
  const char* label;
};

class FullScreenRetryTest : public DirectPathFixture, public testing::WithParamInterface<FormatCase> {};

TEST_P(FullScreenRetryTest, FiveRetriesWithTheBackoffThenGivingUpUntilTheAppComesBack) {
  const FormatCase& c = GetParam();
  sdk().script().NextLoads(c.format, DirectLoadOutcome::NoFill, 7);
  RemoteConfig::Update([&](RemoteSnapshot& v) { v.IsReady = true; });
  Advance(80);
  const std::string label = std::string("[") + c.label + "]";
  EXPECT_EQ(log_.Count(label + " load failed: "), 6);
  ExpectBackoff(RetryDelays(label), 5);
  EXPECT_EQ(log_.Count(label + " giving up after 5 failed loads; will rearm on foreground."), 1);
  FullScreenAdController* controller = ControllerOf(c.format);
  ASSERT_NE(controller, nullptr);
  EXPECT_FALSE(controller->HasAd());

  // Back in the foreground the count starts again: the next failure is retry #1.
  log_.Clear();
  AwayFor(1);
  Frames(3);
  EXPECT_TRUE(log_.Contains(label + " retry #1 scheduled in "));
  Advance(3);
  EXPECT_TRUE(controller->HasAd()) << "the retry fills";
}

TEST_P(FullScreenRetryTest, ASuccessResetsTheCountAndAPendingRetryIsNotDoubled) {
  const FormatCase& c = GetParam();
  sdk().script().NextLoads(c.format, DirectLoadOutcome::NoFill, 3);
  RemoteConfig::Update([&](RemoteSnapshot& v) { v.IsReady = true; });
  Advance(0.5);
  FullScreenAdController* controller = ControllerOf(c.format);
  ASSERT_TRUE(controller && controller->retryPending());
  const int loads = sdk().loadRequests(c.format);
  EXPECT_FALSE(controller->CanShowAd());
  EXPECT_EQ(sdk().loadRequests(c.format), loads) << "a pending retry is not joined by a second load";

  Advance(30);
  ASSERT_TRUE(controller->HasAd());
  EXPECT_EQ(controller->retryCount(), 0);
  log_.Clear();
  sdk().script().NextLoads(c.format, DirectLoadOutcome::Error);
  controller->LoadAd();
  Frames(3);
  EXPECT_TRUE(log_.Contains(std::string("[") + c.label + "] retry #1 scheduled in "));
}

INSTANTIATE_TEST_SUITE_P(Formats, FullScreenRetryTest,
                         testing::Values(FormatCase{AdFormat::Interstitial, "InterstitialAd"},
                                         FormatCase{AdFormat::Rewarded, "RewardedAd"},
                                         FormatCase{AdFormat::AppOpen, "AppOpenAd"}),
                         [](const auto& info) { return std::string(info.param.label); });

class DirectControllersTest : public DirectPathFixture {};

TEST_F(DirectControllersTest, ALoadAskedForWhileOneIsInFlightStartsNothingAndLeavesNoAdvertBehind) {
  ASSERT_TRUE(StartAds());
  InterstitialAdController* inter = InterstitialAdController::Instance();
  const int loads = sdk().loadRequests(AdFormat::Interstitial);
  const int live = sdk().liveAdverts();
  sdk().script().SetLoadLatency(1);
  inter->LoadAd();
  inter->LoadAd();
  Frames(2);
  inter->LoadAd();
  EXPECT_EQ(sdk().loadRequests(AdFormat::Interstitial), loads + 1);
  Advance(1.5);
  ASSERT_TRUE(inter->HasAd());
  EXPECT_EQ(inter->retiredAdverts(), 1u) << "the replaced advert waits out its grace period";
  EXPECT_EQ(sdk().liveAdverts(), live + 1) << "every advert made is held or retired";
  Advance(FullScreenAdController::RevenueGracePeriodSeconds + 1);
  EXPECT_EQ(inter->retiredAdverts(), 0u);
  EXPECT_EQ(sdk().liveAdverts(), live);
}

TEST_F(DirectControllersTest, AShowBeforeAnyLoadMakesLoadsAndThenShowsTheBanner) {
  ASSERT_TRUE(StartAds());
  BannerAdController* banner = BannerAdController::Instance();
  ASSERT_FALSE(banner->HasView());
  log_.Clear();
  banner->ShowAd();
  Frames(3);
  std::vector<std::string> lines;
  for (const auto& l : log_.Lines()) {
    if (l.text.find("[BannerAdController]") != std::string::npos) lines.push_back(l.text);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"[BannerAdController] BannerView is null, loading and will show once ready.",
                                             "[BannerAdController] LoadAd start.",
                                             "[BannerAdController] load success."}));
  EXPECT_TRUE(sdk().bannerVisible());
  EXPECT_FALSE(banner->pendingShow());
}

TEST_F(DirectControllersTest, HidingDuringTheLoadKeepsTheLoadedBannerHidden) {
  ASSERT_TRUE(StartAds());
  BannerAdController* banner = BannerAdController::Instance();
  banner->LoadAd(AdPosition::Bottom);
  banner->HideAd();
  banner->ShowAd();
  banner->HideAd();
  Frames(3);
  EXPECT_TRUE(banner->IsLoaded());
  EXPECT_FALSE(sdk().bannerVisible());
}

TEST_F(DirectControllersTest, DestroyingTheBannerCancelsItsRetry) {
  ASSERT_TRUE(StartAds());
  BannerAdController* banner = BannerAdController::Instance();
  sdk().script().NextLoads(AdFormat::Banner, DirectLoadOutcome::NoFill);
  banner->ShowAd();
  Frames(3);
  ASSERT_TRUE(banner->retryPending());
  banner->DestroyAd();
  EXPECT_FALSE(banner->retryPending());
  const int loads = sdk().loadRequests(AdFormat::Banner);
  Advance(10);
  EXPECT_EQ(sdk().loadRequests(AdFormat::Banner), loads);
  EXPECT_FALSE(banner->HasView());
}

TEST_F(DirectControllersTest, TheBannerReArmsOnlyWhenItsViewGaveUp) {
  ASSERT_TRUE(StartAds());
  BannerAdController* banner = BannerAdController::Instance();
  banner->ShowAd();
  Frames(3);
  ASSERT_TRUE(banner->IsLoaded());
  int loads = sdk().loadRequests(AdFormat::Banner);
  AwayFor(5);
  EXPECT_EQ(sdk().loadRequests(AdFormat::Banner), loads) << "a loaded banner stays as it is";

  // A load in flight is not doubled by coming back.
  sdk().script().SetLoadLatency(3);
  banner->LoadAd(AdPosition::Bottom);
  loads = sdk().loadRequests(AdFormat::Banner);
  AwayFor(5);
  EXPECT_EQ(sdk().loadRequests(AdFormat::Banner), loads);
  Advance(4);
  EXPECT_TRUE(banner->IsLoaded());

  sdk().script().SetLoadLatency(0);
  sdk().script().NextLoads(AdFormat::Banner, DirectLoadOutcome::NoFill, 7);
  banner->LoadAd(AdPosition::Bottom);
  Advance(80);
  EXPECT_EQ(log_.Count("[BannerAdController] giving up after 5 failed loads; will rearm on foreground."), 1);
  ExpectBackoff(RetryDelays("[BannerAdController]"), 5);
  log_.Clear();
  AwayFor(1);
  Frames(3);
  EXPECT_TRUE(log_.Contains("[BannerAdController] retry #1 scheduled in "));
}

TEST_F(DirectControllersTest, ASecondAppOpenCallerIsAnsweredAtOnceAndTheFirstAtTheClose) {
  ASSERT_TRUE(StartAds());
  AppOpenAdController* appOpen = AppOpenAdController::Instance();
  int first = 0, second = 0;
  appOpen->ShowAd([&] { ++first; });
  Frames(2);
  ASSERT_TRUE(appOpen->IsShowing());
  appOpen->ShowAd([&] { ++second; });
  EXPECT_EQ(second, 1);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(sdk().showRequests(AdFormat::AppOpen), 1) << "the showing advert is left alone";
  Advance(sdk().config().adverts.appOpenSeconds);
  EXPECT_TRUE(sdk().TapClose());
  Frames(3);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(appOpen->IsShowing());
}

TEST_F(DirectControllersTest, AnAppOpenAdvertOlderThanFourHoursIsNotShownButReplaced) {
  ASSERT_TRUE(StartAds());
  AppOpenAdController* appOpen = AppOpenAdController::Instance();
  AwayFor(4 * 3600 + 60);
  EXPECT_TRUE(appOpen->IsExpired());
  EXPECT_FALSE(ads().IsAppOpenReady());
  const int loads = sdk().loadRequests(AdFormat::AppOpen);
  int closed = 0;
  appOpen->ShowAd([&] { ++closed; });
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(sdk().showRequests(AdFormat::AppOpen), 0);
  EXPECT_EQ(sdk().loadRequests(AdFormat::AppOpen), loads + 1);
  Frames(3);
  EXPECT_TRUE(ads().IsAppOpenReady());
}

class ManagerWaiter : public Component {
 public:
  bool done = false;
  void Start() override { StartRoutine(Wait()); }
  Routine Wait() {
    co_await DirectAdsManager::Instance()->InitAsync();
    done = true;
  }
};

TEST_F(DirectControllersTest, ASecondInitAsyncReturnsAtOnce) {
  ASSERT_TRUE(StartAds());
  auto* waiter = GameObject::Create("Waiter")->AddComponent<ManagerWaiter>();
  Frames(2);
  EXPECT_TRUE(waiter->done);
  EXPECT_EQ(log_.Count("[GoogleAdsManager] InitAsync start."), 1);
}

}  // namespace
}  // namespace vx::test
