// Loading and decoding one level as the game does it: the definition, its outline and every
// region mask, through the real loaders. Cycles through all main levels so that no single
// flag's size dominates. To run it with the other benchmarks, move this file to bench/.
#include "levels/LevelData.h"
#include "levels/Levels.h"
#include "platform/storage/ResourceStore.h"

#include <benchmark/benchmark.h>

namespace {

void BM_LoadLevelWithTemplate(benchmark::State& state) {
  auto& store = vx::ResourceStore::Instance();
  store.SetRoot(VEXALOO_ASSETS_DIR);
  auto list = vx::Levels::Load("LevelList");
  if (!list || list->list.empty()) {
    state.SkipWithError("no level list");
    return;
  }
  std::size_t next = 0;
  for (auto _ : state) {
    auto level = vx::LevelData::Load(list->AssetName(static_cast<int>(next++ % list->list.size())));
    if (!level) {
      state.SkipWithError("a level does not load");
      break;
    }
    auto outline = store.LoadImage(level->flagPrefab.flagLayout + ".png");
    benchmark::DoNotOptimize(outline);
    for (const auto& area : level->flagPrefab.dyeAreas) {
      auto mask = store.LoadImage(area.mask + ".png");
      benchmark::DoNotOptimize(mask);
    }
  }
}
// 205 iterations visit every main level once per repetition.
BENCHMARK(BM_LoadLevelWithTemplate)->Iterations(205)->Repetitions(9)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
