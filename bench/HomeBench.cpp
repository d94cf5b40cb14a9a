// BM_HomeFirstFrame: the home scene's start: CPU time from the scene request to the end of its first full frame
// (built, drawn, and its components' first Start and Update run), null renderer, manual clock.
// Budget: at most 15 ms on the first visit. As in the game, the loading scene has run before: the
// level list is loaded, the pictures are decoded and the font is open. "fastest_ms" is the
// fastest visit, "max_ms" the slowest (the first).
// BM_HomeFrame: a frame of the settled home screen, median and 99th percentile in microseconds.
// BM_HomeFrameAutoplayWaiting: the same frame with the autoplay looking for a button to press
// and finding none it may press (the play button held back).
#include "bench/BenchWorld.h"
#include "bench/HomeWorld.h"
#include "core/DataManager.h"
#include "core/GameScene.h"
#include "core/SceneMaster.h"
#include "gameplay/Autoplay.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/Display.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/ResourceStore.h"
#include "platform/time/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

namespace vx {
namespace {

void BM_HomeFirstFrame(benchmark::State& state) {
  bench::BenchWorld world(true);
  Engine* engine = &world.engine();
  bench::PrepareHome(*engine);
  // The loading scene has also drawn a picture and a label by the time home is asked for: the
  // image and font libraries are loaded and the font is open.
  {
    GameObject* warm = GameObject::Create("Warm");
    warm->AddComponent<Canvas>();
    warm->AddComponent<Image>()->SetSprite("UI/Logo");
    GameObject::Create("Label", warm)->AddComponent<Text>()->text = "0%";
    engine->Step();
    GameObject::Destroy(warm);
  }
  engine->Step();

  std::vector<double> times;
  for (auto _ : state) {
    const double t0 = bench::ThreadCpuSeconds();
    SceneMaster::EnterScene(GameScene::Home);
    while (!SceneMaster::CompareScene(GameScene::Home)) engine->Step(1.0 / 60);
    engine->Step(1.0 / 60);  // the scene's first Start and Update
    const double t = bench::ThreadCpuSeconds() - t0;
    times.push_back(t);
    state.SetIterationTime(t);
    state.PauseTiming();
    for (int i = 0; i < 60; ++i) engine->Step(1.0 / 60);
    SceneMaster::EnterScene(GameScene::Main);
    engine->Step(1.0 / 60);
    engine->Step(1.0 / 60);
    state.ResumeTiming();
  }
  std::sort(times.begin(), times.end());
  state.counters["fastest_ms"] = times.empty() ? 0 : times.front() * 1000;
  state.counters["max_ms"] = times.empty() ? 0 : times.back() * 1000;
}
BENCHMARK(BM_HomeFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

/// A frame of the settled home screen (its level marker still animating): the engine's own
/// work, the draw list built for the null renderer.
void BM_HomeFrame(benchmark::State& state) {
  bench::BenchWorld world(true);
  Engine* engine = &world.engine();
  bench::PrepareHome(*engine);
  bench::EnterHome(*engine);
  for (int i = 0; i < 180; ++i) engine->Step(1.0 / 60);
  std::vector<double> times;
  for (auto _ : state) {
    const double t0 = bench::ThreadCpuSeconds();
    engine->Step(1.0 / 60);
    const double t = bench::ThreadCpuSeconds() - t0;
    times.push_back(t);
    state.SetIterationTime(t);
  }
  state.counters["median_us"] = bench::Percentile(times, 0.5) * 1e6;
  {
    std::vector<double> lay;
    for (int i = 0; i < 2000; ++i) {
      const double t0 = bench::ThreadCpuSeconds();
      LayoutRebuilder::RebuildAll();
      lay.push_back(bench::ThreadCpuSeconds() - t0);
    }
    state.counters["layouts_us"] = bench::Percentile(lay, 0.5) * 1e6;
  }
  state.counters["p99_us"] = bench::Percentile(times, 0.99) * 1e6;
}
BENCHMARK(BM_HomeFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(60000);

void BM_HomeFrameAutoplayWaiting(benchmark::State& state) {
  bench::BenchWorld world(true);
  Engine* engine = &world.engine();
  bench::PrepareHome(*engine);
  bench::EnterHome(*engine);
  for (int i = 0; i < 180; ++i) engine->Step(1.0 / 60);
  if (GameObject* play = GameObject::Find("PlayButton")) play->GetComponent<Button>()->interactable = false;
  Autoplay::Start(1);
  for (int i = 0; i < 60; ++i) engine->Step(1.0 / 60);
  std::vector<double> times;
  for (auto _ : state) {
    const double t0 = bench::ThreadCpuSeconds();
    engine->Step(1.0 / 60);
    const double t = bench::ThreadCpuSeconds() - t0;
    times.push_back(t);
    state.SetIterationTime(t);
  }
  state.counters["median_us"] = bench::Percentile(times, 0.5) * 1e6;
  state.counters["p99_us"] = bench::Percentile(times, 0.99) * 1e6;
}
// Under a minute of game time, so the autoplay does not give up while measured.
BENCHMARK(BM_HomeFrameAutoplayWaiting)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
}  // namespace vx

BENCHMARK_MAIN();
