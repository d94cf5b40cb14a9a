#include "AdsFixture.h"

#include <gtest/gtest.h>

#include <regex>

namespace vx::test {
namespace {

class BannerRetryTest : public AdsFixture {
 protected:
  /// Retry lines logged so far: (retry number, delay).
  std::vector<std::pair<int, float>> Retries() const {
    static const std::regex re(R"(^\[AdService\] Banner retry #(\d+) scheduled in (\d+\.\d)s\.$)");
    std::vector<std::pair<int, float>> out;
    for (const auto& line : log_.Lines()) {
      std::smatch m;
      if (std::regex_match(line.text, m, re)) out.emplace_back(std::stoi(m[1]), std::stof(m[2]));
    }
    return out;
  }
  static constexpr const char* kGiveUp =
      "[AdService] Banner: giving up after 5 failed loads; will rearm on foreground.";
};

TEST_F(BannerRetryTest, SixFailuresRetryFiveTimesWithGrowingDelaysThenRearmOnReturn) {
  sdk().script().NextLoads(AdFormat::Banner, LoadOutcome::NoFill, 7);
  StartAds();
  Advance(150);  // longer than 2 + 4 + 8 + 16 + 32 s with the jitter

  const auto retries = Retries();
  ASSERT_EQ(retries.size(), 5u);
  const float base[] = {2, 4, 8, 16, 32};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(retries[i].first, i + 1);
    EXPECT_GE(retries[i].second, base[i] * 0.8f - 0.05f);
    EXPECT_LE(retries[i].second, base[i] * 1.2f + 0.05f);
  }
  EXPECT_EQ(log_.Count("[AdService] Banner load failed: No fill"), 6);
  EXPECT_EQ(log_.Count(kGiveUp), 1);
  EXPECT_EQ(sdk().loadRequests(AdFormat::Banner), 6);
  Advance(200);
  EXPECT_EQ(sdk().loadRequests(AdFormat::Banner), 6) << "no retries after giving up";

  // Back in the foreground: the count starts again from retry #1 (the seventh load fails too).
  engine().SetPaused(true);
  engine().SetPaused(false);
  Frames(2);
  EXPECT_EQ(sdk().loadRequests(AdFormat::Banner), 7);
  ASSERT_EQ(Retries().size(), 6u);
  EXPECT_EQ(Retries().back().first, 1);

  // That retry fills: the banner is shown.
  Advance(3);
  EXPECT_TRUE(sdk().bannerVisible());
}

TEST_F(BannerRetryTest, ASuccessResetsTheCount) {
  sdk().script().NextLoads(AdFormat::Banner, LoadOutcome::NoFill, 3);
  StartAds();
  Advance(20);  // three failures, the third retry fills
  EXPECT_TRUE(sdk().bannerVisible());
  ASSERT_EQ(Retries().size(), 3u);

  sdk().script().NextLoads(AdFormat::Banner, LoadOutcome::NoFill, 1);
  sdk().LoadBanner("banner-1");  // a refresh that fails
  Frames(2);
  ASSERT_EQ(Retries().size(), 4u);
  EXPECT_EQ(Retries().back().first, 1);
}

TEST_F(BannerRetryTest, ReturningToTheAppWhileRetriesAreStillRunningChangesNothing) {
  sdk().script().NextLoads(AdFormat::Banner, LoadOutcome::NoFill, 2);
  StartAds();
  ASSERT_EQ(Retries().size(), 1u);
  engine().SetPaused(true);
  engine().SetPaused(false);
  Frames(2);
  EXPECT_EQ(sdk().loadRequests(AdFormat::Banner), 1);
  EXPECT_FALSE(log_.Contains(kGiveUp));
}

TEST_F(BannerRetryTest, RetriesWaitInGameTime) {
  sdk().script().NextLoads(AdFormat::Banner, LoadOutcome::NoFill, 1);
  StartAds();
  ASSERT_EQ(Retries().size(), 1u);
  Time::SetTimeScale(0);
  Advance(10);
  EXPECT_EQ(sdk().loadRequests(AdFormat::Banner), 1);
  Time::SetTimeScale(1);
  Advance(3);
  EXPECT_EQ(sdk().loadRequests(AdFormat::Banner), 2);
}

// Minimised or out of focus, the app's clocks stand still: a pending retry keeps the rest of its
// delay for after the resume, and the resume itself loads nothing while that retry is pending.
TEST_F(BannerRetryTest, APausedAppHoldsAPendingRetry) {
  sdk().script().NextLoads(AdFormat::Banner, LoadOutcome::NoFill, 1);
  StartAds();
  ASSERT_EQ(Retries().size(), 1u);
  engine().SetPaused(true);
  Advance(60);
  EXPECT_EQ(sdk().loadRequests(AdFormat::Banner), 1);
  engine().SetPaused(false);
  Frames(2);
  EXPECT_EQ(sdk().loadRequests(AdFormat::Banner), 1);
  Advance(3);
  EXPECT_EQ(sdk().loadRequests(AdFormat::Banner), 2);
  EXPECT_TRUE(sdk().bannerVisible());
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

TEST_F(AdsFixture, TheMediationBannerStaysUpAcrossScenes) {
  StartAds();
  ASSERT_TRUE(sdk().bannerVisible());
  EXPECT_EQ(AdService::BannerHeight(), sdk().BannerHeight());
  std::map<int, SceneInfo> list;
  list[1] = {"Home", [](Scene&) {}};
  list[2] = {"Main", [](Scene&) {}};
  engine().SetSceneList(std::move(list));
  for (int scene : {2, 1, 2}) {
    engine().LoadScene(scene);
    Frames(2);
    if (scene == 2) ads().ShowBanner();  // as the game screen does
    Frames(3);
    EXPECT_TRUE(sdk().bannerVisible()) << scene;
  }
  EXPECT_EQ(sdk().loadRequests(AdFormat::Banner), 1) << "the one banner, never made again";
}

}  // namespace
}  // namespace vx::test
