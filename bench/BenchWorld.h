#pragma once
// What the scene benchmarks share: the game world of the tests (a temporary data folder with its
// preferences, the content store, a fresh game context), silent audio, a manual clock and an
// engine (with the null display when asked), and the CPU-time and percentile helpers their
// figures use.
#include "core/SceneMaster.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Display.h"
#include "platform/time/Clock.h"
#include "world/GameWorld.h"

#include <time.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace vx::bench {

/// CPU time of the calling thread: what a frame costs, without the machine's other load.
inline double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

/// The nearest-rank value at fraction `p` (0.99 for the 99th percentile).
inline double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

class BenchWorld {
 public:
  explicit BenchWorld(bool display) : display_(display) {
    Log::SetConsoleLevel(LogLevel::Error);
    Audio::UseSilent();
    engine_ = std::make_unique<Engine>(&clock_);
    if (display_) Display::Init({.headless = true, .paceFrames = false});
  }
  ~BenchWorld() {
    Input::Reset();
    if (display_) Display::Shutdown();
    engine_.reset();
  }
  BenchWorld(const BenchWorld&) = delete;
  BenchWorld& operator=(const BenchWorld&) = delete;

  Engine& engine() { return *engine_; }
  void Step() { engine_->Step(1.0 / 60); }

 private:
  bool display_;
  /// The data folder, preferences, content and game context the tests build too.
  GameWorld world_{"vx-bench"};
  ManualClock clock_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace vx::bench
