#include "UiFixture.h"

#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"

namespace vx::test {
namespace {

class AnimatorTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    panel_ = Box("Panel", {0, 0}, {100, 100});
    group_ = panel_->AddComponent<CanvasGroup>();
    anim_ = panel_->AddComponent<Animator>();
    anim_->AddState("Hidden").AddTrack(AnimProperty::Alpha(group_), {{0, 0}});
    auto& in = anim_->AddState("Play");
    in.AddTrack(AnimProperty::Alpha(group_), {{0, 0}, {0.5f, 1}});
    in.AddTrack(AnimProperty::Scale(panel_), {{0, 0.5f}, {0.5f, 1, [](float t) { return t * t; }}});
    in.AddEvent(0.25f, [this] { ++events_; });
    in.next = "Idle";
    anim_->AddState("Idle").loop = true;
    anim_->FindState("Idle")->duration = 1;
    anim_->AddState("Finish").AddTrack(AnimProperty::AnchoredY(panel_), {{0, 0}, {0.2f, -300}});
    anim_->AddTransition("", "Play", "Play");
    anim_->AddTransition("Idle", "Finish", "Finish");
    anim_->onStateFinished.Add([this](const std::string& s) { finished_.push_back(s); });
  }
  GameObject* panel_ = nullptr;
  CanvasGroup* group_ = nullptr;
  Animator* anim_ = nullptr;
  int events_ = 0;
  std::vector<std::string> finished_;
};

TEST_F(AnimatorTest, TriggersMoveBetweenStatesAndKeysDriveProperties) {
  Frames(2);
  EXPECT_EQ(anim_->currentState(), "Hidden");
  EXPECT_FLOAT_EQ(group_->alpha, 0);
  anim_->SetTrigger("Finish");  // no transition from Hidden: stays pending
  anim_->SetTrigger("Play");
  Frames(15);  // 0.25 s
  EXPECT_EQ(anim_->currentState(), "Play");
  EXPECT_NEAR(group_->alpha, 0.5f, 0.02f);
  EXPECT_NEAR(panel_->transform().localScale.x, 0.5f + 0.5f * 0.25f, 0.02f);  // eased key
  EXPECT_EQ(events_, 1);
  Frames(20);
  EXPECT_EQ(anim_->currentState(), "Finish");  // Idle took the waiting trigger at once
  EXPECT_FLOAT_EQ(group_->alpha, 1);
  EXPECT_EQ(finished_, (std::vector<std::string>{"Hidden", "Play"}));
}

TEST_F(AnimatorTest, HighSpeedEndsTheEntranceAtOnce) {
  anim_->speed = 10000;
  anim_->SetTrigger("Play");
  Frames(1);
  EXPECT_FLOAT_EQ(group_->alpha, 1);
  EXPECT_FLOAT_EQ(panel_->transform().localScale.x, 1);
  EXPECT_EQ(events_, 1);
  EXPECT_EQ(anim_->currentState(), "Idle");
}

TEST_F(AnimatorTest, BoolTransitionsAndLoopsReportEachEnd) {
  anim_->AddBoolTransition("", "Running", true, "Idle");
  anim_->SetBool("Running", true);
  Frames(1);
  EXPECT_EQ(anim_->currentState(), "Idle");
  anim_->SetBool("Running", false);
  Frames(150);  // 2.5 s of a 1 s loop
  int idleEnds = 0;
  for (const auto& s : finished_) idleEnds += s == "Idle";
  EXPECT_EQ(idleEnds, 2);
}

}  // namespace
}  // namespace vx::test
