// Frame costs of the canvas layer and its back ends, on the manual clock.
//   BM_BusyFrameNull      a busy screen (full-screen background, 60 labels, 40 images, ~300 live
//                         particles, 20 running tweens), draw list built, nothing rasterised
//   BM_StillFrameNull     the same screen when nothing changes (no layout, no upload)
//   BM_BusyFrameSurface   the busy frame rasterised by SDL's software renderer into memory
//   BM_ReplaySurface      the SDL calls of one recorded busy frame replayed straight into SDL
//   BM_SurfaceOverhead    both of the last two interleaved in one run; reports their ratio
//   BM_BusyFrameWindowSize  the busy frame at 720x1280 (no bars) and at 1280x720 with black
//                         bars and with the bars filled from the screen's edge
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlDrawer.h"
#include "platform/render/SideFill.h"
#include "platform/render/SurfaceRenderer.h"
#include "platform/storage/ResourceStore.h"
#include "platform/time/Clock.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasDrawer.h"
#include "platform/ui/Image.h"
#include "platform/ui/NumberFormat.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace vx {
namespace {

/// The screen under test and the renderer drawing it in the engine's draw phase.
class BusyScreen {
 public:
  BusyScreen(Renderer* renderer, bool busy) : renderer_(renderer), engine_(&clock_) {
    ResourceStore::Instance().SetRoot(VEXALOO_ASSETS_DIR);
    engine_.AddHook(FramePhase::Draw, [this] {
      CanvasDrawer::Build(list_, renderer_->letterbox(engine_.referenceSize()));
      renderer_->Render(list_, Color::Black());
    });
    engine_.Step();
    Build(busy);
    // Settle: first layouts, uploads and a full particle population.
    engine_.RunFor(busy ? 2.5 : 0.5);
  }

  void Frame() {
    if (busy_) counter_->text = FormatN0(++score_);
    engine_.Step(1.0 / 60);
  }
  int Layouts() const {
    int n = 0;
    for (Text* t : labels_) n += t->layoutCount();
    return n;
  }
  const DrawList& list() const { return list_; }
  Engine& engine() { return engine_; }
  int liveParticles() const { return particles_->particleCount(); }

 private:
  void Build(bool busy) {
    busy_ = busy;
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    GameObject* bg = GameObject::Create("Background", root);
    bg->transform().StretchToParent();
    bg->AddComponent<Image>()->SetSprite("UI/Background_Gradient");

    const char* sprites[] = {"UI/Coin", "UI/Hint", "UI/Star_Filled", "UI/Panels/Card", "UI/Lock"};
    for (int i = 0; i < 40; ++i) {
      GameObject* o = GameObject::Create("Image" + std::to_string(i), root);
      o->transform().anchoredPosition = {-450.0f + (i % 8) * 128, -800.0f + (i / 8) * 200};
      o->transform().sizeDelta = {110, 110};
      auto* img = o->AddComponent<Image>();
      img->SetSprite(sprites[i % 5]);
      if (i % 5 == 3) img->type = Image::Type::Sliced;
      if (busy && i < 20) {
        Tween::DOScale(o, 1.2f, 0.5f + i * 0.01f).SetLoops(-1, LoopType::Yoyo);
      }
    }
    for (int i = 0; i < 60; ++i) {
      GameObject* o = GameObject::Create("Label" + std::to_string(i), root);
      o->transform().anchoredPosition = {-270.0f + (i % 3) * 270, 120.0f + (i / 3) * 40};
      o->transform().sizeDelta = {260, 40};
      auto* t = o->AddComponent<Text>();
      t->font = "Fonts/Quicksand-Bold";
      t->fontSize = 32;
      t->text = i % 7 == 0 ? "<color=#FFD700>" + std::to_string(i * 37) + "</color> coins"
                           : "Level " + std::to_string(i + 1);
      t->alignment = TextAnchor::MiddleCenter;
      labels_.push_back(t);
    }
    counter_ = labels_.back();

    GameObject* fx = GameObject::Create("Confetti", root);
    fx->transform().anchoredPosition = {0, -200};
    particles_ = fx->AddComponent<ParticleSystem>();
    particles_->SetSeed(3);
    particles_->rateOverTime = busy ? 150 : 0;
    particles_->startLifetime = 2;
    particles_->startSpeed = MinMax(200, 500);
    particles_->startSize = MinMax(12, 24);
    particles_->startAngularVelocity = MinMax(-180, 180);
    particles_->angle = 40;
    particles_->gravity = {0, -300};
    particles_->sprite = Sprite::Load("UI/Particles/Sparkle");
    if (!particles_->sprite) particles_->sprite = Sprite::Circle(16);
    particles_->colorOverLifetimeEnabled = true;
    particles_->colorOverLifetime.keys = {{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
  }

  Renderer* renderer_;
  ManualClock clock_;
  Engine engine_;
  DrawList list_;
  std::vector<Text*> labels_;
  Text* counter_ = nullptr;
  ParticleSystem* particles_ = nullptr;
  long long score_ = 0;
  bool busy_ = true;
};

void BM_BusyFrameNull(benchmark::State& state) {
  NullRenderer null;
  BusyScreen screen(&null, true);
  for (auto _ : state) screen.Frame();
  state.counters["draw_calls"] = null.stats().drawCalls;
  state.counters["commands"] = null.stats().commands;
  state.counters["particles"] = screen.liveParticles();
  state.counters["tweens"] = static_cast<double>(screen.engine().tweens().Count());
}
BENCHMARK(BM_BusyFrameNull)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_StillFrameNull(benchmark::State& state) {
  NullRenderer null;
  BusyScreen screen(&null, false);
  const int layouts = screen.Layouts();
  const long long uploads = null.stats().totalUploads;
  for (auto _ : state) screen.Frame();
  if (screen.Layouts() != layouts) state.SkipWithError("text was laid out again");
  if (null.stats().totalUploads != uploads) state.SkipWithError("a texture was uploaded again");
  state.counters["draw_calls"] = null.stats().drawCalls;
  state.counters["relayouts"] = screen.Layouts() - layouts;
  state.counters["reuploads"] = static_cast<double>(null.stats().totalUploads - uploads);
}
BENCHMARK(BM_StillFrameNull)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_BusyFrameSurface(benchmark::State& state) {
  SurfaceRenderer surface(540, 960);
  BusyScreen screen(&surface, true);
  for (auto _ : state) {
    screen.Frame();
    surface.Flush();
  }
  state.counters["draw_calls"] = surface.stats().drawCalls;
}
BENCHMARK(BM_BusyFrameSurface)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_ReplaySurface(benchmark::State& state) {
  SurfaceRenderer surface(540, 960);
  BusyScreen screen(&surface, true);
  SdlRecording rec;
  surface.drawer().SetRecording(&rec);
  screen.Frame();
  surface.drawer().SetRecording(nullptr);
  surface.Flush();
  for (auto _ : state) {
    ReplaySdlRecording(surface.sdlRenderer(), rec);
    surface.Flush();
  }
  state.counters["sdl_calls"] = static_cast<double>(rec.calls.size());
}
BENCHMARK(BM_ReplaySurface)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_SurfaceOverhead(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  SurfaceRenderer surface(540, 960);
  BusyScreen screen(&surface, true);
  SdlRecording rec;
  std::vector<double> ours, replay;
  for (auto _ : state) {
    // A fresh recording of the frame just before, so both sides draw the same picture.
    surface.drawer().SetRecording(&rec);
    screen.Frame();
    surface.Flush();
    surface.drawer().SetRecording(nullptr);
    const auto t0 = Clock::now();
    screen.Frame();
    surface.Flush();
    const auto t1 = Clock::now();
    ReplaySdlRecording(surface.sdlRenderer(), rec);
    surface.Flush();
    const auto t2 = Clock::now();
    ours.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    replay.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  const double o = median(ours), r = median(replay);
  state.counters["ours_ms"] = o;
  state.counters["replay_ms"] = r;
  state.counters["ratio"] = r > 0 ? o / r : 0;
  state.counters["draw_calls"] = surface.stats().drawCalls;
}
BENCHMARK(BM_SurfaceOverhead)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_BusyFrameWindowSize(benchmark::State& state) {
  SideFill::enabled = state.range(2) != 0;
  SurfaceRenderer surface(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  BusyScreen screen(&surface, true);
  for (auto _ : state) {
    screen.Frame();
    surface.Flush();
  }
  SideFill::enabled = true;
  state.counters["draw_calls"] = surface.stats().drawCalls;
}
BENCHMARK(BM_BusyFrameWindowSize)
    ->ArgNames({"w", "h", "fill"})
    ->Args({720, 1280, 1})
    ->Args({1280, 720, 0})
    ->Args({1280, 720, 1})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace vx

BENCHMARK_MAIN();
