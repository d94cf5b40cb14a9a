// The direct-network path end to end on the manual clock, over the simulated network: consent,
// the SDK's start-up and its retries, adverts shown through the ad service, the app-open advert
// on return and the banner.
#include "DirectPathFixture.h"

#include "ads/AppOpenAdController.h"
#include "ads/BannerAdController.h"
#include "ads/DirectAdsInitializer.h"
#include "ads/InterstitialAdController.h"
#include "ads/RewardedAdController.h"
#include "home/HomeLayout.h"
#include "home/SettingsModal.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "ui/AlertManager.h"
#include "platform/time/Time.h"

#include <optional>

namespace vx::test {
namespace {

class DirectPathTest : public DirectPathFixture {};

// ---- Consent, then the SDK, then the adverts ----

struct ConsentCase {
  const char* name;
  bool required;
  bool given;
  bool storedFromEarlierRun;
  bool adverts;
};

class DirectConsentTest : public DirectPathFixture, public testing::WithParamInterface<ConsentCase> {
 protected:
  SimulatedDirectAdConfig Config() override {
    auto c = SimulatedDirectAdConfig::Deterministic();
    c.consent.required = GetParam().required;
    c.consent.given = GetParam().given;
    c.consent.formSeconds = 2;
    return c;
  }
};

TEST_P(DirectConsentTest, TheSdkStartsOnceConsentAllowsAdvertsAndOnlyThenAreAdvertsRequested) {
  const ConsentCase& c = GetParam();
  if (c.storedFromEarlierRun) Prefs::SetInt(SimulatedAdConsent::StatusKey, static_cast<int>(ConsentStatus::Obtained));
  RemoteConfig::Update([&](RemoteSnapshot& v) { v.IsReady = true; });
  Advance(1);
  if (c.required && !c.storedFromEarlierRun) {
    EXPECT_TRUE(consent_->formShowing()) << "the player is still answering";
    EXPECT_EQ(sdk().initializeCalls(), 0);
    EXPECT_EQ(sdk().loadRequests(AdFormat::Interstitial), 0);
    EXPECT_FALSE(ads().IsInterstitialReady());
    EXPECT_EQ(sdk().loadRequests(AdFormat::Interstitial), 0) << "asking before the start loads nothing";
  }
  Advance(3);
  EXPECT_EQ(consent_->consentFormsShown(), c.required && !c.storedFromEarlierRun ? 1 : 0);
  // Consent stored by an earlier run starts the SDK at once, and the gathering asks again: still one start.
  EXPECT_EQ(sdk().initializeCalls(), c.adverts ? 1 : 0);
  EXPECT_EQ(log_.Count("[GoogleAdsManager] InitAsync complete."), c.adverts ? 1 : 0);
  for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
    EXPECT_EQ(sdk().loadRequests(f), c.adverts ? 1 : 0) << AdFormatName(f);
  }
  EXPECT_EQ(ads().IsInterstitialReady(), c.adverts);
  EXPECT_EQ(ads().IsRewardedVideoAvailable(), c.adverts);
  EXPECT_EQ(log_.Count("[AdjustManager] Adjust.InitSdk called."), 1) << "attribution starts either way";

  // Without consent the game plays on without adverts.
  int continued = 0;
  ads().ShowInterstitialAndContinue([&] { ++continued; });
  EXPECT_EQ(continued, c.adverts ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Table, DirectConsentTest,
                         testing::Values(ConsentCase{"NotRequired", false, true, false, true},
                                         ConsentCase{"Given", true, true, false, true},
                                         ConsentCase{"Refused", true, false, false, false},
                                         ConsentCase{"StoredAndGivenAgain", true, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- A start-up that never brings a status ----

TEST_F(DirectPathTest, AStartWithoutStatusIsRetriedFiveTimesThenTheGamePlaysOnUntilTheAppComesBack) {
  sdk().script().NextInits(InitOutcome::NoStatus, 100);
  RemoteConfig::Update([&](RemoteSnapshot& v) { v.IsReady = true; });
  Advance(80);
  EXPECT_EQ(sdk().initializeCalls(), 6);
  EXPECT_EQ(log_.Count("[GoogleMobileAdsController] Couldn't initialize."), 6);
  ExpectBackoff(RetryDelays("[GoogleMobileAdsController] init"), 5);
  EXPECT_EQ(log_.Count("[GoogleMobileAdsController] giving up after 5 failed init attempts; will rearm on foreground."), 1);
  EXPECT_FALSE(log_.Contains("[GoogleAdsManager] MobileAds SDK initialized."));

  int continued = 0;
  ads().ShowInterstitialAndContinue([&] { ++continued; });
  std::vector<bool> answers;
  ads().ShowRewardedAd([&](bool g) { answers.push_back(g); });
  EXPECT_EQ(continued, 1);
  EXPECT_EQ(answers, std::vector<bool>{false});

  // Back in the foreground: a fresh start from retry #1, and this time the SDK answers.
  sdk().script().Clear();
  log_.Clear();
  sdk().script().NextInits(InitOutcome::NoStatus);
  AwayFor(5);
  Advance(4);
  EXPECT_EQ(RetryDelays("[GoogleMobileAdsController] init").size(), 1u);
  EXPECT_TRUE(log_.Contains("[GoogleMobileAdsController] init retry #1 scheduled in "));
  EXPECT_TRUE(log_.Contains("[GoogleAdsManager] InitAsync complete."));
  EXPECT_TRUE(ads().IsInterstitialReady());
}

TEST_F(DirectPathTest, ComingBackWhileAStartIsOutstandingOrARetryIsPendingStartsNothingMore) {
  sdk().script().NextInits(InitOutcome::Silent);
  RemoteConfig::Update([&](RemoteSnapshot& v) { v.IsReady = true; });
  Advance(1);
  ASSERT_EQ(sdk().initializeCalls(), 1);
  AwayFor(1);
  engine().SetFocused(false);
  Frames(1);
  engine().SetFocused(true);
  Frames(2);
  EXPECT_EQ(sdk().initializeCalls(), 1) << "a start is outstanding";
}

TEST_F(DirectPathTest, ComingBackWhileARetryIsPendingLeavesTheRetryToDoIt) {
  sdk().script().NextInits(InitOutcome::NoStatus);
  RemoteConfig::Update([&](RemoteSnapshot& v) { v.IsReady = true; });
  Advance(0.5);
  ASSERT_TRUE(DirectAdsInitializer::Instance()->retryPending());
  // Away, game time stands still: the retry is still pending on return.
  AwayFor(60);
  engine().SetFocused(false);
  Frames(1);
  engine().SetFocused(true);
  Frames(2);
  EXPECT_EQ(sdk().initializeCalls(), 1);
  Advance(3);
  EXPECT_EQ(sdk().initializeCalls(), 2) << "the retry itself";
  EXPECT_EQ(DirectAdsInitializer::IsInitialized(), std::optional<bool>(true));
}

// ---- Showing through the ad service ----

struct RewardedCase {
  const char* name;
  ShowOutcome outcome;
  bool granted;
  bool seen;  ///< the advert was on screen, so it counts
};

class DirectRewardedTest : public DirectPathFixture, public testing::WithParamInterface<RewardedCase> {};

TEST_P(DirectRewardedTest, TheAnswerComesOnceAndTheShowIsCountedOnce) {
  const RewardedCase& c = GetParam();
  ASSERT_TRUE(StartAds());
  sdk().script().NextShow(AdFormat::Rewarded, c.outcome, 3);
  std::vector<bool> answers;
  int finished = 0;
  ads().OnRewardedAdFinish.Add([&] { ++finished; });
  ads().ShowRewardedAd([&](bool g) { answers.push_back(g); });
  EXPECT_TRUE(ads().IsAdOpened);
  Advance(sdk().config().adverts.rewardedSeconds + 1);
  if (sdk().IsShowing()) {
    EXPECT_TRUE(sdk().TapClose());
  }
  Frames(3);
  EXPECT_EQ(answers, std::vector<bool>{c.granted});
  EXPECT_FALSE(ads().IsAdOpened);
  EXPECT_EQ(finished, c.seen ? 1 : 0);
  EXPECT_EQ(ads().RewardedAdImpressions(), c.seen ? 1u : 0u) << "only an advert shown counts";
  EXPECT_EQ(log_.Count("[ANALYTICS] New ad event: Rw_watched"), c.granted ? 1 : 0);
  EXPECT_EQ(audio_->pauseCalls(), (std::vector<bool>{true, false}));
  Frames(3);
  EXPECT_TRUE(ads().IsRewardedVideoAvailable()) << "the next one has loaded";
}

INSTANTIATE_TEST_SUITE_P(Table, DirectRewardedTest,
                         testing::Values(RewardedCase{"Skipped", ShowOutcome::ClosedEarly, false, true},
                                         RewardedCase{"Watched", ShowOutcome::Watched, true, true},
                                         RewardedCase{"DisplayFails", ShowOutcome::DisplayFails, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DirectPathTest, AnInterstitialStopsGameTimeUntilItClosesThenTheContinuationRuns) {
  ASSERT_TRUE(StartAds());
  int continued = 0;
  ads().ShowInterstitialAndContinue([&] { ++continued; });
  Frames(3);
  EXPECT_EQ(sdk().showingFormat(), AdFormat::Interstitial);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_EQ(continued, 0);
  Advance(sdk().config().adverts.interstitialSeconds);
  EXPECT_TRUE(sdk().TapClose());
  Frames(3);
  EXPECT_EQ(continued, 1);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(ads().InterstitialAdImpressions(), 1u);
  EXPECT_EQ(ads().TotalInterstitialViews(), 1);
  EXPECT_EQ(log_.Count("[ANALYTICS] New ad event: Int_watched"), 1);
  EXPECT_TRUE(log_.Contains("[GoogleAdsManager] Interstitial dismissed."));
}

TEST_F(DirectPathTest, OnlyAnInterstitialShownCountsAndItIsWatchedAtItsClose) {
  ASSERT_TRUE(StartAds());
  int continued = 0;
  int finished = 0;
  ads().OnInterstitialAdFinish.Add([&] { ++finished; });
  // The network cannot display it: the game goes on and nothing counts.
  sdk().script().NextShow(AdFormat::Interstitial, ShowOutcome::DisplayFails);
  ads().ShowInterstitialAndContinue([&] { ++continued; });
  Frames(5);
  EXPECT_EQ(continued, 1);
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(ads().IsAdOpened);
  EXPECT_EQ(audio_->pauseCalls(), (std::vector<bool>{true, false}));
  EXPECT_EQ(ads().InterstitialAdImpressions(), 0u);
  EXPECT_EQ(ads().TotalInterstitialViews(), 0);
  EXPECT_EQ(log_.Count("Int_watched"), 0);

  // The refused advert was dropped and another loaded; shown, it counts once it has closed.
  ASSERT_TRUE(ads().IsInterstitialReady());
  ads().ShowInterstitialAndContinue([&] { ++continued; });
  Frames(3);
  ASSERT_EQ(sdk().showingFormat(), AdFormat::Interstitial);
  EXPECT_EQ(log_.Count("Int_watched"), 0) << "not while it is on screen";
  Advance(sdk().config().adverts.interstitialSeconds);
  EXPECT_TRUE(sdk().TapClose());
  Frames(3);
  EXPECT_EQ(continued, 2);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(ads().InterstitialAdImpressions(), 1u);
  EXPECT_EQ(ads().TotalInterstitialViews(), 1);
  EXPECT_EQ(log_.Count("[ANALYTICS] New ad event: Int_watched"), 1);
}

class ExpiringDirectPathTest : public DirectPathFixture {
 protected:
  SimulatedDirectAdConfig Config() override {
    SimulatedDirectAdConfig c = SimulatedDirectAdConfig::Deterministic();
    c.adverts.heldAdvertExpirySeconds = 3600;
    return c;
  }
};

TEST_F(ExpiringDirectPathTest, HeldAdvertsPastTheirExpiryAreDroppedAndReplaced) {
  ASSERT_TRUE(StartAds());
  ASSERT_TRUE(ads().IsInterstitialReady());
  ASSERT_TRUE(ads().IsRewardedVideoAvailable());
  const int interstitialLoads = sdk().loadRequests(AdFormat::Interstitial);
  const int rewardedLoads = sdk().loadRequests(AdFormat::Rewarded);
  AwayFor(3601);
  EXPECT_FALSE(ads().IsInterstitialReady());
  EXPECT_FALSE(ads().IsRewardedVideoAvailable());
  EXPECT_EQ(sdk().loadRequests(AdFormat::Interstitial), interstitialLoads + 1);
  EXPECT_EQ(sdk().loadRequests(AdFormat::Rewarded), rewardedLoads + 1);
  Frames(3);
  ASSERT_TRUE(ads().IsInterstitialReady());
  ASSERT_TRUE(ads().IsRewardedVideoAvailable());
  std::vector<bool> answers;
  ads().ShowRewardedAd([&](bool granted) { answers.push_back(granted); });
  Advance(sdk().config().adverts.rewardedSeconds + 1);
  EXPECT_TRUE(sdk().TapClose());
  Frames(3);
  EXPECT_EQ(answers, std::vector<bool>{true}) << "rewarded videos go on for the rest of the session";
}

// ---- The app-open advert when the player comes back ----

TEST_F(DirectPathTest, NoAppOpenAdvertOnReturnWhileAnotherAdvertIsOpen) {
  RemoteConfig::Update([&](RemoteSnapshot& v) { v.AppOpen = 1; });
  Prefs::SetInt("EntranceCount", 1);
  ASSERT_TRUE(StartAds());
  for (const AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
    SCOPED_TRACE(AdFormatName(format));
    const int before = sdk().showRequests(AdFormat::AppOpen);
    if (format == AdFormat::Interstitial) {
      ads().ShowInterstitial();
    } else {
      ads().ShowRewardedAd([](bool) {});
    }
    Frames(3);
    ASSERT_EQ(sdk().showingFormat(), format);
    AwayFor(20);  // the advert's link, and back
    EXPECT_EQ(sdk().showRequests(AdFormat::AppOpen), before);
    EXPECT_EQ(sdk().showingFormat(), format);
    Advance(sdk().config().adverts.rewardedSeconds + 1);
    EXPECT_TRUE(sdk().TapClose());
    Frames(5);
  }
  EXPECT_TRUE(log_.Contains("no app-open advert on return: another advert is open"));
  AwayFor(20);
  EXPECT_EQ(sdk().showingFormat(), AdFormat::AppOpen) << "with nothing open it shows";
}



TEST_F(DirectPathTest, AnAppOpenAdvertShowsOnReturnUntilItIsFourHoursOld) {
  RemoteConfig::Update([&](RemoteSnapshot& v) { v.AppOpen = 1; });
  Prefs::SetInt("EntranceCount", 1);
  ASSERT_TRUE(StartAds());
  EXPECT_EQ(sdk().showRequests(AdFormat::AppOpen), 0) << "the launch is the loading scene's";

  AwayFor(4 * 3600 - 60);
  EXPECT_EQ(sdk().showingFormat(), AdFormat::AppOpen);
  Advance(sdk().config().adverts.appOpenSeconds);
  EXPECT_TRUE(sdk().TapClose());
  Frames(5);
  ASSERT_TRUE(AppOpenAdController::Instance()->IsAdReady()) << "the next one has loaded";

  const int loads = sdk().loadRequests(AdFormat::AppOpen);
  AwayFor(4 * 3600 + 60);
  EXPECT_FALSE(sdk().IsShowing());
  EXPECT_EQ(sdk().showRequests(AdFormat::AppOpen), 1);
  EXPECT_EQ(sdk().loadRequests(AdFormat::AppOpen), loads + 1) << "an expired advert is replaced";
}

// ---- The banner ----

TEST_F(DirectPathTest, TheBannerStaysUpAcrossScenesWithOneView) {
  ASSERT_TRUE(StartAds());
  ads().ShowBanner();
  Frames(3);
  EXPECT_TRUE(sdk().bannerVisible());
  EXPECT_GT(AdService::BannerHeight(), 0.0f);

  std::map<int, SceneInfo> list;
  list[1] = {"Home", [](Scene&) {}};
  list[2] = {"Main", [](Scene&) {}};
  engine().SetSceneList(std::move(list));
  for (int scene : {2, 1, 2}) {
    engine().LoadScene(scene);
    Frames(2);
    EXPECT_TRUE(sdk().bannerVisible()) << scene;
    // The game screen asks for the banner each time it is made.
    if (scene == 2) ads().ShowBanner();
    Frames(3);
    EXPECT_TRUE(sdk().bannerVisible()) << scene;
  }
  EXPECT_TRUE(BannerAdController::Instance()->IsLoaded());
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

class DirectPrivacyButtonTest : public DirectPathFixture {
 protected:
  SimulatedDirectAdConfig Config() override {
    auto c = SimulatedDirectAdConfig::Deterministic();
    c.consent.required = true;
    c.consent.formSeconds = 1;
    return c;
  }
};

TEST_F(DirectPrivacyButtonTest, TheSettingsPrivacyButtonOpensTheConsentControllersFormOnce) {
  RemoteConfig::Update([&](RemoteSnapshot& v) { v.IsReady = true; });
  Advance(3);
  ASSERT_TRUE(ads().IsGDPR()) << "consent rules apply: the privacy options are offered";
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  SettingsModal* modal = HomeLayout::BuildSettingsModal(canvas);
  modal->Show();
  Frames(2);
  ASSERT_TRUE(modal->gdprSettingsBtn->activeSelf());
  // Opening the dialog again binds nothing twice.
  modal->Hide();
  Advance(1);
  modal->Show();
  Frames(2);

  const int before = consent_->privacyFormsShown();
  modal->gdprSettingsBtn->GetComponent<Button>()->Press();
  Frames(2);
  EXPECT_TRUE(consent_->formShowing());
  Advance(2);
  EXPECT_EQ(consent_->privacyFormsShown(), before + 1);
  EXPECT_FALSE(consent_->formShowing());
  EXPECT_FALSE(AlertManager::HasInstance()) << "the form is the answer: no busy alert over it";

  // The service's own flow: the form, then the busy alert it was opened behind goes.
  AlertManager* alerts = AlertManager::Instance();
  alerts->ShowAlert("PROCESSING", "Loading privacy options", true);
  ads().LoadAndShowCmpFlow();
  Advance(0.5);
  EXPECT_TRUE(consent_->formShowing());
  EXPECT_TRUE(alerts->modal->IsActive());
  Advance(2);
  EXPECT_EQ(consent_->privacyFormsShown(), before + 2);
  EXPECT_FALSE(alerts->modal->IsActive());
}

}  // namespace
}  // namespace vx::test
