#include "levels/LevelData.h"

#include "levels/ColorHex.h"
#include "levels/JsonReader.h"
#include "platform/log/Log.h"
#include "platform/storage/JsonGuard.h"

#include <charconv>

namespace vx {

std::vector<int> FlagTemplate::LinkedWith(int index) const {
  for (const auto& group : links) {
    for (int member : group) {
      if (member != index) continue;
      std::vector<int> others;
      for (int m : group) {
        if (m != index) others.push_back(m);
      }
      return others;
    }
  }
  return {};
}

namespace {
std::shared_ptr<LevelData> ReadLevelData(std::string_view name, const JsonReader::Json& json);
}  // namespace

std::shared_ptr<LevelData> LevelData::Load(std::string_view name) {
  auto doc = JsonReader::LoadAsset("LevelData", name);
  if (!doc) return nullptr;
  return ReadLevelData(name, *doc);
}

std::shared_ptr<LevelData> LevelData::Parse(std::string_view name, std::string_view text) {
  auto doc = JsonReader::ParseAsset("LevelData", name, text);
  if (!doc) return nullptr;
  return ReadLevelData(name, *doc);
}

namespace {

std::shared_ptr<LevelData> ReadLevelData(std::string_view name, const JsonReader::Json& json) {
  const auto* doc = &json;
  JsonReader r;
  auto level = std::make_shared<LevelData>();
  level->assetName = std::string(name);
  level->Name = r.Text(*doc, "Name");
  level->noMapTransition = r.Bool(*doc, "noMapTransition", false);
  if (const auto* colors = r.Array(*doc, "colors")) {
    for (const auto& c : *colors) {
      auto parsed = c.is_string() ? ColorHex::Parse(c.get<std::string>()) : std::nullopt;
      if (!parsed) {
        r.Fail("a colour is not an RRGGBB string");
        break;
      }
      level->colors.push_back(*parsed);
    }
  }
  if (const auto* order = r.Array(*doc, "correctOrder")) {
    for (const auto& v : *order) {
      const auto index = JsonInt32(v);
      if (!index) {
        r.Fail("correctOrder holds a non-integer");
        break;
      }
      level->correctOrder.push_back(*index);
    }
  }
  if (const auto* tpl = r.Object(*doc, "flagPrefab")) {
    FlagTemplate& t = level->flagPrefab;
    t.width = r.Number(*tpl, "width");
    t.height = r.Number(*tpl, "height");
    t.maskScale = r.Number(*tpl, "maskScale");
    t.flagLayout = r.Text(*tpl, "flagLayout");
    t.outlineScale = r.Number(*tpl, "outlineScale");
    if (const auto* areas = r.Array(*tpl, "dyeAreas")) {
      for (const auto& a : *areas) {
        DyeAreaData d;
        d.mask = r.Text(a, "mask");
        d.x = r.Int(a, "x");
        d.y = r.Int(a, "y");
        d.w = r.Int(a, "w");
        d.h = r.Int(a, "h");
        d.tap = {r.Number(a, "tapX"), r.Number(a, "tapY")};
        d.tapRadius = r.Number(a, "tapRadius");
        t.dyeAreas.push_back(std::move(d));
      }
    }
    if (const auto* links = r.Array(*tpl, "links")) {
      for (const auto& g : *links) {
        std::vector<int> group;
        if (!g.is_array()) r.Fail("a link group is not an array");
        for (const auto& m : g.is_array() ? g : JsonReader::Json::array()) {
          const auto member = JsonInt32(m);
          if (!member) {
            r.Fail("a link member is not an integer");
            break;
          }
          group.push_back(*member);
        }
        t.links.push_back(std::move(group));
      }
    }
    if (t.maskScale <= 0 || t.outlineScale <= 0) r.Fail("maskScale and outlineScale must be positive");
  }
  if (!r.Ok()) {
    Log::Warning("[LevelData] malformed asset {}.json: {}", name, r.Error());
    return nullptr;
  }
  return level;
}

}  // namespace

int LevelData::Number() const {
  auto slash = assetName.find_last_of('/');
  std::string_view base = std::string_view(assetName).substr(slash == std::string::npos ? 0 : slash + 1);
  constexpr std::string_view prefix = "Level_";
  if (base.substr(0, prefix.size()) != prefix) return -1;
  base.remove_prefix(prefix.size());
  int n = -1;
  auto [ptr, ec] = std::from_chars(base.data(), base.data() + base.size(), n);
  return (ec == std::errc() && ptr == base.data() + base.size()) ? n : -1;
}

bool LevelData::CompareColors(const std::vector<Color>& painted) const {
  for (std::size_t i = 0; i < painted.size(); ++i) {
    int found = -1;
    for (std::size_t k = 0; k < colors.size(); ++k) {
      if (ColorHex::Same(colors[k], painted[i])) {
        found = static_cast<int>(k);
        break;
      }
    }
    if (i >= correctOrder.size() || found != correctOrder[i]) return false;
  }
  return true;
}

}  // namespace vx
