#include "platform/sdk/notifications/NotificationFile.h"

#include "platform/log/Log.h"
#include "platform/storage/JsonGuard.h"

namespace vx {

namespace {

using Json = nlohmann::ordered_json;

// Each reader leaves `out` alone and returns false when the member is present with a wrong type.
bool Member(const Json& obj, const char* key, std::string& out) {
  auto it = obj.find(key);
  if (it == obj.end()) return true;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

bool Member(const Json& obj, const char* key, bool& out) {
  auto it = obj.find(key);
  if (it == obj.end()) return true;
  if (!it->is_boolean()) return false;
  out = it->get<bool>();
  return true;
}

bool Member(const Json& obj, const char* key, std::int64_t& out) {
  auto it = obj.find(key);
  if (it == obj.end()) return true;
  auto v = JsonInt64(*it);
  if (v) out = *v;
  return v.has_value();
}

}  // namespace

std::optional<std::string> NotificationFile::Invalid(const LocalNotification& n) {
  if (n.fireTime < 0 || n.fireTime > MaxFireTime) return "fire time " + std::to_string(n.fireTime) + " out of range";
  if (n.repeatInterval != 0 && (n.repeatInterval < MinRepeat || n.repeatInterval > MaxRepeat))
    return "repeat interval " + std::to_string(n.repeatInterval) + " out of range";
  return std::nullopt;
}

std::optional<std::int64_t> NotificationFile::NextFireTime(std::int64_t fireTime, std::int64_t interval,
                                                           std::int64_t now) {
  if (fireTime > now) return fireTime;
  if (interval <= 0 || fireTime > MaxFireTime) return std::nullopt;
  // Unsigned from here: both differences are exact (now >= fireTime, MaxFireTime >= fireTime)
  // whatever the signs, and the product is checked.
  using U = std::uint64_t;
  const U missed = (static_cast<U>(now) - static_cast<U>(fireTime)) / static_cast<U>(interval);
  U step = 0;
  if (missed == UINT64_MAX || __builtin_mul_overflow(missed + 1, static_cast<U>(interval), &step) ||
      step > static_cast<U>(MaxFireTime) - static_cast<U>(fireTime))
    return std::nullopt;
  return static_cast<std::int64_t>(static_cast<U>(fireTime) + step);
}

bool NotificationFile::Parse(std::string_view text, NotificationFile& out, std::string* error, bool* dropped) {
  auto doc = ParseBounded(text, MaxFileBytes, MaxDepth, error);
  if (!doc) return false;
  if (!doc->is_object()) {
    if (error) *error = "the root is not an object";
    return false;
  }
  bool lost = false;
  NotificationFile file;
  int highest = 0;
  if (auto it = doc->find("scheduled"); it != doc->end()) {
    if (!it->is_array()) {
      Log::Warning("[Notifications] \"scheduled\" is not a list; no notification kept");
      lost = true;
    } else {
      for (const auto& j : *it) {
        Entry e;
        auto& n = e.notification;
        auto id = j.is_object() && j.contains("id") ? JsonInt32(j["id"]) : std::nullopt;
        const bool typed = id && Member(j, "title", n.title) && Member(j, "text", n.text) &&
                           Member(j, "smallIcon", n.smallIcon) && Member(j, "largeIcon", n.largeIcon) &&
                           Member(j, "fireTime", n.fireTime) && Member(j, "repeatInterval", n.repeatInterval) &&
                           Member(j, "autoCancel", n.autoCancel) && Member(j, "channel", n.channel);
        // Even a dropped entry's id stays taken: the game may still hold it to cancel.
        if (id && *id > highest && *id < MaxId) highest = *id;
        std::optional<std::string> why;
        if (!typed) {
          why = "a field has the wrong type";
        } else if (*id < 1 || *id >= MaxId) {
          why = "id " + std::to_string(*id) + " out of range";
        } else if (file.scheduled.count(*id)) {
          why = "id " + std::to_string(*id) + " is used twice";
        } else {
          why = Invalid(n);
        }
        if (why) {
          Log::Warning("[Notifications] dropping a scheduled notification: {}", *why);
          lost = true;
          continue;
        }
        e.id = *id;
        file.scheduled[e.id] = std::move(e);
      }
    }
  }
  const auto next = doc->contains("nextId") ? JsonInt32((*doc)["nextId"]) : std::optional<int>(1);
  if (!next || *next < 1 || *next >= MaxId) {
    Log::Warning("[Notifications] \"nextId\" is unusable; counting on from the scheduled ids");
    lost = true;
  } else {
    file.nextId = *next;
  }
  if (file.nextId <= highest) file.nextId = highest + 1;
  out = std::move(file);
  if (dropped) *dropped = lost;
  return true;
}

std::string NotificationFile::Serialize() const {
  Json list = Json::array();
  for (const auto& [id, e] : scheduled) {
    const auto& n = e.notification;
    list.push_back({{"id", id},
                    {"title", n.title},
                    {"text", n.text},
                    {"smallIcon", n.smallIcon},
                    {"largeIcon", n.largeIcon},
                    {"fireTime", n.fireTime},
                    {"repeatInterval", n.repeatInterval},
                    {"autoCancel", n.autoCancel},
                    {"channel", n.channel}});
  }
  const Json doc = {{"nextId", nextId}, {"scheduled", list}};
  return doc.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace vx
