// A frame of the home screen with the promoted game's card as the game shows it: the loading
// scene's warm-up of the demo clip (config/demo/promo_demo.mp4, 360x640, 30 fps, H.264), the
// levels page's card playing it, and each frame the engine's work with the null renderer plus the
// SDL surface back end taking in the picture shown and drawing it at its size on a 540 x 960
// screen (130 x 231 pixels, on an output just that big, so that no screen clear is counted: the
// software path has no upload apart from that).
// p50/p99/max of main-thread CPU time; promotion:0 is the same home screen with it off.
#include "bench/BenchWorld.h"
#include "bench/HomeWorld.h"
#include "core/GameScene.h"
#include "core/PrefKeys.h"
#include "core/SceneMaster.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/render/SurfaceRenderer.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/video/VideoPlayer.h"
#include "services/FirebaseManager.h"
#include "services/RemoteConfig.h"
#include "startup/CrossPromotionController.h"
#include "startup/VideoPlayerController.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

namespace vx {
namespace {

namespace fs = std::filesystem;

fs::path DemoClip() { return fs::path(VEXALOO_ASSETS_DIR).parent_path() / "config/demo/promo_demo.mp4"; }

/// Until `done`, or 5 s of real time.
template <class F>
void WaitReal(F done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::microseconds(100));
}

void BM_HomeFrameWithPromotion(benchmark::State& state) {
  const bool promotion = state.range(0) != 0;
  bench::BenchWorld world(true);
  Engine* engine = &world.engine();
  bench::PrepareHome(*engine);

  // What the loading scene leaves behind: the clip downloaded, its name stored, the player warm.
  std::error_code ec;
  fs::copy_file(DemoClip(), Application::persistentDataPath() / "promo_demo.mp4", ec);
  Prefs::SetString(PrefKey::CrossPromotionFileName, "promo_demo.mp4");
  Prefs::SetInt(PrefKey::EntranceCountForCrossPromo, 1);
  RemoteConfig::Update([&](RemoteSnapshot& v) {
    v.IsCrossPromoActive = promotion;
    v.CrossPromotionGameName = "Vexaloo Demo";
  });
  FirebaseManager::Instance()->SetIsStorageReadyToUse(true);
  VideoPlayerController* video = VideoPlayerController::Instance();
  if (promotion) video->WarmUp();
  VideoPlayer* player = video->videoPlayer();
  WaitReal([player] { return player->HasFrameAhead(); });
  engine->Step();

  bench::EnterHome(*engine);
  for (int i = 0; i < 120; ++i) {
    WaitReal([player] { return player->HasFrameAhead(); });
    engine->Step(1.0 / 60);
  }
  GameObject* layer = GameObject::Find("CrossPromotion");
  auto* card = layer ? layer->GetComponent<CrossPromotionController>() : nullptr;
  if (!card || card->IsShowing() != promotion) {
    state.SkipWithError("the card is not in the state asked for");
    return;
  }

  SurfaceRenderer upload(130, 231);
  DrawList list;
  std::vector<double> times, engineTimes;
  long uploads = 0;
  for (auto _ : state) {
    WaitReal([player] { return player->HasFrameAhead(); });  // the worker keeps up on a phone
    const double t0 = bench::ThreadCpuSeconds();
    engine->Step(1.0 / 60);
    engineTimes.push_back(bench::ThreadCpuSeconds() - t0);
    if (promotion) {
      list.Clear();
      const Texture& tex = card->videoSurface->sprite->texture();
      list.AddRect(&tex, 0, 0, 130, 231, 0, 0, static_cast<float>(tex.width()), static_cast<float>(tex.height()),
                   Color8{255, 255, 255, 255});
      upload.Render(list, Color::Black());
      upload.Flush();
      uploads += upload.stats().textureUploads;
    }
    const double t = bench::ThreadCpuSeconds() - t0;
    times.push_back(t);
    state.SetIterationTime(t);
  }
  state.counters["p50_ms"] = bench::Percentile(times, 0.50) * 1000;
  state.counters["p99_ms"] = bench::Percentile(times, 0.99) * 1000;
  state.counters["max_ms"] = bench::Percentile(times, 1.0) * 1000;
  state.counters["engine_p99_ms"] = bench::Percentile(engineTimes, 0.99) * 1000;
  state.counters["uploads_per_frame"] = static_cast<double>(uploads) / static_cast<double>(times.size());
}
BENCHMARK(BM_HomeFrameWithPromotion)
    ->ArgName("promotion")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1200);

}  // namespace
}  // namespace vx

BENCHMARK_MAIN();
