#include "AdsFixture.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioBackend.h"
#include "services/AudioManager.h"

#include <gtest/gtest.h>

#include <optional>

namespace vx::test {
namespace {

// ---- Mediation path ----

enum class Viewer { NotLoaded, DisplayFails, ClosedEarly, Watched, TapBeforeEnd, TapAfterEnd };

struct RewardCase {
  const char* name;
  Viewer viewer;
  bool granted;
};

class RewardedCallbackTest : public AdsFixture, public testing::WithParamInterface<RewardCase> {};

TEST_P(RewardedCallbackTest, CallbackComesExactlyOnceWithTheRightAnswer) {
  const RewardCase& c = GetParam();
  if (c.viewer == Viewer::NotLoaded) sdk().script().NextLoads(AdFormat::Rewarded, LoadOutcome::NoFill, 100);
  StartAds();

  switch (c.viewer) {
    case Viewer::DisplayFails: sdk().script().NextShow(AdFormat::Rewarded, ShowOutcome::DisplayFails); break;
    case Viewer::ClosedEarly: sdk().script().NextShow(AdFormat::Rewarded, ShowOutcome::ClosedEarly, 3); break;
    case Viewer::Watched: sdk().script().NextShow(AdFormat::Rewarded, ShowOutcome::Watched); break;
    default: sdk().script().NextShow(AdFormat::Rewarded, ShowOutcome::Held); break;
  }
  int calls = 0;
  std::optional<bool> answer;
  int finished = 0;
  ads().OnRewardedAdFinish.Add([&] { ++finished; });
  ads().ShowRewardedAd([&](bool granted) {
    ++calls;
    answer = granted;
  });

  if (c.viewer == Viewer::TapBeforeEnd) {
    Advance(5);
    EXPECT_TRUE(ads().IsAdOpened);
    EXPECT_TRUE(sdk().TapClose());
  } else if (c.viewer == Viewer::TapAfterEnd) {
    Advance(sdk().config().rewardedSeconds + 1);
    EXPECT_EQ(calls, 1) << "the reward is granted when the video ends, before it is closed";
    EXPECT_TRUE(sdk().TapClose());
  }
  Advance(30);

  EXPECT_EQ(calls, 1);
  EXPECT_EQ(answer, c.granted);
  EXPECT_FALSE(ads().IsAdOpened);
  EXPECT_FALSE(sdk().IsShowing());
  const bool wasShown = c.viewer != Viewer::NotLoaded && c.viewer != Viewer::DisplayFails;
  EXPECT_EQ(finished, wasShown ? 1 : 0);
  EXPECT_EQ(ads().RewardedAdImpressions(), wasShown ? 1u : 0u);
  EXPECT_EQ(log_.Count("[ANALYTICS] New ad event: Rw_watched"), c.granted ? 1 : 0);
  if (wasShown) {
    ASSERT_FALSE(audio().pauseCalls().empty());
    EXPECT_TRUE(audio().pauseCalls().front());
    EXPECT_FALSE(audio().paused()) << "the audio adverts resume once the video is gone";
  } else {
    EXPECT_TRUE(audio().pauseCalls().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Table, RewardedCallbackTest,
                         testing::Values(RewardCase{"NotLoaded", Viewer::NotLoaded, false},
                                         RewardCase{"DisplayFails", Viewer::DisplayFails, false},
                                         RewardCase{"ClosedEarly", Viewer::ClosedEarly, false},
                                         RewardCase{"TapBeforeEnd", Viewer::TapBeforeEnd, false},
                                         RewardCase{"Watched", Viewer::Watched, true},
                                         RewardCase{"TapAfterEnd", Viewer::TapAfterEnd, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsFixture, ASecondRewardedRequestWhileOneIsOnScreenAnswersFalseAndLeavesTheFirstAlone) {
  StartAds();
  sdk().script().NextShow(AdFormat::Rewarded, ShowOutcome::Watched);
  std::vector<bool> first, second;
  ads().ShowRewardedAd([&](bool g) { first.push_back(g); });
  Frames(1);
  ads().ShowRewardedAd([&](bool g) { second.push_back(g); });
  EXPECT_EQ(second, std::vector<bool>{false});
  Advance(30);
  EXPECT_EQ(first, std::vector<bool>{true});
  EXPECT_EQ(second, std::vector<bool>{false});
}

TEST_F(AdsFixture, OnlyOneRewardedAdvertAtATimeEvenWithASecondOneReady) {
  StartAds();
  sdk().script().NextShow(AdFormat::Rewarded, ShowOutcome::Watched);
  std::vector<bool> first, second;
  ads().ShowRewardedAd([&](bool g) { first.push_back(g); });
  Frames(1);
  // Another advert arrives while the first plays: only the service's own rule refuses the second.
  sdk().Load(AdFormat::Rewarded, "rewarded-1");
  Frames(3);
  ASSERT_TRUE(sdk().IsReady(AdFormat::Rewarded, "rewarded-1"));
  ads().ShowRewardedAd([&](bool g) { second.push_back(g); });
  EXPECT_EQ(second, std::vector<bool>{false});
  EXPECT_EQ(sdk().showRequests(AdFormat::Rewarded), 1);
  EXPECT_TRUE(log_.Contains("[AdService] ShowRewardedAd: a rewarded advert is already pending."));
  Advance(30);
  EXPECT_EQ(first, std::vector<bool>{true}) << "the advert on screen keeps its own callback";
  EXPECT_EQ(second, std::vector<bool>{false});
}

TEST_F(AdsFixture, TheMusicStopsForARewardedVideoAndPlaysAgainAfterIt) {
  Audio::UseSilent();
  AudioManager* audioManager = AudioManager::Instance();
  StartAds();
  ASSERT_TRUE(audioManager->musicSource->isPlaying());
  sdk().script().NextShow(AdFormat::Rewarded, ShowOutcome::Held);
  ads().ShowRewardedAd([](bool) {});
  Frames(1);
  EXPECT_TRUE(ads().IsAdOpened);
  EXPECT_FALSE(audioManager->musicSource->isPlaying());
  EXPECT_TRUE(sdk().TapClose());
  Frames(1);
  EXPECT_TRUE(audioManager->musicSource->isPlaying());
  Audio::SetBackend(nullptr);
}

// ---- Direct-network path ----

enum class Direct { NoManager, CannotShow, ShowRefused, CloseWithoutReward, RewardThenClose, RewardTwiceCloseTwice };

struct DirectCase {
  const char* name;
  Direct kind;
  bool granted;
};

class DirectRewardedCallbackTest : public AdsFixture, public testing::WithParamInterface<DirectCase> {};

TEST_P(DirectRewardedCallbackTest, CallbackComesExactlyOnceWithTheRightAnswer) {
  const DirectCase& c = GetParam();
  RemoteConfig::Update([&](RemoteSnapshot& v) { v.AdNetwork = "admob"; });
  std::optional<FakeDirectManager> manager;
  if (c.kind != Direct::NoManager) manager.emplace();
  StartAds();
  if (manager) {
    manager->canShowRewarded = c.kind != Direct::CannotShow;
    manager->tryShowSucceeds = c.kind != Direct::ShowRefused;
  }

  std::vector<bool> answers;
  int finished = 0;
  ads().OnRewardedAdFinish.Add([&] { ++finished; });
  ads().ShowRewardedAd([&](bool g) { answers.push_back(g); });

  const bool shown = c.kind >= Direct::CloseWithoutReward;
  if (shown) {
    EXPECT_TRUE(ads().IsAdOpened);
    if (c.kind != Direct::CloseWithoutReward) manager->onReward();
    if (c.kind == Direct::RewardTwiceCloseTwice) manager->onReward();
    manager->onRewardedClosed();
    if (c.kind == Direct::RewardTwiceCloseTwice) manager->onRewardedClosed();
  }
  Frames(2);

  EXPECT_EQ(answers, std::vector<bool>{c.granted});
  EXPECT_FALSE(ads().IsAdOpened);
  // A refused show was never on screen: it counts nothing.
  const bool counted = c.kind >= Direct::CloseWithoutReward;
  EXPECT_EQ(finished, counted ? 1 : 0);
  EXPECT_EQ(ads().RewardedAdImpressions(), counted ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, DirectRewardedCallbackTest,
                         testing::Values(DirectCase{"NoManager", Direct::NoManager, false},
                                         DirectCase{"CannotShow", Direct::CannotShow, false},
                                         DirectCase{"ShowRefused", Direct::ShowRefused, false},
                                         DirectCase{"CloseWithoutReward", Direct::CloseWithoutReward, false},
                                         DirectCase{"RewardThenClose", Direct::RewardThenClose, true},
                                         DirectCase{"RewardTwiceCloseTwice", Direct::RewardTwiceCloseTwice, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vx::test
