// One engine frame under a typical busy screen: 5,000 active objects each with a small updating
// component, 1,000 running tweens (yoyo forever, so they never finish) and 200 routines waiting
// on a long WaitSeconds. Manual clock, 1/60 s frames. Target: median under 1 ms.
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/routine/Routine.h"
#include "platform/time/Clock.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

// Counts heap allocations so the tween update can show it makes none per frame. (GCC takes the
// malloc/free pair of a replaced operator new for a mismatch.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<long> g_allocations{0};
}
void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace vx;

class Drifter : public Component {
 public:
  void Update() override {
    phase_ += Time::deltaTime();
    if (phase_ > 1) phase_ -= 1;
  }

 private:
  float phase_ = 0;
};

Routine LongWait() { co_await WaitSeconds(1e6f); }

struct World {
  ManualClock clock;
  std::unique_ptr<Engine> engine;
  std::vector<GameObject*> objects;

  World(int objectCount, int tweenCount, int routineCount) {
    engine = std::make_unique<Engine>(&clock);
    std::vector<Drifter*> parts;
    for (int i = 0; i < objectCount; ++i) {
      GameObject* o = GameObject::Create("Item");
      objects.push_back(o);
      parts.push_back(o->AddComponent<Drifter>());
    }
    for (int i = 0; i < tweenCount; ++i) {
      GameObject* o = objects[static_cast<std::size_t>(i) % objects.size()];
      // A mix of the kinds screens use, with unequal durations so loops turn on different frames.
      const float d = 0.3f + 0.001f * static_cast<float>(i % 500);
      switch (i % 4) {
        case 0: Tween::DOScale(o, 1.1f, d).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo); break;
        case 1: Tween::DOAnchorPos(o, {100, 50}, d).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo); break;
        case 2: Tween::DOLocalMoveY(o, 30, d).SetLoops(-1, LoopType::Yoyo).OnUpdate([] {}); break;
        default: Tween::DORotate(o, 45, d).SetEase(Ease::OutFlash).SetLoops(-1, LoopType::Yoyo); break;
      }
    }
    for (int i = 0; i < routineCount; ++i) {
      Drifter* owner = parts[static_cast<std::size_t>(i) % parts.size()];
      owner->StartRoutine(LongWait());
    }
    for (int i = 0; i < 10; ++i) engine->Step(1.0 / 60);  // starts, first tween steps
  }
};

void BM_EngineFrame(benchmark::State& state) {
  World w(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
          static_cast<int>(state.range(2)));
  const long before = g_allocations.load();
  for (auto _ : state) w.engine->Step(1.0 / 60);
  state.counters["allocs_per_frame"] =
      static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
  state.counters["tweens"] = static_cast<double>(w.engine->tweens().Count());
  state.counters["routines"] = static_cast<double>(w.engine->routines().Count());
}
// The frame of the brief, plus the same frame without tweens and routines to show their share.
BENCHMARK(BM_EngineFrame)
    ->Args({5000, 1000, 200})
    ->Args({5000, 0, 0})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The tween update alone: 1,000 running tweens on live targets.
void BM_TweenUpdate(benchmark::State& state) {
  World w(1000, static_cast<int>(state.range(0)), 0);
  TweenManager& tweens = w.engine->tweens();
  const long before = g_allocations.load();
  for (auto _ : state) tweens.Update(1.0f / 60, 1.0f / 60);
  state.counters["allocs_per_update"] =
      static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenUpdate)->Arg(1000)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Making and finishing tweens: what a burst of screen animations costs.
void BM_TweenCreateAndComplete(benchmark::State& state) {
  World w(100, 0, 0);
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) {
      Tween::DOScale(w.objects[static_cast<std::size_t>(i)], 1.2f, 0.3f).SetEase(Ease::OutBack).Complete();
    }
    w.engine->tweens().Update(0, 0);  // frees the finished ones
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_TweenCreateAndComplete)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
