#pragma once
// The game's one gateway to the games service: signs the player in, keeps the player's name and
// best score in the game data in step with the service, reports scores, reads the leaderboard and
// keeps the saved leaderboard neighbourhood (GameData::SavedUsers) that the rank-climb replays.
#include "core/LeaderboardData.h"
#include "core/Singleton.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vx {

struct GameData;
struct GamesUser;

class SocialService : public Singleton<SocialService> {
 public:
  /// Sign-in gives up waiting after this long (unscaled time).
  static constexpr float SignInTimeoutSeconds = 12.0f;
  /// Saved rows kept while the player is among them.
  static constexpr std::size_t SavedUsersLimit = 30;

  /// The same as Authenticate; the loading scene's entry.
  void Initialize(std::function<void(bool)> onProcess) { Authenticate(std::move(onProcess)); }
  /// Signs in and synchronises name and score. `onProcess` gets true once the first leaderboard
  /// read after sign-in is done, and false if 12 s pass first (it can get both, false first).
  void Authenticate(std::function<void(bool)> onProcess = nullptr);
  /// The games service holds a local-user object (not: the user is signed in).
  bool Authenticated() const;
  const GamesUser* User() const;
  /// The local user is signed in.
  bool SignedIn() const;
  /// The local user's display name; none when the service has none.
  std::optional<std::string> UserName() const;
  /// The name the player's leaderboard rows carry: the service's, else the last one saved;
  /// empty when neither is known.
  static std::string PlayerName();
  /// The player's id in the games service; none before the service holds a local user with one.
  /// The player's own rows are found by it, never by a display name another player may share.
  std::optional<std::string> PlayerId() const;
  /// The player's row among `rows` (by id), or null.
  static const LeaderboardData* FindPlayerRow(const std::vector<LeaderboardData>& rows,
                                              const std::optional<std::string>& playerId);
  /// A save that holds no score of its own: nothing earned, no race run (a new install or a
  /// reset before any race). Only such a save takes the service's score.
  static bool SaveHasNoScore(const GameData& data);
  /// Squares the save with the service's best for the player (none: no row). The save is the
  /// truth: a score the player earned is never lowered nor raised from the service, which only
  /// restores a save that has none; a service holding less hears the save's score again.
  void SyncScore(std::optional<std::int64_t> serviceScore);
  /// Signs in when no sign-in has been made yet and then calls `open` in the same flow; a sign-in
  /// that fails or does not answer tells the player so and never opens.
  void SignInThen(std::function<void()> open);

  void GetLeaderboard(std::function<void(std::vector<LeaderboardData>)> callback);
  /// Posts the score, then refreshes SavedUsers whatever the answer.
  void ReportScore(int score);
  /// Reads the leaderboard and merges it into SavedUsers.
  void PopulateLeaderboardData();
  void ShowLeaderboard();

  /// The refresh of the saved neighbourhood: one row per id (a later row replaces a kept one only
  /// with a strictly higher score), best first with ties in first-seen order, ranks consecutive
  /// from the top row's own rank.
  static std::vector<LeaderboardData> Merge(const std::vector<LeaderboardData>& saved,
                                            const std::vector<LeaderboardData>& received);
  /// Cuts the list to 30 rows when it is longer and the player's row is among the first 30 or absent.
  static void Trim(std::vector<LeaderboardData>& rows, const std::optional<std::string>& userName);
  /// The save file's ceiling: a list still longer than 30 rows (the player further down) keeps
  /// the 30 rows that end with the player's, the ones a climb plays over.
  static void Bound(std::vector<LeaderboardData>& rows, const std::optional<std::string>& userName);
  /// The text form of rows for the log.
  static std::string ToText(const std::vector<LeaderboardData>& rows);
};

}  // namespace vx
