// The home scene's start: CPU time from the scene request to the end of its first full frame
// (built, drawn, and its components' first Start and Update run), null renderer, manual clock.
// Budget: under 30 ms. As in the game, the loading scene has run before: the level list is
// loaded, the pictures are decoded and the font is open. "fastest_ms" is the fastest visit,
// "max_ms" the slowest (the first).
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

double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void BM_HomeFirstFrame(benchmark::State& state) {
  char pattern[] = "/tmp/vx-bench-home-XXXXXX";
  const std::filesystem::path folder = ::mkdtemp(pattern);
  Log::SetConsoleLevel(LogLevel::Error);
  Prefs::Open(folder / "prefs.json");
  DataManager::SetDataFolder(folder);
  ResourceStore::Instance().SetRoot(VEXALOO_ASSETS_DIR);
  Audio::UseSilent();
  ManualClock clock;
  auto engine = std::make_unique<Engine>(&clock);
  Display::Init({.headless = true, .paceFrames = false});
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
    const double t0 = ThreadCpuSeconds();
    SceneMaster::EnterScene(GameScene::Home);
    while (!SceneMaster::CompareScene(GameScene::Home)) engine->Step(1.0 / 60);
    engine->Step(1.0 / 60);  // the scene's first Start and Update
    const double t = ThreadCpuSeconds() - t0;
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

  Display::Shutdown();
  engine.reset();
  GameManager::ResetStatics();
  SceneMaster::Reset();
  DataManager::SetDataFolder({});
  Prefs::Close();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_HomeFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace vx

BENCHMARK_MAIN();
