#include "platform/sdk/ads/DirectAds.h"
#include "platform/sdk/ads/SimulatedDirectAds.h"
#include "sdk/DirectAdsFixture.h"

#include <gtest/gtest.h>

namespace vx::test {
namespace {

using Strings = std::vector<std::string>;

class SimulatedDirectAdsTest : public DirectAdsFixture {};

TEST_F(SimulatedDirectAdsTest, AnswersComeOnTheWorkerThreadAndAHopToTheMainThreadRunsInTheNextFrame) {
  auto& sdk = Make(SimulatedDirectAdConfig::Deterministic(), false);
  std::thread::id answeredOn;
  std::int64_t answeredIn = -1, hoppedIn = -1;
  bool hopOnMain = false;
  const auto main = std::this_thread::get_id();
  const auto askedIn = Time::frameCount();
  sdk.Initialize([&](std::optional<InitializationStatus>) {
    answeredOn = std::this_thread::get_id();
    answeredIn = Time::frameCount();
    DirectAds::RunOnMainThread([&] {
      hoppedIn = Time::frameCount();
      hopOnMain = std::this_thread::get_id() == main;
    });
  });
  EXPECT_EQ(answeredIn, -1) << "never inside the asking call";
  Frames(3);
  EXPECT_NE(answeredOn, std::this_thread::get_id());
  EXPECT_EQ(answeredOn, sdk.listenerThread());
  EXPECT_EQ(answeredIn, askedIn + 1);
  EXPECT_EQ(hoppedIn, answeredIn + 1);
  EXPECT_TRUE(hopOnMain);
}

TEST_F(SimulatedDirectAdsTest, InitialisationAnswersWithEveryAdapterOrWithoutAStatusAsConfigured) {
  struct Case {
    int noStatusAttempts;
    std::vector<bool> statusPerCall;
  };
  for (const Case& c : {Case{0, {true, true}}, Case{2, {false, false, true, true}}, Case{-1, {false, false, false}}}) {
    auto config = SimulatedDirectAdConfig::Deterministic();
    config.adverts.networks = {"Simulated Direct", "Simulated Meadow"};
    config.adverts.initLatencySeconds = 0.5f;
    config.initNoStatusAttempts = c.noStatusAttempts;
    auto& sdk = Make(config, false);
    std::vector<bool> got;
    for (std::size_t i = 0; i < c.statusPerCall.size(); ++i) {
      std::optional<InitializationStatus> status;
      sdk.Initialize([&](std::optional<InitializationStatus> s) {
        got.push_back(s.has_value());
        status = std::move(s);
      });
      const bool started = sdk.IsInitialized();
      Advance(0.3);
      // A started SDK answers on the next frame.
      if (!started) {
        EXPECT_EQ(got.size(), i) << "answers after its latency";
      }
      Advance(0.3);
      ASSERT_EQ(got.size(), i + 1);
      if (status) {
        ASSERT_EQ(status->adapterStatusMap.size(), 2u);
        for (const auto& [name, adapter] : status->adapterStatusMap) {
          EXPECT_FALSE(name.empty());
          EXPECT_EQ(adapter.state, AdapterState::Ready);
        }
      }
    }
    EXPECT_EQ(got, c.statusPerCall) << "no-status attempts " << c.noStatusAttempts;
    EXPECT_EQ(sdk.initializeCalls(), static_cast<int>(c.statusPerCall.size()));
    EXPECT_EQ(sdk.IsInitialized(), c.statusPerCall.back());
  }
}

TEST_F(SimulatedDirectAdsTest, AScriptedSilentInitialisationNeverAnswers) {
  auto& sdk = Make(SimulatedDirectAdConfig::Deterministic(), false);
  sdk.script().NextInits(InitOutcome::Silent);
  int answers = 0;
  sdk.Initialize([&](std::optional<InitializationStatus>) { ++answers; });
  Advance(60);
  EXPECT_EQ(answers, 0);
  EXPECT_FALSE(sdk.IsInitialized());
}

TEST_F(SimulatedDirectAdsTest, LoadsAnswerWithTheirOutcomeAfterTheirLatency) {
  struct Case {
    DirectLoadOutcome outcome;
    double answersAfter;  // seconds
    bool advert;
    int errorCode;  // -1: no error
  };
  const Case cases[] = {
      {DirectLoadOutcome::Fill, 1.0, true, -1},     {DirectLoadOutcome::NoFill, 1.0, false, 3},
      {DirectLoadOutcome::Timeout, 8.0, false, 2},  {DirectLoadOutcome::Error, 1.0, false, 0},
      {DirectLoadOutcome::Empty, 1.0, false, -1},
  };
  for (const Case& c : cases) {
    auto config = SimulatedDirectAdConfig::Deterministic();
    config.loadTimeoutSeconds = 8;
    auto& sdk = Make(config);
    sdk.script().SetLoadLatency(1.0f);
    sdk.script().NextLoads(AdFormat::Rewarded, c.outcome);
    int answers = 0;
    std::shared_ptr<FullScreenAd> ad;
    std::optional<AdError> error;
    sdk.Load(AdFormat::Rewarded, "rw", {}, [&](std::shared_ptr<FullScreenAd> a, std::optional<AdError> e) {
      ++answers;
      ad = std::move(a);
      error = std::move(e);
    });
    Advance(c.answersAfter - 0.1);
    EXPECT_EQ(answers, 0) << static_cast<int>(c.outcome);
    Advance(0.2);
    ASSERT_EQ(answers, 1) << static_cast<int>(c.outcome);
    EXPECT_EQ(ad != nullptr, c.advert);
    EXPECT_EQ(error ? error->code : -1, c.errorCode);
    if (ad) {
      EXPECT_EQ(ad->format(), AdFormat::Rewarded);
      EXPECT_EQ(ad->adUnitId(), "rw");
      EXPECT_TRUE(ad->CanShowAd());
      auto response = ad->GetResponseInfo();
      ASSERT_TRUE(response && response->loadedAdapterResponseInfo);
      EXPECT_EQ(response->loadedAdapterResponseInfo->adSourceName, "TestSource");
    }
  }
}

TEST_F(SimulatedDirectAdsTest, LoadsThatCannotStartFailOnTheNextFrame) {
  struct Case {
    bool started;
    AdFormat format;
    std::string unit;
    int code;
  };
  for (const Case& c : {Case{false, AdFormat::Interstitial, "i", 0}, Case{true, AdFormat::Banner, "b", 1},
                        Case{true, AdFormat::AppOpen, "", 1}}) {
    auto& sdk = Make(SimulatedDirectAdConfig::Deterministic(), c.started);
    std::optional<AdError> error;
    bool advert = false;
    sdk.Load(c.format, c.unit, {}, [&](std::shared_ptr<FullScreenAd> a, std::optional<AdError> e) {
      advert = a != nullptr;
      error = e;
    });
    Frames(1);
    ASSERT_TRUE(error.has_value()) << AdFormatName(c.format) << " '" << c.unit << "'";
    EXPECT_EQ(error->code, c.code);
    EXPECT_FALSE(advert);
  }
}

TEST_F(SimulatedDirectAdsTest, AnInterstitialOpensPaysCountsDownAndClosesOnlyOnceItsCloseButtonShows) {
  auto& sdk = Make();
  sdk.script().NextValue(AdFormat::Interstitial, AdValue{12345, "EUR", AdValuePrecision::Precise});
  auto ad = LoadOne(AdFormat::Interstitial);
  CallLog calls;
  calls.Listen(*ad);
  ad->Show();
  EXPECT_FALSE(ad->CanShowAd()) << "an advert shows once";
  EXPECT_TRUE(calls.names.empty());
  Frames(1);
  EXPECT_EQ(calls.names, (Strings{"opened", "impression", "paid:12345EUR"}));
  EXPECT_TRUE(overlay_->open);
  EXPECT_EQ(overlay_->views.back().secondsLeft, 5);
  EXPECT_EQ(overlay_->views.back().network, "TestSource");
  EXPECT_FALSE(overlay_->views.back().closable);
  EXPECT_FALSE(sdk.TapClose());

  EXPECT_TRUE(sdk.TapAdvert());
  Advance(2.05);
  EXPECT_EQ(overlay_->views.back().secondsLeft, 3);
  Advance(3);
  EXPECT_TRUE(overlay_->views.back().closable);
  EXPECT_EQ(calls.names.back(), "clicked");
  EXPECT_TRUE(sdk.TapClose());
  Frames(1);
  EXPECT_EQ(calls.names.back(), "closed");
  EXPECT_FALSE(overlay_->open);
  EXPECT_FALSE(sdk.IsShowing());
  EXPECT_EQ(calls.onMainThread, 0);

  ad->Show();  // shown before
  Frames(1);
  EXPECT_EQ(calls.names.back(), "showFailed:The advert has already been shown");
}

TEST_F(SimulatedDirectAdsTest, ARewardedAdvertRewardsOnlyWhenWatchedToTheEndAndBeforeItCloses) {
  struct Case {
    ShowOutcome outcome;
    float closeAfter;
    Strings tail;
  };
  const Case cases[] = {
      {ShowOutcome::Watched, 0, {"reward", "closed"}},
      {ShowOutcome::ClosedEarly, 14.0f, {"paid:14000USD", "closed"}},
  };
  for (const Case& c : cases) {
    auto& sdk = Make();
    sdk.script().NextValue(AdFormat::Rewarded, AdValue{14000, "USD", AdValuePrecision::Estimated});
    auto ad = LoadOne(AdFormat::Rewarded);
    sdk.script().NextShow(AdFormat::Rewarded, c.outcome, c.closeAfter);
    CallLog calls;
    calls.Listen(*ad);
    ad->Show([&](const AdReward& r) { calls("reward"); EXPECT_GT(r.amount, 0); });
    Advance(14.5);
    EXPECT_EQ(std::count(calls.names.begin(), calls.names.end(), "reward"), 0) << "15 s to watch";
    Advance(1.5);
    ASSERT_GE(calls.names.size(), 2u);
    EXPECT_EQ(Strings(calls.names.end() - 2, calls.names.end()), c.tail);
    EXPECT_EQ(calls.onMainThread, 0);
  }
}

TEST_F(SimulatedDirectAdsTest, ARewardedAdvertLeftByItsCloseButtonBeforeTheEndGivesNoReward) {
  auto& sdk = Make();
  auto ad = LoadOne(AdFormat::Rewarded);
  int rewards = 0, closed = 0;
  ad->closed.Add([&] { ++closed; });
  ad->Show([&](const AdReward&) { ++rewards; });
  Advance(5);
  EXPECT_TRUE(sdk.TapClose()) << "a rewarded advert may be left early";
  Advance(20);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(rewards, 0);
}

TEST_F(SimulatedDirectAdsTest, RefusedShowsRaiseOnlyShowFailed) {
  struct Case {
    const char* what;
    float showFailRate;
    bool scriptedFailure;
    bool anotherShowing;
    std::string message;
  };
  const Case cases[] = {
      {"scripted", 0, true, false, "The advert could not be displayed"},
      {"show fail rate 1", 1, false, false, "The advert could not be displayed"},
      {"another advert on screen", 0, false, true, "Another advert is showing"},
  };
  for (const Case& c : cases) {
    auto config = SimulatedDirectAdConfig::Deterministic();
    config.adverts.showFailRate = c.showFailRate;
    auto& sdk = Make(config);
    if (c.anotherShowing) {
      auto first = LoadOne(AdFormat::AppOpen);
      first->Show();
      Frames(1);
    }
    auto ad = LoadOne(AdFormat::Interstitial);
    if (c.scriptedFailure) sdk.script().NextShow(AdFormat::Interstitial, ShowOutcome::DisplayFails);
    CallLog calls;
    calls.Listen(*ad);
    ad->Show();
    Advance(10);
    EXPECT_EQ(calls.names, Strings{"showFailed:" + c.message}) << c.what;
    EXPECT_EQ(sdk.showingFormat(), c.anotherShowing ? std::optional(AdFormat::AppOpen) : std::nullopt) << c.what;
  }
}

TEST_F(SimulatedDirectAdsTest, ADestroyedAdvertRaisesNothingMoreAndLeavesTheScreen) {
  auto& sdk = Make();
  auto ad = LoadOne(AdFormat::Interstitial);
  auto kept = LoadOne(AdFormat::Interstitial);
  EXPECT_EQ(sdk.liveAdverts(), 2);
  CallLog calls;
  calls.Listen(*ad);
  ad->Show();
  ad->Destroy();  // before the SDK displays it
  Advance(10);
  EXPECT_TRUE(calls.names.empty());
  EXPECT_FALSE(sdk.IsShowing());
  EXPECT_FALSE(overlay_->open);
  EXPECT_EQ(sdk.liveAdverts(), 1);
  EXPECT_TRUE(kept->CanShowAd());
}

TEST_F(SimulatedDirectAdsTest, PaidValuesFollowTheFormatsEcpmInTheConfiguredCurrency) {
  auto config = SimulatedDirectAdConfig::Deterministic();
  config.adverts.interstitialEcpm = 8;
  config.currency = "EUR";
  auto& sdk = Make(config);
  for (int i = 0; i < 5; ++i) {
    auto ad = LoadOne(AdFormat::Interstitial);
    std::optional<AdValue> value;
    ad->paid.Add([&](const AdValue& v) { value = v; });
    ad->Show();
    Frames(1);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->currencyCode, "EUR");
    EXPECT_GE(value->valueMicros, 8000 * 7 / 10);
    EXPECT_LE(value->valueMicros, 8000 * 13 / 10);
    Advance(5.1);
    EXPECT_TRUE(sdk.TapClose());
    Frames(1);
  }
}

TEST_F(SimulatedDirectAdsTest, AResponseMayNameNoLoadedAdapter) {
  for (const bool byRate : {false, true}) {
    auto config = SimulatedDirectAdConfig::Deterministic();
    if (byRate) config.missingAdapterInfoRate = 1;
    auto& sdk = Make(config);
    if (!byRate) sdk.script().NextWithoutAdapterInfo(AdFormat::AppOpen);
    auto ad = LoadOne(AdFormat::AppOpen);
    auto response = ad->GetResponseInfo();
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->loadedAdapterResponseInfo.has_value());
    EXPECT_FALSE(response->responseId.empty());
  }
}

TEST_F(SimulatedDirectAdsTest, TheAdvertInspectorOpensOnlyOnceTheSdkHasStarted) {
  auto& sdk = Make(SimulatedDirectAdConfig::Deterministic(), false);
  std::vector<bool> failed;
  const auto open = [&] {
    sdk.OpenAdInspector([&](std::optional<AdError> e) { failed.push_back(e.has_value()); });
    Frames(1);
  };
  open();
  sdk.Initialize({});
  Frames(1);
  open();
  EXPECT_EQ(failed, (std::vector<bool>{true, false}));
}

TEST_F(SimulatedDirectAdsTest, TheRequestConfigurationIsKept) {
  auto& sdk = Make(SimulatedDirectAdConfig::Deterministic(), false);
  EXPECT_FALSE(sdk.requestConfiguration());
  sdk.SetRequestConfiguration({});
  ASSERT_TRUE(sdk.requestConfiguration());
  EXPECT_TRUE(sdk.requestConfiguration()->testDeviceIds.empty());
}

}  // namespace
}  // namespace vx::test
