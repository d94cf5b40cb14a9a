#include "social/SocialService.h"

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "platform/log/Log.h"
#include "platform/sdk/GamesService.h"
#include "social/GPGSIds.h"
#include "ui/AlertManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <limits>
#include <memory>
#include <string>

namespace vx {

namespace {

const char* Flag(bool b) { return b ? "True" : "False"; }

struct SignIn {
  std::function<void(bool)> onProcess;
  RoutineId timer = 0;
};

Routine SignInTimeout(std::shared_ptr<SignIn> op) {
  co_await WaitSecondsRealtime(SocialService::SignInTimeoutSeconds);
  op->timer = 0;
  if (op->onProcess) op->onProcess(false);
}

}  // namespace

bool SocialService::Authenticated() const {
  GamesService* gs = GamesService::Current();
  return gs && gs->localUser() != nullptr;
}

const GamesUser* SocialService::User() const {
  GamesService* gs = GamesService::Current();
  return gs ? gs->localUser() : nullptr;
}

std::optional<std::string> SocialService::UserName() const {
  const GamesUser* user = User();
  if (!user || user->userName.empty()) return std::nullopt;
  return user->userName;
}

std::string SocialService::PlayerName() {
  if (HasInstance()) {
    if (auto name = Instance()->UserName()) return *name;
  }
  const auto& saved = GameManager::GameData().UserName;
  return saved ? *saved : std::string();
}

bool SocialService::SignedIn() const {
  const GamesUser* user = User();
  return user && user->authenticated;
}

void SocialService::SignInThen(std::function<void()> open) {
  if (SignedIn()) {
    if (open) open();
    return;
  }
  AlertManager::Instance()->ShowAlert("SIGNING IN", "Connecting to the games service...", true);
  auto answered = std::make_shared<bool>(false);
  Handle<SocialService> self(this);
  Authenticate([self, answered, open = std::move(open)](bool ok) {
    if (*answered) return;  // a late answer after the timeout has already told the player
    *answered = true;
    const GamesUser* user = self ? self->User() : nullptr;
    if (!ok || !user || !user->authenticated) {
      // The busy alert turns into the answer (a dialog on its way out would take none).
      Log::Warning("[SocialService] sign-in failed; the leaderboard stays closed");
      AlertManager::Instance()->ShowAlert("SIGN-IN FAILED",
                                          "Could not sign in to the games service. Check your connection and try again.",
                                          AlertIcon::Error);
      return;
    }
    AlertManager::Instance()->ForceDismiss();
    if (open) open();
  });
}

void SocialService::Authenticate(std::function<void(bool)> onProcess) {
  auto op = std::make_shared<SignIn>();
  op->onProcess = std::move(onProcess);
  op->timer = StartRoutine(SignInTimeout(op));

  GamesService* gs = GamesService::Current();
  if (!gs) {
    Log::Warning("[SocialService] no games service on this device");
    return;  // the timer still answers false
  }
  gs->Activate();
  Handle<SocialService> self(this);
  gs->Authenticate([self, op](bool result) {
    SocialService* me = self.Get();
    if (!me) return;
    Log::Info("Social authenticated: {}", Flag(result));
    auto& data = GameManager::GameData();
    const auto name = me->UserName();
    if (name && name != data.UserName) {
      const auto oldName = data.UserName;
      data.UserName = name;
      auto row = std::find_if(data.SavedUsers.begin(), data.SavedUsers.end(),
                              [&](const LeaderboardData& r) { return r.username == oldName; });
      if (row != data.SavedUsers.end()) {
        row->username = name;
        DataManager::Save();
      }
    }
    // Read whatever the sign-in gave: a failed one still merges what the read returns.
    me->GetLeaderboard([self, op](std::vector<LeaderboardData> rows) {
      SocialService* me = self.Get();
      if (!me) return;
      const LeaderboardData* mine = FindPlayerRow(rows, me->PlayerId());
      me->SyncScore(mine ? std::optional<std::int64_t>(mine->score) : std::nullopt);
      if (op->timer != 0) {
        me->StopRoutine(op->timer);
        op->timer = 0;
      }
      if (op->onProcess) op->onProcess(true);
    });
  });
}

std::optional<std::string> SocialService::PlayerId() const {
  const GamesUser* user = User();
  if (!user || user->id.empty()) return std::nullopt;
  return user->id;
}

const LeaderboardData* SocialService::FindPlayerRow(const std::vector<LeaderboardData>& rows,
                                                    const std::optional<std::string>& playerId) {
  if (!playerId) return nullptr;
  auto it = std::find_if(rows.begin(), rows.end(), [&](const LeaderboardData& r) { return r.id == playerId; });
  return it == rows.end() ? nullptr : &*it;
}

bool SocialService::SaveHasNoScore(const GameData& data) { return data.Score <= 0 && data.MultiplayerSessions == 0; }

void SocialService::SyncScore(std::optional<std::int64_t> serviceScore) {
  auto& data = GameManager::GameData();
  if (serviceScore && *serviceScore > 0 && SaveHasNoScore(data)) {
    const int score = static_cast<int>(std::min<std::int64_t>(*serviceScore, std::numeric_limits<int>::max()));
    Log::Info("[SocialService] the save holds no score; restoring the service's {}", score);
    data.Score = score;
    if (data.OldScore == 0) data.OldScore = score;
    DataManager::Save();
    return;
  }
  // Only a signed-in player can report; the service keeps the best, so a lower score is no news.
  const GamesUser* user = User();
  if (!user || !user->authenticated || data.Score <= 0) return;
  if (serviceScore && *serviceScore >= data.Score) return;
  Log::Info("[SocialService] the service holds {} for the player, below the saved {}; reporting it again",
            serviceScore ? std::to_string(*serviceScore) : std::string("nothing"), data.Score);
  ReportScore(data.Score);
}

void SocialService::GetLeaderboard(std::function<void(std::vector<LeaderboardData>)> callback) {
  Handle<SocialService> self(this);
  if (!GamesService::Current()) {
    Log::Warning("[SocialService] no games service: no leaderboard");
    return;
  }
  GamesService::Current()->LoadScores(
      GPGSIds::leaderboard_leaderboard(), [self, callback = std::move(callback)](std::vector<LeaderboardScore> scores) {
        if (!self) return;
        std::vector<std::string> ids;
        ids.reserve(scores.size());
        for (const auto& s : scores) ids.push_back(s.userId);
        if (!GamesService::Current()) return;
        GamesService::Current()->LoadUsers(
            ids, [self, callback, scores = std::move(scores)](std::vector<UserProfile> profiles) {
              if (!self) return;
              for (const auto& p : profiles) Log::Info("[LDPROFILE]: Name: {} | ID: {}", p.userName, p.id);
              std::vector<LeaderboardData> rows;
              rows.reserve(scores.size());
              for (std::size_t i = 0; i < scores.size(); ++i) {
                LeaderboardData row;
                row.score = scores[i].value;
                row.rank = scores[i].rank;
                // Paired by position; when the service left some profiles out, by id instead.
                const UserProfile* profile = i < profiles.size() && profiles[i].id == scores[i].userId ? &profiles[i] : nullptr;
                if (!profile) {
                  auto it = std::find_if(profiles.begin(), profiles.end(),
                                         [&](const UserProfile& p) { return p.id == scores[i].userId; });
                  if (it != profiles.end()) profile = &*it;
                }
                row.id = scores[i].userId;
                if (profile) row.username = profile->userName;
                rows.push_back(std::move(row));
              }
              if (callback) callback(std::move(rows));
            });
      });
}

void SocialService::ReportScore(int score) {
  Handle<SocialService> self(this);
  if (!GamesService::Current()) return;
  GamesService::Current()->ReportScore(score, GPGSIds::leaderboard_leaderboard(), [self, score](bool ok) {
    SocialService* me = self.Get();
    if (!me) return;
    Log::Info("Score reported: {} - Status: {}", score, Flag(ok));
    me->PopulateLeaderboardData();
  });
}

void SocialService::PopulateLeaderboardData() {
  Handle<SocialService> self(this);
  GetLeaderboard([self](std::vector<LeaderboardData> rows) {
    SocialService* me = self.Get();
    if (!me) return;
    Log::Info("[LDPOPULATE] Got data: {}", ToText(rows));
    auto& data = GameManager::GameData();
    try {
      auto merged = Merge(data.SavedUsers, rows);
      data.SavedUsers = std::move(merged);
      Log::Info("[LDPOPULATE] Populated: {}", data.SavedUsers.size());
      Trim(data.SavedUsers, me->UserName());
      Bound(data.SavedUsers, me->UserName());
    } catch (const std::exception& e) {
      Log::Error("[LDPOPULATE] Error! {}", e.what());
      return;
    }
    DataManager::Save();
  });
}

void SocialService::ShowLeaderboard() {
  if (GamesService* gs = GamesService::Current()) gs->ShowLeaderboardUI(GPGSIds::leaderboard_leaderboard());
}

std::vector<LeaderboardData> SocialService::Merge(const std::vector<LeaderboardData>& saved,
                                                  const std::vector<LeaderboardData>& received) {
  std::vector<LeaderboardData> kept;
  auto take = [&kept](const LeaderboardData& row) {
    auto it = std::find_if(kept.begin(), kept.end(), [&](const LeaderboardData& k) { return k.id == row.id; });
    if (it == kept.end()) {
      kept.push_back(row);
    } else if (row.score > it->score) {
      *it = row;  // keeps the position at which the id was first seen
    }
  };
  for (const auto& row : saved) take(row);
  for (const auto& row : received) take(row);
  std::stable_sort(kept.begin(), kept.end(),
                   [](const LeaderboardData& a, const LeaderboardData& b) { return a.score > b.score; });
  if (!kept.empty()) {
    const int top = kept.front().rank;
    for (std::size_t i = 0; i < kept.size(); ++i) kept[i].rank = top + static_cast<int>(i);
  }
  return kept;
}

void SocialService::Trim(std::vector<LeaderboardData>& rows, const std::optional<std::string>& userName) {
  auto mine = std::find_if(rows.begin(), rows.end(),
                           [&](const LeaderboardData& r) { return userName && r.username == userName; });
  const bool absent = mine == rows.end();
  const bool nearTop = !absent && static_cast<std::size_t>(mine - rows.begin()) < SavedUsersLimit;
  if ((absent || nearTop) && rows.size() > SavedUsersLimit) rows.resize(SavedUsersLimit);
}

void SocialService::Bound(std::vector<LeaderboardData>& rows, const std::optional<std::string>& userName) {
  if (rows.size() <= SavedUsersLimit) return;
  auto mine = std::find_if(rows.begin(), rows.end(),
                           [&](const LeaderboardData& r) { return userName && r.username == userName; });
  if (mine == rows.end()) {
    rows.resize(SavedUsersLimit);
    return;
  }
  const auto end = mine + 1;
  const auto begin = end - std::min<std::ptrdiff_t>(end - rows.begin(), static_cast<std::ptrdiff_t>(SavedUsersLimit));
  rows = std::vector<LeaderboardData>(begin, end);
}

std::string SocialService::ToText(const std::vector<LeaderboardData>& rows) {
  auto arr = nlohmann::ordered_json::array();
  for (const auto& r : rows) {
    nlohmann::ordered_json o;
    o["score"] = r.score;
    o["rank"] = r.rank;
    o["id"] = r.id ? nlohmann::ordered_json(*r.id) : nlohmann::ordered_json();
    o["username"] = r.username ? nlohmann::ordered_json(*r.username) : nlohmann::ordered_json();
    arr.push_back(std::move(o));
  }
  return arr.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace vx
