// Painting a level, measured on the real main scene with the real content and a manual clock.
//
// BM_InitializeLevel: the level set-up alone (definition and next-level lookup, palette, flag with
//   its pictures decoded), cycling through all 205 main levels with the content caches emptied
//   before each set-up. Target: median under 10 ms.
// BM_FrameWhileDropsGrow: whole frames with the null back end (update, routines, tweens, the draw
//   list with its masked drops) while three drops grow and the palette pops in. Target: 99th
//   percentile under 1.5 ms. ...WithCompositing adds the CPU clipping of each drop's pixels that
//   a software back end does on top, for comparison.
#include "bench/BenchWorld.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/SceneMaster.h"
#include "gameplay/ColorButton.h"
#include "gameplay/DyeArea.h"
#include "gameplay/FlagController.h"
#include "gameplay/FlagFactory.h"
#include "gameplay/GameCanvas.h"
#include "gameplay/GameController.h"
#include "gameplay/MainScene.h"
#include "gameplay/PaletteController.h"
#include "levels/ColorHex.h"
#include "levels/LevelData.h"
#include "levels/LevelService.h"
#include "platform/app/Application.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/DropCompositor.h"
#include "platform/render/Renderer.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/ResourceStore.h"
#include "platform/time/Clock.h"
#include "platform/ui/CanvasDrawer.h"
#include "platform/ui/Sprite.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using namespace vx;
using bench::Percentile;
using Clock = std::chrono::steady_clock;

/// A data folder, preferences, the content, the engine and the scene list, as the game has them.
struct Game {
  bench::BenchWorld world{false};
  Engine* engine = &world.engine();

  Game() {
    Log::SetLevel(LogLevel::Off);
    Prefs::SetInt("ProgressionFixed", 1);
    Prefs::SetInt("HintUsed", 1);  // no tutorial on level 4
    std::map<int, SceneInfo> list;
    RegisterMainScene(list);
    for (int s : {0, 1, 3, 4, 5, 7, 8, 9}) list[s] = {"Other", [](Scene&) {}};
    engine->SetSceneList(std::move(list));
    GameManager::Instance();
  }
  void EnterMain(int level) {
    GameManager::GameData().SetCurrentLevel(level);
    SceneMaster::EnterScene(GameScene::Main);
    engine->Step();
  }
  GameController* Controller() { return GameManager::Instance()->GameController(); }
  PaletteController* Palette() { return GameManager::Instance()->PaletteController(); }
};

void BM_InitializeLevel(benchmark::State& state) {
  Game game;
  GameCanvas::notFirstTime() = true;
  game.EnterMain(1);
  GameController* controller = game.Controller();
  PaletteController* palette = game.Palette();
  const int total = static_cast<int>(LevelService::Instance()->GetLevelList()->list.size());
  std::vector<double> times;
  int level = 1;
  for (auto _ : state) {
    state.PauseTiming();
    if (controller->ActiveFlag) GameObject::Destroy(controller->ActiveFlag->gameObject());
    for (ColorButton* b : palette->colorButtons) GameObject::Destroy(b->gameObject());
    palette->colorButtons.clear();
    game.engine->Step(0);
    level = level % total + 1;
    GameManager::GameData().SetCurrentLevel(level);
    GameController::currentLevel() = level;
    GameController::SessionProgress().reset();
    GameManager::GameData().Session.reset();
    // Every level definition and picture is read from disk again; the shared UI art stays
    // loaded, as it is in a running game.
    ResourceStore::Instance().ClearCache();
    FlagFactory::ClearCache();
    for (const char* art : {"UI/Palette/Swatch", "UI/Palette/Swatch_Gloss", "UI/Palette/Swatch_Selected"}) {
      Sprite::Load(art);
    }
    state.ResumeTiming();
    const auto t0 = Clock::now();
    controller->InitializeLevel();
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    if (!controller->ActiveFlag) state.SkipWithError("a level did not set up");
  }
  state.counters["median_ms"] = Percentile(times, 0.5);
  state.counters["p99_ms"] = Percentile(times, 0.99);
  state.counters["max_ms"] = Percentile(times, 1.0);
}
BENCHMARK(BM_InitializeLevel)->Iterations(410)->Unit(benchmark::kMillisecond);

/// One frame as the program runs it with the null back end: the engine step, then the draw list
/// built and handed over. With `composite`, also the CPU clipping of every masked drop in it, the
/// work a pixel back end adds.
struct Frame {
  NullRenderer renderer{540, 960};
  Letterbox box = renderer.letterbox({1080, 1920});
  DrawList list;
  DropRaster raster;
  long drops = 0;
  void Run(Engine& engine, bool composite) {
    engine.Step();
    CanvasDrawer::Build(list, box);
    renderer.Render(list, Color::White());
    for (const DrawCommand& cmd : list.commands()) {
      if (cmd.op != DrawOp::MaskedDrop || !cmd.texture) continue;
      ++drops;
      if (composite) CompositeDrop(cmd, cmd.texture->image(), box.outputWidth, box.outputHeight, raster);
    }
  }
};

void FrameWhileDropsGrow(benchmark::State& state, bool composite) {
  constexpr int kFrance = 66;
  std::vector<double> times;
  Frame frame;
  long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      Game game;
      GameCanvas::notFirstTime() = false;  // the full intro: the swatches pop in from 1.5 s
      game.EnterMain(kFrance);
      for (int i = 0; i < 86; ++i) frame.Run(*game.engine, composite);  // 1.45 s, drawn as in the game
      GameController* c = game.Controller();
      // Three regions tapped in three frames, each with its colour selected.
      for (int i = 0; i < 3; ++i) {
        const int colour = c->levelData->correctOrder[static_cast<std::size_t>(i)];
        game.Palette()->UpdateSelectedColor(ColorHex::Format(c->levelData->colors[static_cast<std::size_t>(colour)]));
        Input::Tap(c->ActiveFlag->dyeAreas[static_cast<std::size_t>(i)]->TapPoint());
        frame.Run(*game.engine, composite);
      }
      frame.drops = 0;
      state.ResumeTiming();
      for (int f = 0; f < 42; ++f) {  // the 0.7 s of growth, swatches popping in meanwhile
        // The main thread's CPU time: a wall clock would count whatever else the machine ran.
        const double t0 = bench::ThreadCpuSeconds();
        frame.Run(*game.engine, composite);
        times.push_back((bench::ThreadCpuSeconds() - t0) * 1000);
        ++frames;
      }
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.counters["p50_ms"] = Percentile(times, 0.5);
  state.counters["p99_ms"] = Percentile(times, 0.99);
  state.counters["drops_per_frame"] = frames ? static_cast<double>(frame.drops) / 42.0 : 0;
}

void BM_FrameWhileDropsGrow(benchmark::State& state) { FrameWhileDropsGrow(state, false); }
BENCHMARK(BM_FrameWhileDropsGrow)->Iterations(40)->Unit(benchmark::kMillisecond);

void BM_FrameWhileDropsGrowWithCompositing(benchmark::State& state) { FrameWhileDropsGrow(state, true); }
BENCHMARK(BM_FrameWhileDropsGrowWithCompositing)->Iterations(40)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
