#pragma once
// The games service as the game sees it: activation, the local user and its sign-in, leaderboard
// scores, user profiles, score reports and the service's own leaderboard screen. Every answer
// arrives on the main thread during a later frame.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vx {

struct GamesUser {
  std::string id;
  std::string userName;  ///< empty until signed in
  bool authenticated = false;
};

struct LeaderboardScore {
  std::string userId;
  std::int64_t value = 0;
  int rank = 0;
};

struct UserProfile {
  std::string id;
  std::string userName;
};

class GamesService {
 public:
  virtual ~GamesService() = default;
  static GamesService* Current();
  static void SetCurrent(GamesService* service);

  /// Makes this the social platform; the local-user object exists from then on.
  virtual void Activate() = 0;
  /// Null before activation.
  virtual const GamesUser* localUser() const = 0;
  virtual void Authenticate(std::function<void(bool)> done) = 0;
  /// The service's default window of scores of a leaderboard, best first; empty for an unknown id.
  virtual void LoadScores(const std::string& leaderboardId, std::function<void(std::vector<LeaderboardScore>)> done) = 0;
  /// Profiles in the order of `userIds`; unknown ids are left out.
  virtual void LoadUsers(const std::vector<std::string>& userIds, std::function<void(std::vector<UserProfile>)> done) = 0;
  /// Keeps the best score of the signed-in user.
  virtual void ReportScore(std::int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) = 0;
  virtual void ShowLeaderboardUI(const std::string& leaderboardId) = 0;
};

}  // namespace vx
