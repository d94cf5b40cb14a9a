// The colour wave: each child's height and colour at known times on the manual clock, for both
// animators and for image and text children alike.
#include "gameplay/AnimatingColorChanger.h"
#include "gameplay/URPAnimatingColorChanger.h"
#include "platform/core/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

namespace vx::test {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr Color kStart{0, 1, 0.2f, 0.5f};
constexpr Color kEnd{1, 0, 0.6f, 1};

struct Case {
  float multiplier, speed;  // a speed of 0 leaves both at the animator's defaults (3, 5)
  double t;
  float x;
  float y, k;  // expected height and blend towards kEnd
};

// Defaults (3, 5) at an irregular phase; a speed of 2 pi puts x = 0, 25, 50 at the crest, the
// middle and the trough a quarter second in; a flat wave still changes colour.
const Case kCases[] = {
    {0, 0, 0.25, 0, 2.846954f, 0.906412f},      {0, 0, 0.25, -40, -2.044916f, 0.184967f},
    {2, kTwoPi, 0.125, 0, 1.414214f, 0.824818f}, {2, kTwoPi, 0.25, 0, 2, 0.920735f},
    {2, kTwoPi, 0.25, 25, 0, 0.5f},              {2, kTwoPi, 0.25, 50, -2, 0.079265f},
    {0, kTwoPi, 0.25, 0, 0, 0.920735f},
};

class ColorWaveTest : public GameFixture {
 protected:
  template <class Animator>
  GameObject* Wave(const Case& c) {
    GameObject* root = GameObject::Create("Wave");
    for (const char* name : {"Image", "Text", "Bare"}) {
      GameObject* child = GameObject::Create(name, root);
      child->transform().localPosition = {c.x, 40, 7};
    }
    root->child(0)->AddComponent<Image>()->color = Color::White();
    root->child(1)->AddComponent<Text>()->color = Color::White();
    auto* wave = root->AddComponent<Animator>();
    if (c.speed != 0) {
      wave->verticalMultiplier = c.multiplier;
      wave->movementSpeed = c.speed;
    }
    wave->StartColor = kStart;
    wave->EndColor = kEnd;
    return root;
  }
};

TEST_F(ColorWaveTest, ChildrenRideTheWaveAndTakeTheColourOfTheirHeight) {
  std::vector<std::pair<const Case*, GameObject*>> waves;
  for (const Case& c : kCases) {
    waves.emplace_back(&c, Wave<AnimatingColorChanger>(c));
    waves.emplace_back(&c, Wave<URPAnimatingColorChanger>(c));
  }
  for (double t : {0.125, 0.25}) {
    engine().Step(t - Time::time());
    ASSERT_DOUBLE_EQ(Time::time(), t);
    for (std::size_t w = 0; w < waves.size(); ++w) {
      const auto& [c, root] = waves[w];
      if (c->t != t) continue;
      SCOPED_TRACE(std::string(w % 2 ? "URP" : "property block") + " m=" + std::to_string(c->multiplier) +
                   " s=" + std::to_string(c->speed) + " t=" + std::to_string(t) + " x=" + std::to_string(c->x));
      for (std::size_t i = 0; i < root->childCount(); ++i) {
        const Vec3 p = root->child(i)->transform().localPosition;
        EXPECT_FLOAT_EQ(p.x, c->x);
        EXPECT_NEAR(p.y, c->y, 1e-4f);
        EXPECT_FLOAT_EQ(p.z, 7);
      }
      for (std::size_t i = 0; i < 2; ++i) {
        const Color got = root->child(i)->GetComponent<Graphic>()->color;
        EXPECT_NEAR(got.r, c->k, 1e-4f);
        EXPECT_NEAR(got.g, 1 - c->k, 1e-4f);
        EXPECT_NEAR(got.b, 0.2f + 0.4f * c->k, 1e-4f);
        EXPECT_NEAR(got.a, 0.5f + 0.5f * c->k, 1e-4f);
      }
    }
  }
}

}  // namespace
}  // namespace vx::test
