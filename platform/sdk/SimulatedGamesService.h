#pragma once
// Our games service: one local leaderboard of generated players with names, scores and ranks,
// kept in the data folder (games_service.json) so that it survives restarts, and answers that
// take as long as a phone's games service usually takes. The local player joins the board with
// the first score it reports.
#include "platform/sdk/GamesService.h"
#include "platform/sdk/SdkTimer.h"

#include <filesystem>
#include <optional>

namespace vx {

struct SimulatedGamesOptions {
  std::filesystem::path file;
  std::string leaderboardId;
  int players = 500;
  /// Seed of the generated board; 0 draws one.
  std::uint64_t seed = 0;
  /// Rows a score load returns: around the local player once it is on the board, else the top.
  int window = 25;
  /// The local player's display name; empty makes one up.
  std::string playerName;
  bool signInSucceeds = true;
  bool reportSucceeds = true;
  // Answer delays in seconds.
  double signInLatency = 1.2;
  double scoresLatency = 0.5;
  double usersLatency = 0.3;
  double reportLatency = 0.4;
};

class SimulatedGamesService final : public GamesService {
 public:
  explicit SimulatedGamesService(SimulatedGamesOptions options);

  void Activate() override;
  const GamesUser* localUser() const override { return activated_ ? &user_ : nullptr; }
  void Authenticate(std::function<void(bool)> done) override;
  void LoadScores(const std::string& leaderboardId, std::function<void(std::vector<LeaderboardScore>)> done) override;
  void LoadUsers(const std::vector<std::string>& userIds, std::function<void(std::vector<UserProfile>)> done) override;
  void ReportScore(std::int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) override;
  void ShowLeaderboardUI(const std::string& leaderboardId) override;

  // ---- Scripting ----
  SimulatedGamesOptions& options() { return options_; }
  struct Player {
    std::string id;
    std::string name;
    std::int64_t score = 0;
    std::int64_t order = 0;  ///< earlier reached scores rank first among equals
  };
  /// The board, best first (loads or generates it on first use).
  const std::vector<Player>& Board();
  /// Replaces the board (tests), kept in the file.
  void SetBoard(std::vector<Player> players);
  /// The local player's id on the board.
  const std::string& LocalId();
  /// Renames the local player's account, as a player may do on the phone.
  void SetPlayerName(std::string name);

 private:
  void Later(double seconds, std::function<void()> fn) { SdkTimer::After(seconds, std::move(fn), life_.Weak()); }
  void EnsureLoaded();
  bool LoadFile();
  void Generate();
  void Sort();
  void SaveFile() const;
  std::vector<LeaderboardScore> Window() const;

  SimulatedGamesOptions options_;
  bool loaded_ = false;
  bool activated_ = false;
  GamesUser user_;
  std::string localName_;
  std::vector<Player> board_;
  std::int64_t nextOrder_ = 0;
  bool frozen_ = false;  ///< the file could not be moved aside: never written over
  SdkLife life_;
};

}  // namespace vx
