#include "RewardsFixture.h"
#include "ScreenPictures.h"

#include "core/GameScene.h"
#include "core/SceneMaster.h"
#include "platform/time/Time.h"
#include "platform/ui/Animator.h"
#include "platform/ui/RectTransformUtility.h"
#include "rewards/AllCompleteModal.h"
#include "rewards/ModeTransitionScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace vx::test {
namespace {

class ModeTransitionSceneTest : public RewardsFixture {
 protected:
  void SetUp() override {
    RewardsFixture::SetUp();
    std::map<int, SceneInfo> list;
    RegisterModeTransitionScene(list);
    list[static_cast<int>(GameScene::Main)] = {"Main", [](Scene&) { GameObject::Create("MainMarker"); }};
    engine().SetSceneList(std::move(list));
    SceneMaster::EnterScene(GameScene::ModeTransition);
    Frames(1);
    modal_ = GameObject::Find("AllCompleteModal")->GetComponent<AllCompleteModal>();
    start_ = Time::time();
  }
  /// Seconds after the scene started at which `sound` was played.
  std::vector<double> Played(std::string_view sound) const {
    std::vector<double> at;
    for (const auto& p : silent_->played()) {
      if (p.name == sound) at.push_back(p.time - start_);
    }
    return at;
  }

  AllCompleteModal* modal_ = nullptr;
  double start_ = 0;
};

TEST_F(ModeTransitionSceneTest, PlaysBothStagesWithTheirHarpsThenContinuesIntoTheGame) {
  ASSERT_NE(modal_, nullptr);
  Frames(1);
  EXPECT_EQ(modal_->animator->currentState(), "Sequence_1");
  GameObject* play = modal_->gameObject()->FindChild("ContinueButton");
  EXPECT_FALSE(play->activeSelf()) << "offered only in the second stage";

  Advance(8);
  ASSERT_EQ(Played("Harp1").size(), 1u);
  EXPECT_NEAR(Played("Harp1")[0], AllCompleteModal::FirstHarpDelay, 0.05);
  EXPECT_EQ(modal_->animator->currentState(), "Sequence_2");
  ASSERT_EQ(Played("Harp2").size(), 1u);
  EXPECT_GT(Played("Harp2")[0], Played("Harp1")[0] + AllCompleteModal::SecondHarpDelay);
  ASSERT_TRUE(play->activeInHierarchy());

  ASSERT_TRUE(Input::TapObject(play));
  Frames(2);
  EXPECT_EQ(SceneMaster::ActiveSceneIndex(), static_cast<int>(GameScene::Main));
  EXPECT_NE(GameObject::Find("MainMarker"), nullptr);
}

TEST_F(ModeTransitionSceneTest, EveryActivationAndEverySecondStageCallHasItsHarp) {
  Advance(6);  // both stages played
  const std::size_t harp1 = Played("Harp1").size();
  const std::size_t harp2 = Played("Harp2").size();

  modal_->gameObject()->SetActive(false);
  modal_->gameObject()->SetActive(true);
  Advance(0.9);
  EXPECT_EQ(Played("Harp1").size(), harp1);
  Advance(0.2);
  EXPECT_EQ(Played("Harp1").size(), harp1 + 1) << "1 s after the re-activation";

  modal_->NextSequence();
  Advance(0.5);
  modal_->NextSequence();
  Advance(2.5);
  EXPECT_EQ(Played("Harp2").size(), harp2 + 2);
}

TEST_F(ModeTransitionSceneTest, TitleTrophyMessageAndButtonStayApartInsideTheScreen) {
  Advance(1.5);
  DrawScreens("ModeTransition_1");
  Advance(3);
  DrawScreens("ModeTransition_2");
  std::vector<std::pair<std::string, Rect>> parts;
  for (const char* name : {"Title", "Trophy", "Card", "ContinueButton"}) {
    GameObject* obj = modal_->gameObject()->FindChild(name);
    ASSERT_TRUE(obj && obj->activeInHierarchy()) << name;
    parts.emplace_back(name, RectTransformUtility::WorldRect(obj));
  }
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const Rect& a = parts[i].second;
    // Clear of a phone's status bar at the top (24 dp at three pixels a dp).
    EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.width <= 1080 && a.y + a.height <= 1920 - 80) << parts[i].first;
    for (std::size_t j = i + 1; j < parts.size(); ++j) {
      EXPECT_FALSE(Overlap(a, parts[j].second)) << parts[i].first << " overlaps " << parts[j].first;
    }
  }
}

}  // namespace
}  // namespace vx::test
