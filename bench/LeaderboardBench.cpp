// BM_LeaderboardFirstFrame: the first frame of the leaderboard with its 30 rows: the games
// service's answer comes, the rows are built, laid out and drawn for the null renderer; median and
// 99th percentile. "enter_ms" is the scene switch before it (placeholders shown), median;
// "first_ms" the first visit's, with nothing of the rows' texts drawn before.
// BM_LeaderboardClimbFrame: every frame of the rank climb over 30 saved rows, the player going
// from the last row to the top, median and 99th percentile. Budget for both: p99 under 1.5 ms.
#include "bench/BenchWorld.h"
#include "core/GameManager.h"
#include "core/GameScene.h"
#include "core/SceneMaster.h"
#include "levels/LevelService.h"
#include "platform/core/Engine.h"
#include "platform/sdk/GamesService.h"
#include "social/LeaderboardCanvas.h"
#include "social/LeaderboardScene.h"
#include "startup/SpritePreloader.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace vx {
namespace {

constexpr const char* kMe = "PaintPro";
constexpr int kRows = 30;

/// A games service that answers at once: 30 players, the bench's player among them.
class InstantGames final : public GamesService {
 public:
  /// Holds the score answer back until Answer() when set.
  bool hold = false;
  std::function<void()> pending;
  void Answer() {
    auto fn = std::move(pending);
    pending = nullptr;
    if (fn) fn();
  }
  GamesUser user{"me", kMe, true};
  void Activate() override {}
  const GamesUser* localUser() const override { return &user; }
  void Authenticate(std::function<void(bool)> done) override { done(true); }
  void LoadScores(const std::string&, std::function<void(std::vector<LeaderboardScore>)> done) override {
    std::vector<LeaderboardScore> scores;
    for (int i = 0; i < kRows; ++i) scores.push_back({i == 17 ? "me" : "p" + std::to_string(i), 9000 - 10 * i, i + 1});
    if (!hold) {
      done(std::move(scores));
      return;
    }
    pending = [done, scores] { done(scores); };
  }
  void LoadUsers(const std::vector<std::string>& ids, std::function<void(std::vector<UserProfile>)> done) override {
    std::vector<UserProfile> out;
    for (const auto& id : ids) out.push_back({id, id == "me" ? kMe : "Racer_" + id});
    done(std::move(out));
  }
  void ReportScore(std::int64_t, const std::string&, std::function<void(bool)> done) override { done(true); }
  void ShowLeaderboardUI(const std::string&) override {}
};

void Prepare(Engine& engine) {
  std::map<int, SceneInfo> list;
  list[static_cast<int>(GameScene::Home)] = {"Home", [](Scene&) {}};
  list[static_cast<int>(GameScene::Main)] = {"Main", [](Scene&) {}};
  RegisterLeaderboardScene(list);
  engine.SetSceneList(std::move(list));
  GameManager::Instance();
  GameManager::GameData().UserName = std::string(kMe);
  LevelService::Instance()->GetLevelList();
  SpritePreloader::LoadAll(SpritePreloader::DefaultNames());
}

void Report(benchmark::State& state, std::vector<double>& times) {
  state.counters["median_us"] = bench::Percentile(times, 0.5) * 1e6;
  state.counters["p99_us"] = bench::Percentile(times, 0.99) * 1e6;
}

void BM_LeaderboardFirstFrame(benchmark::State& state) {
  bench::BenchWorld world(true);
  Engine& engine = world.engine();
  InstantGames games;
  games.hold = true;
  GamesService::SetCurrent(&games);
  Prepare(engine);
  std::vector<double> times, enter;
  for (auto _ : state) {
    state.PauseTiming();
    const double e0 = bench::ThreadCpuSeconds();
    SceneMaster::EnterScene(GameScene::Leaderboard);
    while (!SceneMaster::CompareScene(GameScene::Leaderboard)) engine.Step(1.0 / 60);
    engine.Step(1.0 / 60);  // Start: the leaderboard is asked for, the placeholders show
    enter.push_back(bench::ThreadCpuSeconds() - e0);
    state.ResumeTiming();
    const double t0 = bench::ThreadCpuSeconds();
    games.Answer();
    engine.Step(1.0 / 60);
    const double t = bench::ThreadCpuSeconds() - t0;
    times.push_back(t);
    state.SetIterationTime(t);
    state.PauseTiming();
    SceneMaster::EnterScene(GameScene::Home);
    engine.Step(1.0 / 60);
    engine.Step(1.0 / 60);
    state.ResumeTiming();
  }
  state.counters["first_ms"] = times.empty() ? 0 : times.front() * 1e3;
  Report(state, times);
  state.counters["enter_ms"] = bench::Percentile(enter, 0.5) * 1e3;
  GamesService::SetCurrent(nullptr);
}
BENCHMARK(BM_LeaderboardFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_LeaderboardClimbFrame(benchmark::State& state) {
  bench::BenchWorld world(true);
  Engine& engine = world.engine();
  InstantGames games;
  GamesService::SetCurrent(&games);
  Prepare(engine);
  std::vector<double> times;
  for (auto _ : state) {
    GameData& data = GameManager::GameData();
    data.SavedUsers.clear();
    for (int i = 0; i < kRows; ++i) {
      LeaderboardData row;
      row.score = 9000 - 10 * i;
      row.rank = i + 1;
      row.id = "p" + std::to_string(i);
      row.username = i == kRows - 1 ? std::string(kMe) : "Racer_" + std::to_string(i);
      data.SavedUsers.push_back(row);
    }
    data.OldScore = 8700;
    data.Score = 9500;
    SceneMaster::SetSceneParams({LeaderboardCanvas::TransitionParam});
    SceneMaster::EnterScene(GameScene::Leaderboard);
    while (!SceneMaster::CompareScene(GameScene::Leaderboard)) engine.Step(1.0 / 60);
    while (SceneMaster::CompareScene(GameScene::Leaderboard)) {
      const double t0 = bench::ThreadCpuSeconds();
      engine.Step(1.0 / 60);
      times.push_back(bench::ThreadCpuSeconds() - t0);
    }
    state.SetIterationTime(1);
    engine.Step(1.0 / 60);
  }
  state.counters["frames"] = static_cast<double>(times.size());
  Report(state, times);
  GamesService::SetCurrent(nullptr);
}
BENCHMARK(BM_LeaderboardClimbFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace vx

BENCHMARK_MAIN();
