// Whole-program start-up: `vexaloo --headless --fixed-step --exit-on-scene Home` with the local
// remote file and no connectivity probe. Reports the child's CPU time and peak memory; the waits
// of the start-up sequence pass in game time only.
#include "world/TempFolder.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct ChildUsage {
  double cpuSeconds = 0;
  long maxRssKb = 0;
  int status = -1;
};

ChildUsage RunToHome(const std::string& dataDir) {
  const std::string program = std::string(VEXALOO_BINARY_DIR) + "/vexaloo";
  std::vector<std::string> args = {program,     "--headless", "--fixed-step", "--exit-on-scene",
                                   "Home",      "--data-dir", dataDir,        "--log-level",
                                   "warning"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  ChildUsage usage;
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return usage;
  int status = 0;
  rusage ru{};
  wait4(pid, &status, 0, &ru);
  usage.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  usage.cpuSeconds = ru.ru_utime.tv_sec + ru.ru_utime.tv_usec / 1e6 + ru.ru_stime.tv_sec + ru.ru_stime.tv_usec / 1e6;
  usage.maxRssKb = ru.ru_maxrss;
  return usage;
}

void BM_StartupToHome(benchmark::State& state) {
  const std::string base = vx::MakeTempFolder("vx-bench-start").string();
  int run = 0;
  double cpu = 0;
  long rss = 0;
  for (auto _ : state) {
    // A first start each time: a fresh data folder.
    const std::string dir = base + "/" + std::to_string(run++);
    ChildUsage u = RunToHome(dir);
    if (u.status != 0) {
      state.SkipWithError("the program did not reach Home cleanly");
      break;
    }
    cpu = u.cpuSeconds;
    rss = std::max(rss, u.maxRssKb);
    state.SetIterationTime(u.cpuSeconds);
  }
  state.counters["cpu_ms"] = cpu * 1000;
  state.counters["peak_rss_mb"] = rss / 1024.0;
  std::filesystem::remove_all(base);
}
BENCHMARK(BM_StartupToHome)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
