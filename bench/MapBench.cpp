// The map scene between two levels, headless with the null renderer and the manual clock:
//  - MapWalkFrame: CPU time of each frame during the character's walk with every country of the
//    main list filled with its flag (the list's 204 finished levels plus the next one); p99 is
//    reported (target under 1.5 ms).
//    make_max_ms is the longest frame before the walk, while the flag pictures are made.
//  - MapZoomFrame: CPU time of each frame while the player zooms (two fingers out to the whole
//    world and back in, then the wheel) and pans, with every country filled; p99 reported
//    (target under 1.5 ms).
//  - MapFirstFrame: from the scene request to the end of its first drawn frame (target under
//    30 ms), with the flag pictures cached (a later visit) and with nothing cached (the first
//    visit after start: the pictures are then made over the following frames).
#include "bench/BenchWorld.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/GameScene.h"
#include "core/SceneMaster.h"
#include "levels/LevelService.h"
#include "levels/Levels.h"
#include "map/FlagPicture.h"
#include "map/MapCanvas.h"
#include "map/MapCharacter.h"
#include "map/MapController.h"
#include "map/MapPart.h"
#include "map/MapScene.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Display.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/ResourceStore.h"
#include "platform/time/Clock.h"

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace vx {
namespace {

int CountryOf(int level) {
  const Levels* list = LevelService::Instance()->GetLevelList();
  return std::stoi(list->list[static_cast<std::size_t>((level - 1) % 205)].substr(6));
}

/// A game process reduced to the map: engine, null display, save folder, content store.
class MapWorld {
 public:
  MapWorld() {
    std::map<int, SceneInfo> list;
    list[static_cast<int>(GameScene::Main)] = {"Main", [](Scene&) {}};
    RegisterMapScene(list);
    engine_->SetSceneList(std::move(list));
    GameManager::Instance();
    engine_->Step();
    GameManager::GameData().SetCurrentLevel(205);
    MapController::CurrentCountry() = CountryOf(204);
    MapController::TargetCountry() = CountryOf(205);
  }
  /// Requests the map and steps until its first frame is drawn; CPU seconds taken.
  double EnterMap() {
    const double t0 = bench::ThreadCpuSeconds();
    SceneMaster::EnterScene(GameScene::Map);
    while (!GameObject::Find("MapCanvas")) engine_->Step(1.0 / 60);
    return bench::ThreadCpuSeconds() - t0;
  }
  MapController* Map() {
    GameObject* obj = GameObject::Find("MapCanvas");
    return obj ? obj->GetComponent<MapCanvas>()->ActiveMap() : nullptr;
  }
  /// Fills the next country too, so every country of the list shows its flag.
  void FillAll() {
    MapController* map = Map();
    MapPart* next = map ? map->Part(MapController::TargetCountry()) : nullptr;
    if (next) {
      next->fillLevel = map->levels->AssetName(204);
      next->FillWithFlag();
      next->PaintPending();
    }
  }
  void Step() { engine_->Step(1.0 / 60); }
  void Leave() {
    SceneMaster::EnterScene(GameScene::Main);
    Step();
    Step();
  }

 private:
  bench::BenchWorld world_{true};
  Engine* engine_ = &world_.engine();
};

void BM_MapWalkFrame(benchmark::State& state) {
  const bool cached = state.range(0) != 0;
  MapWorld world;
  std::vector<double> frames;
  double makeMax = 0;
  int filled = 0;
  int pendingAtWalk = 0;
  if (cached) {
    // A visit before: every flag picture is made once per process.
    world.EnterMap();
    for (int i = 0; i < 120; ++i) world.Step();
    world.FillAll();
    world.Leave();
  }
  for (auto _ : state) {
    if (!cached) FlagPicture::Clear();
    world.EnterMap();
    world.Step();  // the map's first update paints the countries
    world.FillAll();
    // Up to the walk's start at 1 s.
    MapController* map = world.Map();
    for (int i = 0; i < 120 && !map->character->running; ++i) {
      const double t0 = bench::ThreadCpuSeconds();
      world.Step();
      makeMax = std::max(makeMax, bench::ThreadCpuSeconds() - t0);
    }
    filled = 0;
    for (MapPart* p : map->mapParts) filled += p && p->IsFilled() && !p->IsPending() ? 1 : 0;
    pendingAtWalk = std::max(pendingAtWalk, static_cast<int>(map->PendingFills()));
    for (int i = 0; i < 240 && map->character->running; ++i) {  // the two seconds of the walk
      const double t0 = bench::ThreadCpuSeconds();
      world.Step();
      frames.push_back(bench::ThreadCpuSeconds() - t0);
    }
    world.Leave();
  }
  state.counters["filled"] = filled;
  state.counters["pending_at_walk"] = pendingAtWalk;
  state.counters["p50_ms"] = bench::Percentile(frames, 0.50) * 1000;
  state.counters["p99_ms"] = bench::Percentile(frames, 0.99) * 1000;
  state.counters["max_ms"] = bench::Percentile(frames, 1.0) * 1000;
  state.counters["make_max_ms"] = makeMax * 1000;
}
BENCHMARK(BM_MapWalkFrame)->Arg(1)->Arg(0)->ArgName("cached")->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_MapZoomFrame(benchmark::State& state) {
  MapWorld world;
  // A visit before: every flag picture is made once per process.
  world.EnterMap();
  for (int i = 0; i < 120; ++i) world.Step();
  world.FillAll();
  world.Leave();
  std::vector<double> frames;
  auto timed = [&](int n) {
    for (int i = 0; i < n; ++i) {
      const double t0 = bench::ThreadCpuSeconds();
      world.Step();
      frames.push_back(bench::ThreadCpuSeconds() - t0);
    }
  };
  for (auto _ : state) {
    world.EnterMap();
    world.Step();
    world.FillAll();
    for (int i = 0; i < 90; ++i) world.Step();  // the pictures, before the player's fingers
    Input::Pinch({540, 960}, 800, 120, 40);     // out to the whole world
    timed(44);
    Input::Pinch({540, 960}, 120, 800, 40);     // and back in
    timed(44);
    for (int i = 0; i < 30; ++i) {
      Input::Scroll({300 + 10.0f * i, 900}, i < 15 ? -1.0f : 1.0f);
      timed(1);
    }
    Input::Drag({200, 900}, {900, 1300}, 30);
    timed(34);
    world.Leave();
  }
  state.counters["frames"] = static_cast<double>(frames.size());
  state.counters["p50_ms"] = bench::Percentile(frames, 0.50) * 1000;
  state.counters["p99_ms"] = bench::Percentile(frames, 0.99) * 1000;
  state.counters["max_ms"] = bench::Percentile(frames, 1.0) * 1000;
}
BENCHMARK(BM_MapZoomFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_MapFirstFrame(benchmark::State& state) {
  const bool cached = state.range(0) != 0;
  MapWorld world;
  world.EnterMap();  // warms the map, skin and level list loads shared by both cases
  world.Leave();
  std::vector<double> times;
  for (auto _ : state) {
    if (!cached) FlagPicture::Clear();
    const double t = world.EnterMap();
    times.push_back(t);
    state.SetIterationTime(t);
    state.PauseTiming();
    world.Step();
    for (int i = 0; i < 70; ++i) world.Step();
    world.Leave();
    state.ResumeTiming();
  }
  state.counters["p50_ms"] = bench::Percentile(times, 0.50) * 1000;
  state.counters["max_ms"] = bench::Percentile(times, 1.0) * 1000;
}
BENCHMARK(BM_MapFirstFrame)->Arg(1)->Arg(0)->ArgName("cached")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace vx

BENCHMARK_MAIN();
