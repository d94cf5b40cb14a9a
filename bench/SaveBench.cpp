// Cost of keeping the player's progress: a durable save of a realistic record (30 cached
// leaderboard rows), the bare write + flush + rename of the same bytes for comparison, and a load.
// Beside it, one log line appended with the disk's free space asked first, as every log and event
// line is, and with a fixed answer, which leaves the cost of asking out.
#include "core/DataManager.h"
#include "platform/log/Log.h"
#include "platform/storage/AppendFile.h"
#include "platform/storage/FreeSpace.h"
#include "world/TempFolder.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Folder {
  fs::path path;
  Folder() {
    path = vx::MakeTempFolder("vx-bench");
    vx::DataManager::SetDataFolder(path);
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

vx::GameData Record() {
  vx::GameData d;
  d.Coins = 12345;
  d.Score = 4321;
  d.CreateNewSession(88);
  d.Session->hints = {1, 4};
  d.OwnedPacks = {"europe", "usa", "asia"};
  d.FlagPackLevels = {{"europe", 7}, {"usa", 3}};
  d.UnlockedSkins = {0, 1, 2, 3};
  for (int i = 0; i < 30; ++i)
    d.SavedUsers.push_back({100000 - i * 37, i + 1, "g0" + std::to_string(1000000 + i),
                            "Player " + std::to_string(i)});
  return d;
}

void DurableSave(benchmark::State& state) {
  Folder folder;
  vx::GameData record = Record();
  for (auto _ : state) {
    ++record.Coins;
    if (!vx::DataManager::Save(record)) state.SkipWithError("save failed");
  }
  state.SetLabel(std::to_string(vx::DataManager::Serialize(record).size()) + " bytes");
}

// What any safe replace costs at least: one write, one flush, one rename.
void BareWriteFlushRename(benchmark::State& state) {
  Folder folder;
  const std::string bytes = vx::DataManager::Serialize(Record());
  const fs::path file = folder.path / "flag.json";
  const fs::path temp = folder.path / "flag.json.tmp";
  for (auto _ : state) {
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
              ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!ok || ::rename(temp.c_str(), file.c_str()) != 0) state.SkipWithError("write failed");
  }
}

void Load(benchmark::State& state) {
  Folder folder;
  vx::DataManager::Save(Record());
  for (auto _ : state) benchmark::DoNotOptimize(vx::DataManager::Load());
}

void Serialize(benchmark::State& state) {
  const vx::GameData record = Record();
  for (auto _ : state) benchmark::DoNotOptimize(vx::DataManager::Serialize(record));
}

void Parse(benchmark::State& state) {
  const std::string text = vx::DataManager::Serialize(Record());
  for (auto _ : state) {
    vx::GameData record;
    benchmark::DoNotOptimize(vx::DataManager::Parse(text, record, nullptr));
  }
}

void AppendLine(benchmark::State& state) {
  Folder folder;
  const bool askTheDisk = state.range(0) != 0;
  if (!askTheDisk) vx::FreeSpace::SetQuery([](const fs::path&) { return std::optional<std::uint64_t>(1ull << 40); });
  vx::AppendFile file(folder.path / "vexaloo.log");
  const std::string line = "2027-01-05 01:40:00.000 info [DataManager] saving to " + folder.path.string() + "/data\n";
  for (auto _ : state)
    if (!file.Append(line)) state.SkipWithError("append failed");
  vx::FreeSpace::SetQuery({});
  state.SetLabel(askTheDisk ? "free space asked" : "fixed answer");
}

constexpr int kRepetitions = 9;

BENCHMARK(DurableSave)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions)->ReportAggregatesOnly();
BENCHMARK(BareWriteFlushRename)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly();
BENCHMARK(Load)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions)->ReportAggregatesOnly();
BENCHMARK(AppendLine)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions)->ReportAggregatesOnly();
BENCHMARK(Serialize)->Unit(benchmark::kMicrosecond);
BENCHMARK(Parse)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // The save's info line would measure the console, not the save.
  vx::Log::SetLevel(vx::LogLevel::Warning);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
