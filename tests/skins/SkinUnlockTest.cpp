#include "SkinsFixture.h"

#include "gameplay/Autoplay.h"
#include "skins/SkinCharacter.h"
#include "skins/SkinData.h"
#include "skins/SkinUnlockCanvas.h"

#include <gtest/gtest.h>

namespace vx::test {
namespace {

class SkinUnlockTest : public SkinsFixture {
 protected:
  SkinUnlockCanvas* Offer() {
    GameObject* obj = GameObject::Find("SkinUnlockCanvas");
    return obj ? obj->GetComponent<SkinUnlockCanvas>() : nullptr;
  }
};

struct ExitCase {
  const char* name;
  std::vector<std::string> params;
  GameScene exit;
};

class SkinUnlockExitTest : public SkinUnlockTest, public testing::WithParamInterface<ExitCase> {};

TEST_P(SkinUnlockExitTest, SkipLeavesForTheSceneTheParametersName) {
  StartAds();
  Enter(GameScene::SkinUnlock, GetParam().params);
  ASSERT_NE(Offer(), nullptr);
  Advance(SkinUnlockCanvas::SkipAppearDelay + 0.5);
  ASSERT_TRUE(Input::TapObject("SkinUnlockCanvas/ButtonsView/SkipButton"));
  Frames(3);
  EXPECT_TRUE(InScene(GetParam().exit)) << SceneMaster::ActiveSceneIndex();
  EXPECT_EQ(GameManager::GameData().UnlockedSkins, std::vector<int>{0}) << "skipping grants nothing";
}

INSTANTIATE_TEST_SUITE_P(Params, SkinUnlockExitTest,
                         testing::Values(ExitCase{"Map", {"3", "map"}, GameScene::Map},
                                         ExitCase{"Home", {"22", "home"}, GameScene::Home},
                                         ExitCase{"MapWinsOverHome", {"5", "home", "map"}, GameScene::Map},
                                         ExitCase{"Main", {"2"}, GameScene::Main},
                                         ExitCase{"NoParams", {}, GameScene::Main}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkinUnlockTest, OffersTheSkinOfTheParameterAndShowsSkipOnlyAfterThreeSeconds) {
  StartAds();
  Enter(GameScene::SkinUnlock, {"3", "map"});
  SkinUnlockCanvas* offer = Offer();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->selected, 3);
  ASSERT_NE(offer->character(), nullptr);
  EXPECT_EQ(offer->character()->skin()->number, 3);
  EXPECT_EQ(offer->character()->animation(), "StoreIdle_1");
  EXPECT_EQ(silent_->CountEffects("SkinUnlockIntro"), 1);

  GameObject* skip = offer->skipBtnObject;
  EXPECT_EQ(skip->name(), "SkipButton");
  Advance(2.5);
  EXPECT_FLOAT_EQ(skip->transform().localScale.x, 0);
  Advance(1.5);
  EXPECT_FLOAT_EQ(skip->transform().localScale.x, 1);
}

TEST_F(SkinUnlockTest, ClaimThroughARewardedAdvertOwnsSelectsAndSavesThenLeavesAfterTwoAndAHalfSeconds) {
  StartAds();
  Enter(GameScene::SkinUnlock, {"3", "map"});
  SkinUnlockCanvas* offer = Offer();
  ASSERT_NE(offer, nullptr);
  Frames(2);
  EXPECT_FALSE(offer->claimBtnLoadingView->activeSelf()) << "a video is ready";

  NextRewarded(true);
  ASSERT_TRUE(Input::TapObject("SkinUnlockCanvas/ButtonsView/ClaimButton"));
  Frames(2);
  ASSERT_TRUE(sdk().IsShowing());
  for (int i = 0; i < 60 * 60 && !offer->claimed(); ++i) Frames(1);
  ASSERT_TRUE(offer->claimed());
  const GameData& data = GameManager::GameData();
  EXPECT_EQ(data.UnlockedSkins, (std::vector<int>{0, 2}));
  EXPECT_EQ(data.SelectedSkin, 2);
  EXPECT_EQ(Saved().at("SelectedSkin"), 2);
  EXPECT_FALSE(offer->buttonsView->activeSelf());
  EXPECT_TRUE(offer->claimedView->activeSelf());
  EXPECT_EQ(silent_->CountEffects("SkinClaimed"), 1);
  std::vector<std::string> events;
  for (const auto& line : log_.Lines()) {
    if (line.text.starts_with("[ANALYTICS] New ad event: ")) events.push_back(line.text.substr(26));
  }
  // The last one is the ad service's own, logged after it answered.
  EXPECT_EQ(events, (std::vector<std::string>{"Rw_watched", "Rw_watched_skin", "Rw_watched_skin_3", "Rw_watched"}));

  Advance(SkinUnlockCanvas::SkipDelay - 0.2);
  EXPECT_TRUE(InScene(GameScene::SkinUnlock));
  Advance(0.3);
  EXPECT_TRUE(InScene(GameScene::Map));
}

TEST_F(SkinUnlockTest, AnAdvertClosedEarlyOrMissingGrantsNothingAndKeepsTheLoadingView) {
  sdk().script().NextLoads(AdFormat::Rewarded, LoadOutcome::NoFill, 100);
  StartAds();
  Enter(GameScene::SkinUnlock, {"3", "home"});
  SkinUnlockCanvas* offer = Offer();
  ASSERT_NE(offer, nullptr);
  Frames(2);
  EXPECT_TRUE(offer->claimBtnLoadingView->activeSelf()) << "no video to show";
  offer->Claim();
  Advance(20);
  EXPECT_FALSE(offer->claimed());
  EXPECT_EQ(GameManager::GameData().UnlockedSkins, std::vector<int>{0});
  EXPECT_TRUE(InScene(GameScene::SkinUnlock)) << "the offer stays up";
}

TEST_F(SkinUnlockTest, TheAutoplayDriverSkipsTheOfferWithoutWatchingAnAdvert) {
  StartAds();
  Enter(GameScene::SkinUnlock, {"10", "map"});
  Autoplay::Start(1);
  Advance(SkinUnlockCanvas::SkipAppearDelay + 1.5);
  EXPECT_TRUE(InScene(GameScene::Map));
  EXPECT_EQ(sdk().showRequests(AdFormat::Rewarded), 0);
  EXPECT_EQ(GameManager::GameData().UnlockedSkins, std::vector<int>{0});
}

TEST_F(SkinUnlockTest, AParameterThatIsNotANumberIsLoggedAndTheDefaultOffered) {
  StartAds();
  Enter(GameScene::SkinUnlock, {"three", "map"});
  ASSERT_NE(Offer(), nullptr);
  EXPECT_EQ(Offer()->selected, 1);
  EXPECT_TRUE(log_.Contains("is not a skin number"));
}

}  // namespace
}  // namespace vx::test
