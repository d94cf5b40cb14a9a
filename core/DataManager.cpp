#include "core/DataManager.h"

#include "core/Counters.h"
#include "core/GameContext.h"

#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/JsonGuard.h"
#include "platform/storage/Prefs.h"

#include <algorithm>
#include <limits>
#include <type_traits>

namespace vx {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

fs::path& Folder() {
  static fs::path folder;
  return folder;
}

Json NullableString(const std::optional<std::string>& s) { return s ? Json(*s) : Json(nullptr); }

// ---- reading ---------------------------------------------------------------------------------
// Each reader returns false when the value has the wrong shape; the caller then keeps the
// default (or drops the element) and names the key in a warning.

bool Read(const Json& j, int& out) {
  auto v = JsonInt32(j);
  if (v) out = *v;
  return v.has_value();
}

bool Read(const Json& j, std::int64_t& out) {
  auto v = JsonInt64(j);
  if (v) out = *v;
  return v.has_value();
}

// A counter: a whole number within [lo, hi]; one outside it is read like a value of the wrong
// type, so it is never taken as it stands.
template <class T>
struct Ranged {
  T& value;
  std::int64_t lo;
  std::int64_t hi;
};
template <class T>
Ranged<T> InRange(T& value, std::int64_t lo, std::int64_t hi = std::numeric_limits<T>::max()) {
  return {value, lo, hi};
}

template <class T>
bool Read(const Json& j, Ranged<T> out) {
  T v{};
  if (!Read(j, v) || v < out.lo || v > out.hi) return false;
  out.value = v;
  return true;
}

bool Read(const Json& j, bool& out) {
  if (!j.is_boolean()) return false;
  out = j.get<bool>();
  return true;
}

bool Read(const Json& j, std::string& out) {
  if (!j.is_string()) return false;
  out = j.get<std::string>();
  return true;
}

bool Read(const Json& j, std::optional<std::string>& out) {
  if (j.is_null()) {
    out.reset();
    return true;
  }
  std::string s;
  if (!Read(j, s)) return false;
  out = std::move(s);
  return true;
}

bool Read(const Json& j, LeaderboardData& out) {
  if (!j.is_object()) return false;
  LeaderboardData row;
  bool ok = true;
  auto member = [&](const char* key, auto& field) {
    auto it = j.find(key);
    if (it != j.end() && !Read(*it, field)) ok = false;
  };
  member("score", row.score);
  member("rank", row.rank);
  member("id", row.id);
  member("username", row.username);
  if (ok) out = std::move(row);
  return ok;
}

// Reads an element; an integer element must also lie in [lo, hi].
template <class T>
bool ReadElement(const Json& j, T& value, std::int64_t lo, std::int64_t hi) {
  if constexpr (std::is_same_v<T, int>) {
    return Read(j, InRange(value, lo, hi));
  } else {
    return Read(j, value);
  }
}

// Appends the good elements; false when the value is no array or some element was dropped.
template <class T>
bool ReadList(const Json& j, std::vector<T>& out, std::int64_t lo = Counters::MinInt,
              std::int64_t hi = Counters::MaxInt) {
  if (!j.is_array()) return false;
  bool ok = true;
  for (const auto& element : j) {
    T value{};
    if (ReadElement(element, value, lo, hi)) {
      out.push_back(std::move(value));
    } else {
      ok = false;
    }
  }
  return ok;
}

template <class T>
bool ReadMap(const Json& j, PackMap<T>& out, std::int64_t lo = Counters::MinInt,
             std::int64_t hi = Counters::MaxInt) {
  if (!j.is_object()) return false;
  bool ok = true;
  for (const auto& [key, element] : j.items()) {
    T value{};
    if (ReadElement(element, value, lo, hi)) {
      out[key] = value;
    } else {
      ok = false;
    }
  }
  return ok;
}

bool ReadReward(const Json& j, std::optional<LevelReward>& out) {
  if (j.is_null()) {
    out.reset();
    return true;
  }
  if (!j.is_object()) return false;
  LevelReward reward;
  for (auto [name, field] : {std::pair{"coins", &reward.coins}, std::pair{"score", &reward.score}}) {
    auto it = j.find(name);
    if (it != j.end() && !Read(*it, InRange(*field, 0))) return false;
  }
  out = reward;
  return true;
}

bool ReadSession(const Json& j, std::optional<GameSession>& out) {
  if (j.is_null()) {
    out.reset();
    return true;
  }
  if (!j.is_object()) return false;
  int level = 0;
  auto levelIt = j.find("level");
  if (levelIt == j.end() || !Read(*levelIt, InRange(level, 1, Counters::MaxLevel))) return false;
  // A session without a list (every older save) belongs to the main levels.
  std::string list;
  auto listIt = j.find("list");
  if (listIt != j.end() && !Read(*listIt, list)) return false;
  GameSession session(level, std::move(list));
  bool ok = true;
  auto hintsIt = j.find("hints");
  if (hintsIt != j.end()) ok = ReadList(*hintsIt, session.hints, 0);
  out = std::move(session);
  return ok;
}

}  // namespace

void DataManager::SetDataFolder(const fs::path& folder) { Folder() = folder; }

const fs::path& DataManager::DataFolder() { return Folder(); }

fs::path DataManager::FilePath() { return Folder() / fileDir / fileName; }

std::string DataManager::Serialize(const GameData& d) {
  Json session = nullptr;
  if (d.Session) {
    session = Json::object();
    session["level"] = d.Session->level;
    session["hints"] = d.Session->hints;
    // Main-level sessions keep the shape older saves have; a pack's names its list.
    if (!d.Session->list.empty()) session["list"] = d.Session->list;
  }
  Json users = Json::array();
  for (const auto& u : d.SavedUsers) {
    Json row = Json::object();
    row["score"] = u.score;
    row["rank"] = u.rank;
    row["id"] = NullableString(u.id);
    row["username"] = NullableString(u.username);
    users.push_back(std::move(row));
  }
  Json claimed = Json::object();
  for (const auto& [id, value] : d.FlagPackRewardClaimed) claimed[id] = value;
  Json packLevels = Json::object();
  for (const auto& [id, value] : d.FlagPackLevels) packLevels[id] = value;

  Json j = Json::object();
  j["Hints"] = d.Hints;
  j["Session"] = std::move(session);
  j["MultiplayerSessions"] = d.MultiplayerSessions;
  j["CurrentFlagScore"] = d.CurrentFlagScore;
  j["OldScore"] = d.OldScore;
  j["Score"] = d.Score;
  j["Coins"] = d.Coins;
  j["SavedUsers"] = std::move(users);
  j["UserName"] = NullableString(d.UserName);
  j["OwnedPacks"] = d.OwnedPacks;
  j["FlagPackRewardClaimed"] = std::move(claimed);
  j["lastRewardTime"] = d.lastRewardTime;
  j["UnlockedSkins"] = d.UnlockedSkins;
  j["SelectedSkin"] = d.SelectedSkin;
  j["FlagPackLevels"] = std::move(packLevels);
  // Only while a won level's reward is unpaid, so every other save keeps the usual keys.
  if (d.PendingReward) {
    Json reward = Json::object();
    reward["coins"] = d.PendingReward->coins;
    reward["score"] = d.PendingReward->score;
    j["PendingReward"] = std::move(reward);
  }
  // Derived values, written for readers of the file and ignored when it is read back.
  j["SessionExists"] = d.SessionExists();
  j["IsOldUser"] = d.IsOldUser();
  j["ScoreDiff"] = d.ScoreDiff();
  // Names from a games service may hold any bytes; never let one make the save throw.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool DataManager::Parse(std::string_view text, GameData& out, std::string* error,
                        std::vector<std::string>* badKeys) {
  auto doc = ParseBounded(text, MaxFileBytes, MaxDepth, error);
  if (!doc) return false;
  if (!doc->is_object()) {
    if (error) *error = "the root is not an object";
    return false;
  }
  GameData d;
  auto key = [&](const char* name, auto&& read) {
    auto it = doc->find(name);
    if (it != doc->end() && !read(*it)) {
      Log::Warning("[DataManager] bad value for \"{}\" in the save file; using the default", name);
      if (badKeys) badKeys->push_back(name);
    }
  };
  auto field = [](auto& target) { return [&target](const Json& j) { return Read(j, target); }; };
  // Counters are never below 0; a value out of range counts as a wrong type.
  auto counter = [](auto& target) { return [&target](const Json& j) { return Read(j, InRange(target, 0)); }; };
  auto list = [](auto& target, std::int64_t lo = Counters::MinInt) {
    return [&target, lo](const Json& j) { return ReadList(j, target, lo); };
  };
  auto object = [](auto& target, std::int64_t lo = Counters::MinInt, std::int64_t hi = Counters::MaxInt) {
    return [&target, lo, hi](const Json& j) { return ReadMap(j, target, lo, hi); };
  };

  key("Hints", counter(d.Hints));
  key("Session", [&](const Json& j) { return ReadSession(j, d.Session); });
  key("MultiplayerSessions", counter(d.MultiplayerSessions));
  key("CurrentFlagScore", counter(d.CurrentFlagScore));
  key("OldScore", counter(d.OldScore));
  key("Score", counter(d.Score));
  key("Coins", counter(d.Coins));
  key("SavedUsers", list(d.SavedUsers));
  key("UserName", field(d.UserName));
  key("OwnedPacks", list(d.OwnedPacks));
  key("FlagPackRewardClaimed", object(d.FlagPackRewardClaimed));
  key("lastRewardTime", counter(d.lastRewardTime));
  // Skin 0 is unlocked from the start: stored skins extend the new-record list.
  key("UnlockedSkins", list(d.UnlockedSkins, 0));
  key("SelectedSkin", counter(d.SelectedSkin));
  key("FlagPackLevels", object(d.FlagPackLevels, 1, Counters::MaxLevel));
  key("PendingReward", [&](const Json& j) { return ReadReward(j, d.PendingReward); });
  out = std::move(d);
  return true;
}

bool DataManager::Save(const GameData& data) {
  if (Folder().empty()) {
    Log::Error("[DataManager] no data folder set; progress not saved");
    return false;
  }
  const fs::path dir = Folder() / fileDir;
  // A file, FIFO or device in the folder's place would fail every save of the session.
  if (!MakeFolder(dir, "[DataManager]")) return false;
  Log::Info("[DataManager] saving to {}", dir.string());
  const std::string text = Serialize(data);
  Log::Debug("[DataManager] {}", text);
  return WriteFileDurable(dir / fileName, text, true);
}

void DataManager::Save() {
  GameContext* context = GameContext::TryCurrent();
  GameData* data = context ? context->LoadedData() : nullptr;
  if (!data) {
    Log::Error("[DataManager] no game record bound; nothing saved");
    return;
  }
  Save(*data);
}

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Keys whose stored values only grow: a list read from the backup keeps what the damaged file
// still had readable.
template <class T>
void Union(std::vector<T>& from, const std::vector<T>& partial) {
  for (const T& v : partial)
    if (std::find(from.begin(), from.end(), v) == from.end()) from.push_back(v);
}

// Puts the backup's value of `key` into `record`, keeping what the main file still had of it.
void TakeKey(GameData& record, GameData backup, std::string_view key) {
  if (key == "Hints") record.Hints = backup.Hints;
  else if (key == "Session") record.Session = backup.Session;
  else if (key == "MultiplayerSessions") record.MultiplayerSessions = backup.MultiplayerSessions;
  else if (key == "CurrentFlagScore") record.CurrentFlagScore = backup.CurrentFlagScore;
  else if (key == "OldScore") record.OldScore = backup.OldScore;
  else if (key == "Score") record.Score = backup.Score;
  else if (key == "Coins") record.Coins = backup.Coins;
  else if (key == "SavedUsers") record.SavedUsers = backup.SavedUsers;
  else if (key == "UserName") record.UserName = backup.UserName;
  else if (key == "lastRewardTime") record.lastRewardTime = backup.lastRewardTime;
  else if (key == "SelectedSkin") record.SelectedSkin = backup.SelectedSkin;
  else if (key == "PendingReward") record.PendingReward = backup.PendingReward;
  else if (key == "OwnedPacks") {
    Union(backup.OwnedPacks, record.OwnedPacks);
    record.OwnedPacks = std::move(backup.OwnedPacks);
  } else if (key == "UnlockedSkins") {
    Union(backup.UnlockedSkins, record.UnlockedSkins);
    record.UnlockedSkins = std::move(backup.UnlockedSkins);
  } else if (key == "FlagPackRewardClaimed") {
    for (const auto& [id, v] : record.FlagPackRewardClaimed) backup.FlagPackRewardClaimed[id] = v;
    record.FlagPackRewardClaimed = std::move(backup.FlagPackRewardClaimed);
  } else if (key == "FlagPackLevels") {
    for (const auto& [id, v] : record.FlagPackLevels) backup.FlagPackLevels[id] = v;
    record.FlagPackLevels = std::move(backup.FlagPackLevels);
  }
}

}  // namespace

GameData DataManager::Load() {
  if (Folder().empty()) {
    Log::Error("[DataManager] no data folder set; starting with a new record");
    return GameData{};
  }
  const fs::path file = FilePath();
  GameData record;
  std::string text;
  std::vector<std::string> badKeys;
  LoadResult result = LoadDurable(file, MaxFileBytes, "[DataManager]",
                                  [&](std::string_view read, std::string* error) {
                                    badKeys.clear();
                                    if (!Parse(read, record, error, &badKeys)) return false;
                                    text = read;
                                    return true;
                                  });
  if (result.source != LoadSource::None) {
    Log::Info("[DataManager] loaded {}", file.string());
    if (result.source == LoadSource::Main && !badKeys.empty()) Repair(record, text, badKeys);
    else if (result.source == LoadSource::Main && text.starts_with(kBom)) Save(record);
    return record;
  }
  record = GameData{};
  if (result.damaged) Log::Warning("[DataManager] no readable save file; starting with a new record");
  // An unreadable file that could not be moved aside is evidence; do not write over it.
  if (!result.blocked) Save(record);
  return record;
}

void DataManager::Repair(GameData& record, std::string_view text, const std::vector<std::string>& badKeys) {
  const fs::path file = FilePath();
  const fs::path backupFile = BackupPath(file);
  // The damaged bytes are kept before anything is written over them.
  const fs::path copy = CopyAside(file, text);
  if (copy.empty()) {
    Log::Error("[DataManager] cannot keep a copy of {}; it is left as it is", file.string());
    return;
  }
  Log::Warning("[DataManager] kept the save file with bad values as {}", copy.filename().string());

  GameData backup;
  std::vector<std::string> backupBad;
  std::string error;
  auto backupText = ReadFileBounded(backupFile, MaxFileBytes, &error);
  const bool haveBackup = backupText && Parse(*backupText, backup, &error, &backupBad);
  for (const std::string& key : badKeys) {
    if (!haveBackup || std::find(backupBad.begin(), backupBad.end(), key) != backupBad.end()) continue;
    TakeKey(record, backup, key);
    Log::Warning("[DataManager] took \"{}\" from {}", key, backupFile.filename().string());
  }
  // The repaired record replaces the damaged file; the backup stays the last good one.
  WriteFileDurable(file, Serialize(record), false);
}

}  // namespace vx
