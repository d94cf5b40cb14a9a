#include "RewardsFixture.h"

#include "platform/ui/Image.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectTransformUtility.h"
#include "rewards/ParticleAnimation.h"
#include "rewards/ParticleMove.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vx::test {
namespace {

using ParticleEffectsTest = RewardsFixture;

TEST_F(ParticleEffectsTest, AnimationFliesEveryCopyInOrderThenCompletes) {
  GameObject* root = GameCanvasRoot();
  GameObject* target = GameObject::Create("Counter", root);
  target->transform().anchoredPosition = {300, 800};
  auto* anim = GameObject::Create("Rewards", root)->AddComponent<ParticleAnimation>();
  anim->spawnRadius = 100;
  int built = 0;
  anim->hintPrefab = [&](GameObject* parent) {
    ++built;
    GameObject* copy = GameObject::Create("Hint", parent);
    copy->AddComponent<Image>();
    return copy;
  };
  std::vector<int> ticks;
  double completedAt = -1;
  anim->OnComplete = [&] { completedAt = Time::time(); };
  const double start = Time::time();
  anim->EmitParticle(10, 1, target, [&](int i) {
    ticks.push_back(i);
    // Each copy lands on the target.
    GameObject* copy = anim->gameObject()->child(static_cast<std::size_t>(i));
    const Vec2 at = RectTransformUtility::WorldPosition(copy);
    const Vec2 want = RectTransformUtility::WorldPosition(target);
    EXPECT_NEAR(at.x, want.x, 0.5f);
    EXPECT_NEAR(at.y, want.y, 0.5f);
  });
  Advance(1.2);
  EXPECT_EQ(built, 10);
  EXPECT_TRUE(ticks.empty()) << "the first flight starts 1.3 s after the first copy appeared";
  Advance(5);
  EXPECT_EQ(ticks, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // spawnInterval x 10 + wait(1.3 + 0.5 + 0.2 x 10), give or take a frame per wait.
  EXPECT_NEAR(completedAt - start, 0.3 + 3.8, 12.0 / 60);
  EXPECT_EQ(anim->gameObject()->childCount(), 0u) << "the copies shrink away and go";
}

TEST_F(ParticleEffectsTest, MoveSteersEveryParticleToTheTargetAndShrinksThem) {
  GameObject* root = GameCanvasRoot();
  GameObject* target = GameObject::Create("Target", root);
  target->transform().anchoredPosition = {200, 300};
  GameObject* obj = GameObject::Create("Stars", root);
  auto* ps = obj->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->rateOverTime = 0;
  ps->startLifetime = 30;
  ps->startSpeed = MinMax(50);
  ps->simulationSpace = ParticleSystem::SimulationSpace::World;
  auto* move = obj->AddComponent<ParticleMove>();
  move->mainParticleSystem = ps;
  move->particleMoveSpeed = 2000;
  move->SetTarget(target);
  Frames(1);

  move->Emit(4);
  Advance(4 * move->emitInterval + 0.1);
  EXPECT_EQ(ps->particleCount(), 4);
  EXPECT_FALSE(move->isStarted());
  Advance(move->startDelay);
  ASSERT_TRUE(move->isStarted());
  EXPECT_TRUE(log_.Contains("Target: (740.00, 1260.00, 0.00)"));
  Advance(1);
  const Vec2 want = RectTransformUtility::WorldPosition(target);
  for (const Particle& p : ps->particles()) {
    EXPECT_NEAR(p.position.x, want.x, 0.01f);
    EXPECT_NEAR(p.position.y, want.y, 0.01f);
  }
  Advance(move->scaleDownDelay + 5);
  EXPECT_FALSE(move->isStarted()) << "shrunk away";
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleEffectsTest, MoveWithNoLiveParticlesNeverStarts) {
  GameObject* obj = GameObject::Create("Stars", GameCanvasRoot());
  auto* ps = obj->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->rateOverTime = 0;
  ps->maxParticles = 0;  // every emission is refused
  auto* move = obj->AddComponent<ParticleMove>();
  move->mainParticleSystem = ps;
  move->Emit(3);
  Advance(3);
  EXPECT_FALSE(move->isStarted());
  EXPECT_TRUE(log_.Contains("Target: "));
}

}  // namespace
}  // namespace vx::test
