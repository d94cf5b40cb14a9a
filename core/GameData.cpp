#include "core/GameData.h"

#include "core/Counters.h"
#include "core/DataManager.h"
#include "core/PrefKeys.h"
#include "core/Tour.h"
#include "platform/log/Log.h"
#include "platform/storage/Prefs.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <tuple>

namespace vx {

namespace {


std::optional<std::tuple<int, int, int>> LocalDate(std::int64_t seconds) {
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  if (!::localtime_r(&t, &tm)) return std::nullopt;
  return std::tuple{tm.tm_year, tm.tm_mon, tm.tm_mday};
}

}  // namespace

std::function<std::int64_t()> GameData::NowSeconds = [] {
  return static_cast<std::int64_t>(
      std::chrono::duration_cast<std::chrono::seconds>(
          std::chrono::system_clock::now().time_since_epoch())
          .count());
};

bool GameData::IsOldUser() const { return Prefs::HasKey(PrefKey::CurrentLevel); }

int GameData::ScoreDiff() const {
  return static_cast<int>(static_cast<std::int64_t>(Score) - OldScore);
}

int GameData::StoredCurrentLevel() { return Prefs::GetInt(PrefKey::CurrentLevel, 1); }

void GameData::SetCurrentLevel(int level) { Prefs::SetInt(PrefKey::CurrentLevel, level); }

void GameData::ConsumeHint() {
  Hints = Hints > 0 ? Hints - 1 : 0;
  DataManager::Save(*this);
}

void GameData::DecrementFlagScore() {
  const int tour = Tour::GetTour();
  const int step = tour <= 0 ? 1 : tour == 1 ? 2 : 3;
  Log::Info("Decrease: {}", step);
  CurrentFlagScore =
      static_cast<int>(std::max<std::int64_t>(static_cast<std::int64_t>(CurrentFlagScore) - step, step));
}

bool GameData::CompareSession(int level, std::string_view list) const {
  return Session && Session->level == level && Session->list == list;
}

void GameData::CreateNewSession(int level, std::string list) { Session.emplace(level, std::move(list)); }

void GameData::ResetProgress() {
  SetCurrentLevel(1);
  OldScore = 0;
  Score = 0;
}

bool GameData::IsDailyGiftReady() const {
  if (lastRewardTime == 0) return true;
  auto claimed = LocalDate(lastRewardTime);
  auto today = LocalDate(NowSeconds());
  // A stamp that has no calendar date is no real claim.
  if (!claimed) return true;
  if (!today) return false;
  // Calendar dates, not 24 hours: the gift returns at local midnight. A clock set back before
  // the claim keeps it closed.
  return *today > *claimed;
}

void GameData::MarkDailyRewardAsClaimed() { lastRewardTime = NowSeconds(); }

void GameData::UnlockSkin(int index) { UnlockedSkins.push_back(index); }

void GameData::AddPendingReward(LevelReward reward) {
  LevelReward& due = PendingReward ? *PendingReward : PendingReward.emplace();
  due.coins = Counters::Add(due.coins, std::max(0, reward.coins));
  due.score = Counters::Add(due.score, std::max(0, reward.score));
}

bool GameData::PayPendingReward() {
  if (!PendingReward) return false;
  Coins = Counters::Add(Coins, PendingReward->coins);
  Score = Counters::Add(Score, PendingReward->score);
  PendingReward.reset();
  return true;
}

void GameData::SelectSkin(int index) { SelectedSkin = index; }

}  // namespace vx
