#include "UiFixture.h"

#include "platform/ui/ParticleAttractor.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectTransformUtility.h"

namespace vx::test {
namespace {

class ParticleTest : public UiFixture {
 protected:
  ParticleSystem* System(Vec2 pos) {
    auto* ps = Box("Particles", pos, {10, 10})->AddComponent<ParticleSystem>();
    ps->SetSeed(7);
    return ps;
  }
};

TEST_F(ParticleTest, BurstsLifetimeAndGravity) {
  ParticleSystem* ps = System({0, 0});
  ps->Stop(true);
  ps->looping = false;
  ps->rateOverTime = 0;
  ps->duration = 1;
  ps->bursts = {{0, 20}, {0.5f, 5}};
  ps->startLifetime = 0.8f;
  ps->startSpeed = 0;
  ps->gravity = {0, -1000};
  ps->Play();
  Frames(1);
  EXPECT_EQ(ps->particleCount(), 20);
  Frames(30);  // 0.5 s: the second burst
  EXPECT_EQ(ps->particleCount(), 25);
  std::vector<Particle> parts;
  ps->GetParticles(parts);
  EXPECT_LT(parts.front().position.y, -50);  // fell
  Frames(60);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, EmissionRateAndMaxParticles) {
  ParticleSystem* ps = System({0, 0});
  ps->Stop(true);
  ps->rateOverTime = 60;
  ps->startLifetime = 10;
  ps->maxParticles = 45;
  ps->Play();
  Frames(31);
  EXPECT_NEAR(ps->particleCount(), 30, 1);
  Frames(60);
  EXPECT_EQ(ps->particleCount(), 45);
}

TEST_F(ParticleTest, AttractorBringsEveryParticleAndReportsEachArrival) {
  ParticleSystem* ps = System({-300, -500});
  ps->Stop(true);
  ps->startLifetime = 0.2f;  // shorter than the flight: held particles still arrive
  ps->startSpeed = MinMax(100, 400);
  ps->shape = ParticleSystem::ShapeType::Circle;
  ps->randomDirection = true;
  GameObject* target = Box("Counter", {300, 700}, {50, 50});
  auto* attractor = target->AddComponent<ParticleAttractor>();
  attractor->particleSystem = ps;
  attractor->delay = 0.3f;
  attractor->travelTime = 0.4f;
  int arrivals = 0;
  attractor->onAttracted.Add([&] { ++arrivals; });
  Frames(1);
  ps->Emit(12);
  Frames(30);
  EXPECT_EQ(arrivals, 0);
  // Moving the target mid-flight still lands them on it.
  target->transform().anchoredPosition = {-200, 600};
  Frames(30);
  EXPECT_EQ(arrivals, 12);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, ParticlesDrawAsOneBatchWithColourOverLife) {
  ParticleSystem* ps = System({0, 0});
  ps->Stop(true);
  ps->startSize = 40;
  ps->startSpeed = 0;
  ps->startLifetime = 10;
  ps->startColor = {1, 0, 0, 1};
  ps->Emit(50);
  Render();
  EXPECT_EQ(list_.DrawCallCount(), 1);
  EXPECT_TRUE(Near(Pixel(C(0, 0)), {1, 0, 0, 1}));
  ps->colorOverLifetimeEnabled = true;
  ps->colorOverLifetime.keys = {{0, {0, 1, 0, 1}}, {1, {0, 1, 0, 1}}};
  Render();
  EXPECT_TRUE(Near(Pixel(C(0, 0)), {0, 0, 0, 1}));  // red x green = black
  // SetParticles replaces the set and drops dead ones.
  std::vector<Particle> parts;
  ps->GetParticles(parts);
  parts[0].remainingLifetime = 0;
  ps->SetParticles(parts, 10);
  EXPECT_EQ(ps->particleCount(), 9);
}

}  // namespace
}  // namespace vx::test
