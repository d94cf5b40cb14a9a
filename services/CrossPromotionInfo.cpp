#include "services/CrossPromotionInfo.h"

#include "platform/log/Log.h"
#include "platform/storage/JsonGuard.h"

namespace vx {

namespace {

using Json = nlohmann::ordered_json;

void WrongType(std::string_view member) {
  Log::Warning("[CONFIG] cross_promotion member '{}' has the wrong type; ignored", member);
}

std::string Str(const Json& obj, const char* name) {
  auto it = obj.find(name);
  if (it == obj.end() || it->is_null()) return {};
  if (!it->is_string()) {
    WrongType(name);
    return {};
  }
  return it->get<std::string>();
}

const Json* Array(const Json& obj, const char* name) {
  auto it = obj.find(name);
  if (it == obj.end() || it->is_null()) return nullptr;
  if (!it->is_array()) {
    WrongType(name);
    return nullptr;
  }
  return &*it;
}

}  // namespace

std::optional<VideoInfo> VideoInfo::Parse(std::string_view text) {
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return std::nullopt;
  std::string error;
  auto doc = ParseBounded(text, 256u << 10, 16, &error);
  if (!doc || !doc->is_object()) {
    Log::Warning("[CONFIG] cross_promotion is not a JSON object ({}); no cross-promotion",
                 error.empty() ? "wrong type" : error);
    return std::nullopt;
  }
  VideoInfo info;
  if (auto it = doc->find("active"); it != doc->end() && !it->is_null()) {
    if (it->is_boolean()) {
      info.active = it->get<bool>();
    } else {
      WrongType("active");
    }
  }
  if (auto it = doc->find("interval"); it != doc->end() && !it->is_null()) {
    if (auto v = JsonInt32(*it)) {
      info.interval = *v;
    } else {
      WrongType("interval");
    }
  }
  if (const Json* games = Array(*doc, "games")) {
    for (const auto& g : *games) {
      if (!g.is_object()) {
        WrongType("games");
        continue;
      }
      Games game{Str(g, "bundle"), Str(g, "name"), {}};
      if (const Json* creatives = Array(g, "creatives")) {
        for (const auto& c : *creatives) {
          if (!c.is_object()) {
            WrongType("creatives");
            continue;
          }
          game.creatives.push_back({Str(c, "file"), Str(c, "url")});
        }
      }
      info.games.push_back(std::move(game));
    }
  }
  return info;
}

}  // namespace vx
