#pragma once
// What the scene benchmarks share: a game process reduced to a temporary data folder with its
// preferences, the content store, silent audio, a manual clock and an engine (with the null
// display when asked), and the CPU-time and percentile helpers their figures use.
#include "core/DataManager.h"
#include "core/GameContext.h"
#include "core/SceneMaster.h"
#include "platform/app/Application.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Display.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/ResourceStore.h"
#include "platform/time/Clock.h"

#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>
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
    char pattern[] = "/tmp/vx-bench-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    folder_ = made ? made : std::filesystem::temp_directory_path() / "vx-bench";
    Log::SetConsoleLevel(LogLevel::Error);
    Prefs::Open(folder_ / "prefs.json");
    DataManager::SetDataFolder(folder_);
    Application::SetPersistentDataPath(folder_);
    ResourceStore::Instance().SetRoot(VEXALOO_ASSETS_DIR);
    Audio::UseSilent();
    engine_ = std::make_unique<Engine>(&clock_);
    if (display_) Display::Init({.headless = true, .paceFrames = false});
  }
  ~BenchWorld() {
    Input::Reset();
    if (display_) Display::Shutdown();
    engine_.reset();
    DataManager::SetDataFolder({});
    Prefs::Close();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  BenchWorld(const BenchWorld&) = delete;
  BenchWorld& operator=(const BenchWorld&) = delete;

  Engine& engine() { return *engine_; }
  void Step() { engine_->Step(1.0 / 60); }

 private:
  bool display_;
  ManualClock clock_;
  GameContext context_;
  GameContext::Scope contextScope_{context_};
  std::unique_ptr<Engine> engine_;
  std::filesystem::path folder_;
};

}  // namespace vx::bench
