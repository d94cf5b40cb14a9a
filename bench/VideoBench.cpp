// What the cross-promotion video costs, at 360x640 (tests/data/video/creative.mp4, H.264, 30 fps).
//   BM_VideoDecode         the worker's work for one frame: decode and conversion to RGBA
//   BM_VideoRewind         the worker's work at the end of each loop: the file opened again
//   BM_VideoUpload         a new frame uploaded by the SDL back end (drawn shrunk into a 9 x 16
//                          output, so that the upload is nearly all that costs; a picture off
//                          the output would be culled before it is uploaded): the in-memory
//                          surface (SDL's software renderer, window:0) or the window back end on
//                          SDL's offscreen driver (window:1, whatever renderer SDL picks there: GL
//                          on Mesa's software rasteriser on this machine). A run that uploads
//                          nothing is an error, not a figure.
//   BM_VideoDraw           the surface drawing the video at 360 x 640 pixels of the
//                          540 x 960 output, the texture unchanged (changed:0) or new (changed:1)
//   BM_HomeFrameWithVideo  a frame of the home screen with the video playing over it on the
//                          main thread: the engine's frame with the null renderer, plus the
//                          upload of the frame shown (drawn shrunk into a 9 x 16 output);
//                          p50/p99/max of main-thread CPU time
#include "bench/BenchWorld.h"
#include "bench/HomeWorld.h"
#include "core/GameScene.h"
#include "core/SceneMaster.h"
#include "platform/core/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/render/SurfaceRenderer.h"
#include "platform/render/WindowRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/video/VideoDecoder.h"
#include "platform/video/VideoPlayer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace vx {
namespace {


std::string ClipPath() {
  // The build folder may sit anywhere: the sources are found through the assets folder.
  return (std::filesystem::path(VEXALOO_ASSETS_DIR).parent_path() / "tests/data/video/creative.mp4").string();
}

void BM_VideoDecode(benchmark::State& state) {
  VideoDecoder decoder;
  if (!decoder.Open(ClipPath())) {
    state.SkipWithError(("cannot open the clip: " + decoder.error()).c_str());
    return;
  }
  VideoFrame frame;
  for (auto _ : state) {
    const double t0 = bench::ThreadCpuSeconds();
    if (decoder.Next(frame) != VideoDecoder::Result::Frame) {
      decoder.Rewind();
      decoder.Next(frame);
    }
    state.SetIterationTime(bench::ThreadCpuSeconds() - t0);
    benchmark::DoNotOptimize(frame.image.pixels.data());
  }
  state.counters["width"] = decoder.width();
  state.counters["height"] = decoder.height();
}
BENCHMARK(BM_VideoDecode)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_VideoRewind(benchmark::State& state) {
  VideoDecoder decoder;
  if (!decoder.Open(ClipPath())) {
    state.SkipWithError(("cannot open the clip: " + decoder.error()).c_str());
    return;
  }
  for (auto _ : state) {
    const double t0 = bench::ThreadCpuSeconds();
    decoder.Rewind();
    state.SetIterationTime(bench::ThreadCpuSeconds() - t0);
  }
}
BENCHMARK(BM_VideoRewind)->UseManualTime()->Unit(benchmark::kMicrosecond);

/// The window back end on SDL's offscreen driver (`window`), or the in-memory surface when asked
/// or when no window opens.
std::unique_ptr<Renderer> SdlBackEnd(bool window, int w, int h, std::string& which) {
  which = "surface";
  if (!window) return std::make_unique<SurfaceRenderer>(w, h);
  if (!std::getenv("SDL_VIDEODRIVER")) ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  auto opened = std::make_unique<WindowRenderer>();
  std::string error;
  if (opened->Open("bench", w, h, error)) {
    which = "window";
    return opened;
  }
  return std::make_unique<SurfaceRenderer>(w, h);
}

/// Draws the video with the SDL back end (a draw list is in output pixels): 360 x 640 of a 540 x 960
/// output (the levels page's size), or shrunk into a 9 x 16 output where the upload is nearly all
/// that costs.
void DrawVideo(benchmark::State& state, bool window, bool changed, bool tiny) {
  VideoDecoder decoder;
  VideoFrame frame;
  if (!decoder.Open(ClipPath()) || decoder.Next(frame) != VideoDecoder::Result::Frame) {
    state.SkipWithError("cannot decode the clip");
    return;
  }
  std::string which;
  // Beside a tiny output the clear costs nothing either.
  auto renderer = tiny ? SdlBackEnd(window, 9, 16, which) : SdlBackEnd(window, 540, 960, which);
  auto sprite = Sprite::FromImage("Video", frame.image);
  DrawList list;
  if (tiny) {
    // The whole picture into the whole 9 x 16 output: uploaded every time it changes, drawn small.
    list.AddRect(&sprite->texture(), 0, 0, 9, 16, 0, 0, 360, 640, Color8{255, 255, 255, 255});
  } else {
    list.AddRect(&sprite->texture(), 90, 160, 360, 640, 0, 0, 360, 640, Color8{255, 255, 255, 255});
  }
  renderer->Render(list, Color::Black());
  long uploads = 0;
  for (auto _ : state) {
    if (changed) {
      // What the player does with a new frame: the pixels swapped in, the version bumped.
      std::swap(sprite->texture().MutableImage().pixels, frame.image.pixels);
      sprite->texture().MarkChanged();
    }
    const double t0 = bench::ThreadCpuSeconds();
    renderer->Render(list, Color::Black());
    if (auto* s = dynamic_cast<SurfaceRenderer*>(renderer.get())) s->Flush();
    state.SetIterationTime(bench::ThreadCpuSeconds() - t0);
    uploads += renderer->stats().textureUploads;
  }
  state.SetLabel(which);
  state.counters["uploads_per_frame"] = static_cast<double>(uploads) / static_cast<double>(state.iterations());
  if (changed && uploads < state.iterations()) state.SkipWithError("a changed frame was not uploaded");
}

void BM_VideoUpload(benchmark::State& state) { DrawVideo(state, state.range(0) != 0, true, true); }
BENCHMARK(BM_VideoUpload)->ArgName("window")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_VideoDraw(benchmark::State& state) { DrawVideo(state, false, state.range(0) != 0, false); }
BENCHMARK(BM_VideoDraw)->ArgName("changed")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_HomeFrameWithVideo(benchmark::State& state) {
  bench::BenchWorld world(true);
  Engine* engine = &world.engine();
  bench::PrepareHome(*engine);
  engine->Step();
  bench::EnterHome(*engine);
  for (int i = 0; i < 120; ++i) engine->Step(1.0 / 60);

  // The video over the levels page, as the promotion shows it.
  GameObject* canvas = GameObject::Create("PromoCanvas");
  canvas->AddComponent<Canvas>();
  GameObject* surface = GameObject::Create("Video", canvas);
  surface->transform().sizeDelta = {720, 1280};
  surface->AddComponent<Image>();
  auto* player = surface->AddComponent<VideoPlayer>();
  player->url = ClipPath();
  player->Prepare();
  player->Play();
  auto waitAhead = [&] {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!player->HasFrameAhead() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::microseconds(100));
  };
  waitAhead();
  engine->Step(1.0 / 60);
  if (!player->isPrepared()) {
    state.SkipWithError("the video did not prepare");
    return;
  }
  // The upload of the SDL back end, drawn shrunk into a tiny output so that the upload is nearly
  // all that counts.
  SurfaceRenderer upload(9, 16);
  DrawList list;
  auto* image = surface->GetComponent<Image>();

  std::vector<double> times;
  long uploads = 0;
  for (auto _ : state) {
    waitAhead();  // the decoder keeps up on a phone; here it must not decide the figure
    const double t0 = bench::ThreadCpuSeconds();
    engine->Step(1.0 / 60);
    list.Clear();
    const Texture& tex = image->sprite->texture();
    list.AddRect(&tex, 0, 0, 9, 16, 0, 0, static_cast<float>(tex.width()), static_cast<float>(tex.height()),
                 Color8{255, 255, 255, 255});
    upload.Render(list, Color::Black());
    upload.Flush();
    const double t = bench::ThreadCpuSeconds() - t0;
    uploads += upload.stats().textureUploads;
    times.push_back(t);
    state.SetIterationTime(t);
  }
  state.counters["p50_ms"] = bench::Percentile(times, 0.50) * 1000;
  state.counters["p99_ms"] = bench::Percentile(times, 0.99) * 1000;
  state.counters["max_ms"] = bench::Percentile(times, 1.0) * 1000;
  state.counters["uploads_per_frame"] = static_cast<double>(uploads) / static_cast<double>(times.size());
  if (uploads == 0) state.SkipWithError("no frame of the video was uploaded");
  GameObject::Destroy(canvas);
  engine->Step(1.0 / 60);
}
BENCHMARK(BM_HomeFrameWithVideo)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1200);

}  // namespace
}  // namespace vx

BENCHMARK_MAIN();
