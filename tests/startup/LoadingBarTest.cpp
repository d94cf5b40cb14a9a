#include "platform/core/GameObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "startup/LoadingBar.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace vx::test {
namespace {

class LoadingBarTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    GameObject* obj = GameObject::Create("Bar");
    bar_ = obj->AddComponent<LoadingBar>();
    bar_->slider = obj->AddComponent<Slider>();
    bar_->progressLabel = GameObject::Create("Label", obj)->AddComponent<Text>();
  }
  float SliderValue() const { return bar_->slider->value(); }
  LoadingBar* bar_ = nullptr;
};

TEST_F(LoadingBarTest, CreepStartedDuringAStepWaitsForItAndAFinalStepEndsBoth) {
  bar_->UpdateProgress(0.68f);
  Frames(1);
  bar_->SmoothProgress(0.92f, 16, 1.5f);
  Advance(1.0);
  EXPECT_NEAR(SliderValue(), 0.68f, 1e-4) << "the step to 68 % finishes under the waiting creep";
  EXPECT_EQ(bar_->progressLabel->text, "68%");
  Advance(8.5);
  EXPECT_GT(SliderValue(), 0.68f);
  EXPECT_LT(SliderValue(), 0.92f);

  bar_->UpdateProgress(1);
  Advance(LoadingBar::StepDuration + 0.1);
  EXPECT_FLOAT_EQ(SliderValue(), 1);
  EXPECT_EQ(bar_->progressLabel->text, "100%");
  Advance(10);
  EXPECT_FLOAT_EQ(SliderValue(), 1) << "the creep ended with the last step";
}

}  // namespace
}  // namespace vx::test
