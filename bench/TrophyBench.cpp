// The level-complete screen's trophy: a picture of the finished flag at its masks' resolution,
// made when the screen opens. Cycles through all main levels, masks and outline read through
// the store as the screen does (the level's own load has usually warmed them).
#include "levels/LevelData.h"
#include "levels/Levels.h"
#include "map/FlagPicture.h"
#include "platform/storage/ResourceStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

namespace {

void BM_ComposeTrophy(benchmark::State& state) {
  auto& store = vx::ResourceStore::Instance();
  store.SetRoot(VEXALOO_ASSETS_DIR);
  auto list = vx::Levels::Load("LevelList");
  if (!list || list->list.empty()) {
    state.SkipWithError("no level list");
    return;
  }
  std::size_t next = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto level = vx::LevelData::Load(list->AssetName(static_cast<int>(next++ % list->list.size())));
    state.ResumeTiming();
    if (!level) {
      state.SkipWithError("a level does not load");
      break;
    }
    const auto& flag = level->flagPrefab;
    const int side = static_cast<int>(std::lround(std::max(flag.width, flag.height) * flag.maskScale));
    vx::Bitmap picture = vx::FlagPicture::Compose(*level, side);
    benchmark::DoNotOptimize(picture.pixels.data());
  }
}
// 205 iterations visit every main level once per repetition.
BENCHMARK(BM_ComposeTrophy)->Iterations(205)->Repetitions(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
