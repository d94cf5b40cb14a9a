#include "platform/sdk/GamesServiceFile.h"

#include "platform/log/Log.h"
#include "platform/storage/JsonGuard.h"

namespace vx {

namespace {

using Json = nlohmann::ordered_json;

// Null for a member that is absent or has another type than `is`.
template <class Is>
const Json* Typed(const Json& obj, const char* key, Is is) {
  auto it = obj.find(key);
  return it != obj.end() && ((*it).*is)() ? &*it : nullptr;
}

}  // namespace

bool GamesServiceFile::Parse(std::string_view text, GamesServiceFile& out, std::string* error, bool* dropped) {
  auto fail = [&](const char* reason) {
    if (error) *error = reason;
    return false;
  };
  auto doc = ParseBounded(text, MaxFileBytes, MaxDepth, error);
  if (!doc) return false;
  if (!doc->is_object()) return fail("the root is not an object");
  const Json* local = Typed(*doc, "local_player", &Json::is_object);
  const Json* players = Typed(*doc, "players", &Json::is_array);
  if (!local || !players) return fail("no local player or no list of players");
  const Json* id = Typed(*local, "id", &Json::is_string);
  const Json* name = Typed(*local, "name", &Json::is_string);
  if (!id || id->get_ref<const std::string&>().empty()) return fail("the local player has no id");

  GamesServiceFile file;
  if (const Json* board = Typed(*doc, "leaderboard_id", &Json::is_string)) file.leaderboardId = board->get<std::string>();
  file.localId = id->get<std::string>();
  if (name) file.localName = name->get<std::string>();
  bool lost = !name && local->contains("name");
  for (const auto& p : *players) {
    const Json* pid = p.is_object() ? Typed(p, "id", &Json::is_string) : nullptr;
    const Json* pname = pid ? Typed(p, "name", &Json::is_string) : nullptr;
    const auto score = pid && p.contains("score") ? JsonInt64(p["score"]) : std::optional<std::int64_t>(0);
    if (!pid || (!pname && p.contains("name")) || !score) {
      lost = true;
      continue;
    }
    file.players.push_back({pid->get<std::string>(), pname ? pname->get<std::string>() : std::string(), *score});
  }
  if (lost) Log::Warning("[GamesService] left out entries of the leaderboard file with a wrong type");
  out = std::move(file);
  if (dropped) *dropped = lost;
  return true;
}

std::string GamesServiceFile::Serialize() const {
  Json doc;
  doc["leaderboard_id"] = leaderboardId;
  doc["local_player"] = {{"id", localId}, {"name", localName}};
  auto list = Json::array();
  for (const auto& p : players) list.push_back({{"id", p.id}, {"name", p.name}, {"score", p.score}});
  doc["players"] = std::move(list);
  return doc.dump(1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace vx
