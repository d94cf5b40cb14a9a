#include "platform/sdk/SimulatedGamesService.h"

#include "platform/core/Random.h"
#include "platform/log/Log.h"
#include "platform/sdk/GamesServiceFile.h"
#include "platform/storage/AtomicFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace vx {

namespace {

const char* const kFirst[] = {"Sunny", "Brave", "Lucky", "Swift", "Quiet", "Happy", "Clever", "Mighty",
                              "Gentle", "Bold", "Silver", "Golden", "Crimson", "Misty", "Rapid", "Witty",
                              "Noble", "Fuzzy", "Cosmic", "Jolly", "Shy", "Wild", "Calm", "Sly"};
const char* const kSecond[] = {"Otter", "Falcon", "Panda", "Tiger", "Koala", "Lynx", "Heron", "Badger",
                               "Fox", "Puffin", "Gecko", "Walrus", "Beaver", "Raven", "Bison", "Marten",
                               "Owl", "Dolphin", "Yak", "Lemur", "Moose", "Ibis", "Hare", "Crane"};

std::string MakeName(SeededRandom& rng) {
  std::string name = kFirst[rng.Range(0, static_cast<int>(std::size(kFirst)))];
  name += kSecond[rng.Range(0, static_cast<int>(std::size(kSecond)))];
  if (rng.Value() < 0.7f) name += std::to_string(rng.Range(1, 1000));
  return name;
}

std::string MakeId(SeededRandom& rng) {
  // Shaped like a games-service player id: "g" and 20 digits.
  std::string id = "g";
  for (int i = 0; i < 20; ++i) id += static_cast<char>('0' + rng.Range(0, 10));
  return id;
}

}  // namespace

SimulatedGamesService::SimulatedGamesService(SimulatedGamesOptions options) : options_(std::move(options)) {}

void SimulatedGamesService::EnsureLoaded() {
  if (loaded_) return;
  loaded_ = true;
  if (!LoadFile()) {
    Generate();
    SaveFile();
  } else if (!options_.playerName.empty() && options_.playerName != localName_) {
    SetPlayerName(options_.playerName);
  }
}

bool SimulatedGamesService::LoadFile() {
  if (options_.file.empty()) return false;
  struct stat st;
  if (::lstat(options_.file.c_str(), &st) != 0) return false;
  std::string error;
  bool dropped = false;
  GamesServiceFile file;
  auto text = ReadFileBounded(options_.file, GamesServiceFile::MaxFileBytes, &error);
  const bool read = text && GamesServiceFile::Parse(*text, file, &error, &dropped);
  if (!read || dropped) {
    // The bytes are kept beside it before the board is made anew or written back.
    const auto aside = MoveAside(options_.file);
    frozen_ = aside.empty();
    Log::Warning("[GamesService] {} is {} ({}){}", options_.file.string(), read ? "partly unusable" : "unusable",
                 read ? "wrong-typed entries" : error,
                 aside.empty() ? std::string() : "; moved it to " + aside.filename().string());
    if (!read) return false;
  }
  user_.id = file.localId;
  localName_ = file.localName;
  board_.clear();
  for (auto& p : file.players) board_.push_back({std::move(p.id), std::move(p.name), p.score, nextOrder_++});
  Sort();
  if (dropped) SaveFile();
  return true;
}

void SimulatedGamesService::Generate() {
  std::uint64_t seed = options_.seed;
  if (seed == 0) seed = std::random_device{}() | (static_cast<std::uint64_t>(std::random_device{}()) << 32);
  SeededRandom rng(seed);
  board_.clear();
  const int n = std::max(0, options_.players);
  // A long tail: a few players far ahead, most with a few hundred points.
  for (int i = 0; i < n; ++i) {
    const double share = 1.0 - static_cast<double>(i) / std::max(1, n);
    const double base = 6000.0 * share * share * share;
    const auto score = static_cast<std::int64_t>(std::lround(base + rng.Range(0.0f, 40.0f))) + 5;
    board_.push_back({MakeId(rng), MakeName(rng), score, nextOrder_++});
  }
  user_.id = MakeId(rng);
  localName_ = options_.playerName.empty() ? MakeName(rng) : options_.playerName;
  Sort();
  Log::Info("[GamesService] made a leaderboard of {} players", n);
}

void SimulatedGamesService::Sort() {
  std::stable_sort(board_.begin(), board_.end(), [](const Player& a, const Player& b) {
    return a.score != b.score ? a.score > b.score : a.order < b.order;
  });
}

void SimulatedGamesService::SaveFile() const {
  if (options_.file.empty() || frozen_) return;
  GamesServiceFile file;
  file.leaderboardId = options_.leaderboardId;
  file.localId = user_.id;
  file.localName = localName_;
  for (const auto& p : board_) file.players.push_back({p.id, p.name, p.score});
  WriteFileDurable(options_.file, file.Serialize(), false);
}

const std::vector<SimulatedGamesService::Player>& SimulatedGamesService::Board() {
  EnsureLoaded();
  return board_;
}

void SimulatedGamesService::SetBoard(std::vector<Player> players) {
  EnsureLoaded();
  board_ = std::move(players);
  for (auto& p : board_) p.order = nextOrder_++;
  Sort();
  SaveFile();
}

const std::string& SimulatedGamesService::LocalId() {
  EnsureLoaded();
  return user_.id;
}

void SimulatedGamesService::SetPlayerName(std::string name) {
  EnsureLoaded();
  localName_ = std::move(name);
  for (auto& p : board_) {
    if (p.id == user_.id) p.name = localName_;
  }
  if (user_.authenticated) user_.userName = localName_;
  SaveFile();
}

void SimulatedGamesService::Activate() {
  EnsureLoaded();
  activated_ = true;
}

void SimulatedGamesService::Authenticate(std::function<void(bool)> done) {
  EnsureLoaded();
  Later(options_.signInLatency, [this, done = std::move(done)] {
    const bool ok = options_.signInSucceeds;
    user_.authenticated = ok;
    user_.userName = ok ? localName_ : std::string();
    Log::Info("[GamesService] sign-in {}", ok ? "succeeded" : "failed");
    if (done) done(ok);
  });
}

std::vector<LeaderboardScore> SimulatedGamesService::Window() const {
  const int n = static_cast<int>(board_.size());
  const int size = std::clamp(options_.window, 0, n);
  int first = 0;
  const auto me = std::find_if(board_.begin(), board_.end(), [&](const Player& p) { return p.id == user_.id; });
  if (me != board_.end()) {
    const int at = static_cast<int>(me - board_.begin());
    first = std::clamp(at - size / 2, 0, n - size);
  }
  std::vector<LeaderboardScore> rows;
  for (int i = first; i < first + size; ++i) rows.push_back({board_[i].id, board_[i].score, i + 1});
  return rows;
}

void SimulatedGamesService::LoadScores(const std::string& leaderboardId,
                                       std::function<void(std::vector<LeaderboardScore>)> done) {
  EnsureLoaded();
  Later(options_.scoresLatency, [this, leaderboardId, done = std::move(done)] {
    std::vector<LeaderboardScore> rows;
    if (!user_.authenticated) {
      Log::Warning("[GamesService] scores asked for without a signed-in user");
    } else if (leaderboardId != options_.leaderboardId) {
      Log::Warning("[GamesService] no leaderboard with id {}", leaderboardId);
    } else {
      rows = Window();
    }
    if (done) done(std::move(rows));
  });
}

void SimulatedGamesService::LoadUsers(const std::vector<std::string>& userIds,
                                      std::function<void(std::vector<UserProfile>)> done) {
  EnsureLoaded();
  Later(options_.usersLatency, [this, userIds, done = std::move(done)] {
    std::vector<UserProfile> profiles;
    for (const auto& id : userIds) {
      if (id == user_.id) {
        profiles.push_back({id, localName_});
        continue;
      }
      auto it = std::find_if(board_.begin(), board_.end(), [&](const Player& p) { return p.id == id; });
      if (it != board_.end()) profiles.push_back({it->id, it->name});
    }
    if (done) done(std::move(profiles));
  });
}

void SimulatedGamesService::ReportScore(std::int64_t score, const std::string& leaderboardId,
                                        std::function<void(bool)> done) {
  EnsureLoaded();
  Later(options_.reportLatency, [this, score, leaderboardId, done = std::move(done)] {
    const bool ok = user_.authenticated && options_.reportSucceeds && leaderboardId == options_.leaderboardId;
    if (ok) {
      auto me = std::find_if(board_.begin(), board_.end(), [&](const Player& p) { return p.id == user_.id; });
      if (me == board_.end()) {
        board_.push_back({user_.id, localName_, score, nextOrder_++});
      } else if (score > me->score) {
        me->score = score;
        me->order = nextOrder_++;
      }
      Sort();
      SaveFile();
    }
    if (done) done(ok);
  });
}

void SimulatedGamesService::ShowLeaderboardUI(const std::string& leaderboardId) {
  Log::Info("[GamesService] leaderboard screen shown for {}", leaderboardId);
}

}  // namespace vx
