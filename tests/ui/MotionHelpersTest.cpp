#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/input/PointerEvent.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransformUtility.h"
#include "support/GameFixture.h"
#include "ui/AnimationTween.h"
#include "ui/AutoRotate.h"
#include "ui/ButtonTweener.h"
#include "ui/SafeAreaController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace vx {
namespace {

class MotionHelpersTest : public test::GameFixture {
 protected:
  GameObject* Element(const char* name) {
    GameObject* screen = GameObject::Create("Screen");
    screen->AddComponent<Canvas>();
    GameObject* obj = GameObject::Create(name, screen);
    obj->AddComponent<Image>();
    return obj;
  }
  static GameObject* Root(GameObject* o) {
    while (o->parent()) o = o->parent();
    return o;
  }
  void TearDown() override {
    Application::SetSafeArea({0, 0, 1080, 1920});
    GameFixture::TearDown();
  }
  PointerEvent pointer_;
};

struct PressCase {
  const char* name;
  bool hasButton;
  bool interactable;
  bool feedback;
};

TEST_F(MotionHelpersTest, ButtonTweenerSqueezesOnPressAndSpringsBackOnRelease) {
  const PressCase cases[] = {
      {"no button", false, true, true},
      {"interactable button", true, true, true},
      {"disabled button", true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* obj = Element("Play");
    if (c.hasButton) obj->AddComponent<Button>()->interactable = c.interactable;
    auto* tweener = obj->AddComponent<ButtonTweener>();
    obj->transform().localScale = {1.3f, 1.3f, 1.3f};

    tweener->OnPointerDown(pointer_);
    if (!c.feedback) {
      Advance(0.5);
      EXPECT_FLOAT_EQ(obj->transform().localScale.x, 1.3f);
      GameObject::Destroy(obj->parent());
      Frames(1);
      continue;
    }
    EXPECT_FLOAT_EQ(obj->transform().localScale.x, 1.0f);  // snaps to the resting scale
    Advance(0.1);
    EXPECT_LT(obj->transform().localScale.x, 1.0f);
    EXPECT_GT(obj->transform().localScale.x, 0.9f);
    Advance(0.1);
    EXPECT_FLOAT_EQ(obj->transform().localScale.x, 0.9f);

    tweener->OnPointerUp(pointer_);
    Advance(0.15);
    EXPECT_GT(obj->transform().localScale.x, 1.0f);  // out-back overshoots before settling
    Advance(0.15);
    EXPECT_FLOAT_EQ(obj->transform().localScale.x, 1.0f);
    GameObject::Destroy(obj->parent());
    Frames(1);
  }
}

TEST_F(MotionHelpersTest, AnimationTweenPulsesTwiceThenRestsTwoSeconds) {
  GameObject* obj = Element("Badge");
  obj->AddComponent<AnimationTween>();
  // Peaks and rests: the first pulse swings 0.3 s each way (ends at 1.2 s), then every pulse
  // waits 2 s and swings 0.25 s each way.
  const std::pair<double, float> samples[] = {
      {0.3, 1.1f}, {0.9, 1.1f}, {1.6, 1.0f}, {3.0, 1.0f}, {3.45, 1.1f},
      {3.95, 1.1f}, {4.5, 1.0f}, {6.0, 1.0f}, {6.45, 1.1f}, {6.95, 1.1f}};
  Frames(1);  // Start runs in the first frame
  const double start = Time::time();
  for (const auto& [at, scale] : samples) {
    SCOPED_TRACE(at);
    Advance(at - (Time::time() - start));
    EXPECT_NEAR(obj->transform().localScale.x, scale, 0.01f);
  }
}

TEST_F(MotionHelpersTest, AutoRotateTurnsFiftyDegreesASecondPerUnitOfSpeed) {
  GameObject* spinner = Element("Spinner");
  auto* rz = spinner->AddComponent<AutoRotate>();
  rz->axis = {0, 0, 1};
  rz->speed = 2;
  GameObject* coin = Element("Coin");
  coin->AddComponent<AutoRotate>();  // default: about y, speed 1
  GameObject* still = Element("Still");
  still->AddComponent<AutoRotate>()->speed = 0;

  Frames(1);
  Advance(1);
  EXPECT_NEAR(rz->angles().z, 100, 2);
  EXPECT_NEAR(spinner->transform().rotation, rz->angles().z, 1e-3);
  const float y = coin->GetComponent<AutoRotate>()->angles().y;
  EXPECT_NEAR(y, 50, 1);
  EXPECT_NEAR(coin->transform().localScale.x, std::cos(y * std::numbers::pi_v<float> / 180), 1e-4);
  EXPECT_FLOAT_EQ(coin->transform().rotation, 0);
  EXPECT_FLOAT_EQ(still->transform().rotation, 0);
  EXPECT_EQ(still->transform().localScale, (Vec3{1, 1, 1}));

  rz->ChangeAxis({0, 0, -1});
  const float before = spinner->transform().rotation;
  Advance(0.5);
  EXPECT_NEAR(spinner->transform().rotation, before - 50, 2);
}

TEST_F(MotionHelpersTest, AStepwiseTurnKeepsItsSpeedAndChangesOnlyAtItsSteps) {
  GameObject* shine = Element("Shine");
  auto* spin = shine->AddComponent<AutoRotate>();
  spin->axis = {0, 0, 1};
  spin->speed = 0.3f;  // 15 degrees a second
  spin->stepsPerSecond = 6;
  Frames(1);
  int changes = 0;
  float last = shine->transform().rotation;
  for (int f = 0; f < 120; ++f) {  // two seconds at 60 frames a second
    Advance(1.0 / 60);
    if (shine->transform().rotation != last) ++changes;
    last = shine->transform().rotation;
  }
  EXPECT_NEAR(changes, 12, 1) << "six changes a second, not sixty";
  EXPECT_NEAR(shine->transform().rotation, 30, 3) << "still fifteen degrees a second";
}

struct SafeCase {
  const char* name;
  Rect safe;
  Vec2 min, max;
};

// Under a full-screen layer the panel is anchored to the safe area; right under a screen's canvas,
// which already keeps to the safe area, it fills its parent. Either way it covers the safe area.
TEST_F(MotionHelpersTest, SafeAreaControllerAnchorsThePanelToTheSafeArea) {
  const SafeCase cases[] = {
      {"no cut-outs", {0, 0, 1080, 1920}, {0, 0}, {1, 1}},
      {"notch and home bar", {0, 48, 1080, 1800}, {0, 0.025f}, {1, 0.9625f}},
      {"landscape-style side inset", {54, 0, 972, 1920}, {0.05f, 0}, {0.95f, 1}},
  };
  for (const auto& c : cases) {
    for (const bool underBleed : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (underBleed ? " under a full-screen layer" : " under the canvas"));
      Application::SetSafeArea(c.safe);
      GameObject* panel = Element("SafePanel");
      if (underBleed) {
        GameObject* layer = GameObject::Create("Layer", panel->parent());
        layer->transform().StretchToParent();
        layer->transform().bleed = true;
        panel->SetParent(layer);
      }
      panel->transform().sizeDelta = {0, 0};
      panel->transform().anchoredPosition = {0, 0};
      panel->AddComponent<SafeAreaController>();
      const Vec2 min = underBleed ? c.min : Vec2{0, 0}, max = underBleed ? c.max : Vec2{1, 1};
      // Fitted when created, and the same after its first frame.
      for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        const auto& t = panel->transform();
        EXPECT_NEAR(t.anchorMin.x, min.x, 1e-5);
        EXPECT_NEAR(t.anchorMin.y, min.y, 1e-5);
        EXPECT_NEAR(t.anchorMax.x, max.x, 1e-5);
        EXPECT_NEAR(t.anchorMax.y, max.y, 1e-5);
        EXPECT_EQ(t.sizeDelta, (Vec2{0, 0}));  // offsets untouched
        const Rect r = RectTransformUtility::WorldRect(panel);
        EXPECT_NEAR(r.x, c.safe.x, 0.01f);
        EXPECT_NEAR(r.y, c.safe.y, 0.01f);
        EXPECT_NEAR(r.width, c.safe.width, 0.01f);
        EXPECT_NEAR(r.height, c.safe.height, 0.01f);
        Frames(1);
      }
      GameObject::Destroy(Root(panel));
      Frames(1);
    }
  }
}

}  // namespace
}  // namespace vx
