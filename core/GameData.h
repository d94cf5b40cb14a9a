#pragma once
// The player's progress that survives a restart. One live record, held by the game manager;
// callers change fields directly and save through DataManager right after a change they must keep.
#include "core/GameSession.h"
#include "core/LeaderboardData.h"

#include <nlohmann/ordered_map.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

/// Pack id -> value in the order the ids were first stored, which is the order the save file
/// keeps them in.
template <class T>
using PackMap = nlohmann::ordered_map<std::string, T>;

/// A won level's coins and points, recorded in the save that records the win and paid once: by
/// the level-complete screen, or by the next start when the game was stopped before it.
struct LevelReward {
  int coins = 0;
  int score = 0;

  bool operator==(const LevelReward&) const = default;
};

struct GameData {
  // Fields in file order.
  int Hints = 3;
  std::optional<GameSession> Session;
  int MultiplayerSessions = 0;
  /// Leaderboard points the level in progress is still worth.
  int CurrentFlagScore = 0;
  /// Score as last synchronised with the leaderboard.
  int OldScore = 0;
  int Score = 0;
  int Coins = 0;
  std::vector<LeaderboardData> SavedUsers;
  std::optional<std::string> UserName;
  /// Ids of unlocked flag packs.
  std::vector<std::string> OwnedPacks;
  PackMap<bool> FlagPackRewardClaimed;
  /// Last daily-gift claim in whole seconds since the Unix epoch; 0 = never.
  std::int64_t lastRewardTime = 0;
  std::vector<int> UnlockedSkins{0};
  int SelectedSkin = 0;
  /// Per pack id, the 1-based pack level to play next; absent means 1.
  PackMap<int> FlagPackLevels;
  /// The reward of the level last won while it is not yet paid; written to the file only then.
  std::optional<LevelReward> PendingReward;

  bool SessionExists() const { return Session.has_value(); }
  /// The device has stored a current level before, i.e. it has played.
  bool IsOldUser() const;
  int ScoreDiff() const;

  /// The current main level lives in the stored preferences, never in the save file.
  int CurrentLevel() const { return StoredCurrentLevel(); }
  void SetCurrentLevel(int level);
  static int StoredCurrentLevel();

  /// Takes one hint from stock (never below 0) and saves.
  void ConsumeHint();
  /// Lowers the current flag's worth after a lost level by 1, 2 or 3 by tour, never below that step.
  void DecrementFlagScore();
  /// The session is the one of `level` of `list` (empty: the main levels; else a pack's id).
  bool CompareSession(int level, std::string_view list = {}) const;
  void CreateNewSession(int level, std::string list = {});
  /// Back to level 1 with no score; coins, hints, skins, packs and the session stay.
  void ResetProgress();
  /// Ready once the local calendar date is past the date of the last claim.
  bool IsDailyGiftReady() const;
  void MarkDailyRewardAsClaimed();
  void UnlockSkin(int index);
  /// Records a won level's reward, on top of one still unpaid.
  void AddPendingReward(LevelReward reward);
  /// Pays what is left of the pending reward into Coins and Score; false when nothing was due.
  bool PayPendingReward();
  void SelectSkin(int index);

  /// The current instant in seconds since the Unix epoch; tests replace it.
  static std::function<std::int64_t()> NowSeconds;

  bool operator==(const GameData&) const = default;
};

}  // namespace vx
