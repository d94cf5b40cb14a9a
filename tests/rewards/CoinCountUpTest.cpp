#include "RewardsFixture.h"

#include "map/FlagPackItemLocked.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleAttractor.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "rewards/CoinsComponent.h"
#include "rewards/HomeCoinsComponent.h"
#include "rewards/ParticleAttractionSystem.h"
#include "rewards/RewardTemplates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vx::test {
namespace {

struct CountCase {
  int amount;
  int levelComplete;
  int home;
};

TEST(CoinCountTest, CoinsFlownForAnAmount) {
  const CountCase cases[] = {
      {-3, 20, 2}, {1, 20, 2},   {2, 20, 2},   {3, 20, 3},   {9, 20, 6},   {10, 20, 10},
      {20, 20, 10}, {21, 25, 10}, {25, 27, 10}, {30, 30, 10}, {38, 34, 10}, {39, 34, 10},
      {40, 40, 10}, {50, 40, 10}, {100000, 40, 10},
  };
  for (const CountCase& c : cases) {
    EXPECT_EQ(CoinsComponent::Count(c.amount), c.levelComplete) << "amount " << c.amount;
    EXPECT_EQ(HomeCoinsComponent::Count(c.amount), c.home) << "amount " << c.amount;
  }
}

/// A counter with its icon, emitter and attractor on a canvas, as the screens build it.
class CountUpTest : public RewardsFixture {
 protected:
  template <class Counter>
  Counter* MakeCounter() {
    GameObject* root = GameCanvasRoot();
    GameObject* pill = GameObject::Create("Counter", root);
    pill->transform().anchoredPosition = {300, 800};
    auto* counter = pill->AddComponent<Counter>();
    GameObject* icon = GameObject::Create("Icon", pill);
    icon->transform().anchoredPosition = {-100, 0};
    counter->coinsIcon = icon->AddComponent<Image>();
    counter->counterText = GameObject::Create("Text", pill)->AddComponent<Text>();
    GameObject* emitter = GameObject::Create("Emitter", root);
    auto* ps = emitter->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->rateOverTime = 0;
    ps->simulationSpace = ParticleSystem::SimulationSpace::World;
    ps->startSpeed = MinMax(400);
    auto* attractor = GameObject::Create("Attractor", root)->AddComponent<ParticleAttractor>();
    attractor->particleSystem = ps;
    counter->coinParticleSystem = ps;
    counter->particleAttractor = attractor;
    counter->uiCoinParticle = emitter;
    return counter;
  }

  /// Runs a count-up and records the counter after every landing.
  std::vector<std::string> Run(CoinCounter& counter, int amount, int before) {
    GameManager::GameData().Coins = before + amount;
    std::vector<std::string> labels;
    counter.PlayAnimation(amount, before, 540, 300);
    counter.particleAttractor->onAttracted.Add([&] { labels.push_back(counter.counterText->text); });
    completed_ = 0;
    counter.AnimationCompleted.Add([this] { ++completed_; });
    for (int i = 0; i < 600 && completed_ == 0; ++i) Frames(1);
    return labels;
  }

  int completed_ = 0;
};

std::vector<std::string> Sequence(int from, int to, int step, std::string last) {
  std::vector<std::string> out;
  for (int v = from; v <= to; v += step) out.push_back(FormatN0(v));
  out.push_back(std::move(last));
  return out;
}

TEST_F(CountUpTest, EveryLandingTicksTheCounterAndTheLastSnapsItToTheTotal) {
  struct Case {
    int amount, before;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      // 27 coins of 0 each: the counter waits for the last one.
      {25, 100, [] { auto v = std::vector<std::string>(26, "100"); v.push_back("125"); return v; }()},
      // 40 coins of 1 each: 101 ... 139, then the exact total.
      {50, 100, Sequence(101, 139, 1, "150")},
      // 40 coins of 1 each (70 / 40 truncated): the rest arrives with the last coin.
      {70, 1990, Sequence(1991, 2029, 1, "2,060")},
  };
  for (const Case& c : cases) {
    auto* counter = MakeCounter<CoinsComponent>();
    std::vector<std::string> labels = Run(*counter, c.amount, c.before);
    EXPECT_EQ(labels, c.labels) << "amount " << c.amount;
    EXPECT_EQ(counter->particleAttractor->arrivals(), CoinsComponent::Count(c.amount));
    EXPECT_EQ(completed_, 1);
    EXPECT_EQ(counter->spawnedCoinCount(), 0);
    GameObject::Destroy(counter->gameObject()->parent());
    Frames(1);
  }
}

TEST_F(CountUpTest, TheCounterNeverShowsMoreThanTheTotal) {
  auto* counter = MakeCounter<CoinsComponent>();
  // 40 coins of 1 each from 100 while the record only holds 120.
  GameManager::GameData().Coins = 120;
  std::vector<std::string> labels;
  counter->PlayAnimation(50, 100, 540, 300);
  counter->particleAttractor->onAttracted.Add([&] { labels.push_back(counter->counterText->text); });
  Advance(4);
  std::vector<std::string> expected = Sequence(101, 120, 1, "120");
  expected.insert(expected.end(), 19, "120");
  EXPECT_EQ(labels, expected);
}

TEST_F(CountUpTest, CompletesOneSecondAfterTheLastLandingWithPopsAndTaps) {
  auto* counter = MakeCounter<CoinsComponent>();
  GameManager::GameData().Coins = 120;
  double lastLanding = -1;
  double completedAt = -1;
  counter->PlayAnimation(20, 100, 540, 300);
  counter->particleAttractor->onAttracted.Add([&] { lastLanding = Time::time(); });
  counter->AnimationCompleted.Add([&] { completedAt = Time::time(); });
  Advance(5);
  ASSERT_GT(lastLanding, 0);
  EXPECT_NEAR(completedAt - lastLanding, CoinCounter::FinishDelay, 1.5 / 60);
  EXPECT_GT(silent_->CountEffects("Pop"), 0);
  int selections = 0;
  for (HapticKind k : haptics_->kinds()) selections += k == HapticKind::Selection;
  EXPECT_EQ(selections, 20) << "a tap for every landed coin";
}

TEST_F(CountUpTest, CoinsLandOnTheIconWhereverTheyStart) {
  auto* counter = MakeCounter<CoinsComponent>();
  GameManager::GameData().Coins = 130;
  counter->PlayAnimation(30, 100, 200, 400);
  const Vec2 icon = RectTransformUtility::WorldPosition(counter->coinsIcon->gameObject());
  const Vec2 target = RectTransformUtility::WorldPosition(counter->particleAttractor->gameObject());
  EXPECT_NEAR(target.x, icon.x, 0.01f);
  EXPECT_NEAR(target.y, icon.y, 0.01f);
  const Vec2 emitter = RectTransformUtility::WorldPosition(counter->uiCoinParticle);
  EXPECT_NEAR(emitter.x, 200, 0.01f);
  EXPECT_NEAR(emitter.y, 400, 0.01f);
}

TEST_F(CountUpTest, HomeCounterShowsTheTotalBeforeItsFirstFrame) {
  GameManager::GameData().Coins = 12345;
  auto* counter = MakeCounter<HomeCoinsComponent>();
  Frames(1);
  EXPECT_EQ(counter->counterText->text, "12,345");
  GameManager::GameData().Coins = 45;
  counter->Refresh();
  EXPECT_EQ(counter->counterText->text, "45");
}

TEST_F(CountUpTest, HomeCounterFollowsCoinUnlocksUntilItIsDestroyed) {
  const std::size_t listeners = FlagPackItemLocked::UnlockWithCoins().Size();
  GameManager::GameData().Coins = 2500;
  auto* counter = MakeCounter<HomeCoinsComponent>();
  Frames(1);
  EXPECT_EQ(FlagPackItemLocked::UnlockWithCoins().Size(), listeners + 1);
  GameManager::GameData().Coins = 500;
  FlagPackItemLocked::UnlockWithCoins()();
  EXPECT_EQ(counter->counterText->text, "500") << "a pack paid for elsewhere";
  GameObject::Destroy(counter->gameObject());
  Frames(1);
  EXPECT_EQ(FlagPackItemLocked::UnlockWithCoins().Size(), listeners);
  FlagPackItemLocked::UnlockWithCoins()();  // reaches no destroyed counter
}

TEST_F(CountUpTest, AttractionSystemEmitsOneByOneAndReportsEveryArrival) {
  GameObject* root = GameCanvasRoot();
  GameObject* holder = GameObject::Create("Trophies", root);
  holder->SetActive(false);
  auto* system = holder->AddComponent<ParticleAttractionSystem>();
  auto* ps = GameObject::Create("Particles", holder)->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->rateOverTime = 0;
  GameObject::Create("Target", holder)->AddComponent<ParticleAttractor>()->particleSystem = ps;
  holder->SetActive(true);
  ASSERT_NE(system->attractor, nullptr) << "found among the children";
  ASSERT_EQ(system->particleSystem, ps);

  int arrived = 0;
  const Subscription arrivals = system->EmitParticle(5, 0.075f, [&] { ++arrived; });
  EXPECT_EQ(ps->particleCount(), 1) << "the first at once";
  Advance(0.2);
  EXPECT_EQ(ps->particleCount() + arrived, 3);
  Advance(3);
  EXPECT_EQ(arrived, 5);
}

TEST_F(CountUpTest, TrophiesBuiltForTheScoreFieldLandOnIt) {
  GameObject* root = GameCanvasRoot();
  GameObject* score = GameObject::Create("ScoreField", root);
  score->transform().anchoredPosition = {-300, 800};
  ParticleAttractionSystem* trophies = BuildTrophyAttraction(root, score);
  int arrived = 0;
  const Subscription arrivals = trophies->EmitParticle(3, 0.075f, [&] { ++arrived; });
  Advance(3);
  EXPECT_EQ(arrived, 3);
  const Vec2 landing = RectTransformUtility::WorldPosition(trophies->attractor->gameObject());
  const Vec2 field = RectTransformUtility::WorldPosition(score);
  EXPECT_NEAR(landing.x, field.x, 0.01f);
  EXPECT_NEAR(landing.y, field.y, 0.01f);
}

}  // namespace
}  // namespace vx::test
