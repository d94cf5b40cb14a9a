// The home scene's start: CPU time from the scene request to the end of its first full frame
// (built, drawn, and its components' first Start and Update run), null renderer, manual clock.
// Budget: under 30 ms. As in the game, the loading scene has run before: the level list is
// loaded, the pictures are decoded and the font is open. "fastest_ms" is the fastest visit,
// "max_ms" the slowest (the first).
#include "bench/BenchWorld.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/GameScene.h"
#include "core/SceneMaster.h"
#include "home/HomeScene.h"
#include "levels/LevelService.h"
#include "startup/SpritePreloader.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/Display.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/ResourceStore.h"
#include "platform/time/Clock.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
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
  std::map<int, SceneInfo> list;
  list[static_cast<int>(GameScene::Main)] = {"Main", [](Scene&) {}};
  RegisterHomeScene(list);
  engine->SetSceneList(std::move(list));
  GameManager::Instance();
  // The loading scene has already loaded the level list and drawn a picture and a label by the
  // time home is asked for: the image and font libraries are loaded and the font is open.
  LevelService::Instance()->GetLevelList();
  SpritePreloader::LoadAll(SpritePreloader::DefaultNames());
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

}  // namespace
}  // namespace vx

BENCHMARK_MAIN();
