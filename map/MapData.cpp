#include "map/MapData.h"

#include "levels/JsonReader.h"
#include "platform/log/Log.h"

namespace vx {

namespace {
// Slots are indexed by number; a bogus huge number must not allocate a huge vector.
constexpr int MaxSlots = 100000;

bool ReadPoint(const JsonReader::Json& p, Vec2& out) {
  if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) return false;
  out = {p[0].get<float>(), p[1].get<float>()};
  return true;
}

bool ReadPolygons(const JsonReader::Json& polys, MapPartData& part) {
  for (const auto& poly : polys) {
    if (!poly.is_array()) return false;
    auto& rings = part.polygons.emplace_back();
    for (const auto& ring : poly) {
      if (!ring.is_array()) return false;
      auto& pts = rings.emplace_back();
      for (const auto& p : ring) {
        if (!ReadPoint(p, pts.emplace_back())) return false;
      }
    }
  }
  return true;
}
}  // namespace

std::shared_ptr<MapData> MapData::Load(std::string_view name) {
  auto doc = JsonReader::LoadAsset("MapData", name);
  if (!doc) return nullptr;
  JsonReader r;
  auto map = std::make_shared<MapData>();
  map->index = r.Int(*doc, "index");
  map->title = r.Text(*doc, "title", "");
  map->width = r.Number(*doc, "width");
  map->height = r.Number(*doc, "height");
  map->background = r.Text(*doc, "background");
  map->maskScale = r.Number(*doc, "maskScale");
  int slots = r.Int(*doc, "slotCount");
  if (slots < 0 || slots > MaxSlots) r.Fail("slotCount out of range");
  if (r.Ok()) map->mapParts.resize(static_cast<std::size_t>(slots));
  if (const auto* empty = r.Array(*doc, "emptySlots")) {
    for (const auto& n : *empty) {
      if (!n.is_number_integer()) {
        r.Fail("emptySlots holds a non-integer");
        break;
      }
      map->emptySlots.push_back(n.get<int>());
    }
  }
  if (const auto* parts = r.Array(*doc, "parts")) {
    for (const auto& p : *parts) {
      if (!r.Ok()) break;
      auto part = std::make_shared<MapPartData>();
      part->number = r.Int(p, "number");
      part->name = r.Text(p, "name", "");
      part->level = r.Text(p, "level", "");
      part->position = {r.Number(p, "x"), r.Number(p, "y")};
      if (const auto* b = r.Array(p, "bounds")) {
        bool numbers = b->size() == 4;
        for (std::size_t k = 0; numbers && k < 4; ++k) numbers = (*b)[k].is_number();
        if (numbers) {
          part->boundsMin = {(*b)[0].get<float>(), (*b)[1].get<float>()};
          part->boundsMax = {(*b)[2].get<float>(), (*b)[3].get<float>()};
        } else {
          r.Fail("bounds is not four numbers");
        }
      }
      part->mask = r.Text(p, "mask");
      part->maskX = r.Int(p, "maskX");
      part->maskY = r.Int(p, "maskY");
      part->maskW = r.Int(p, "maskW");
      part->maskH = r.Int(p, "maskH");
      part->small = r.Bool(p, "small", false);
      if (const auto* polys = r.Array(p, "polygons"); polys && !ReadPolygons(*polys, *part)) {
        r.Fail("polygons are not rings of [x, y] points");
      }
      if (!r.Ok()) break;
      if (part->number < 1 || part->number > slots) {
        r.Fail("part number " + std::to_string(part->number) + " outside 1..slotCount");
        break;
      }
      auto& slot = map->mapParts[static_cast<std::size_t>(part->number - 1)];
      if (slot) {
        r.Fail("part number " + std::to_string(part->number) + " appears twice");
        break;
      }
      slot = std::move(part);
    }
  }
  if (!r.Ok()) {
    Log::Warning("[MapData] malformed asset {}.json: {}", name, r.Error());
    return nullptr;
  }
  return map;
}

const MapPartData* MapData::Part(int number) const {
  if (number < 1 || number > static_cast<int>(mapParts.size())) return nullptr;
  return mapParts[static_cast<std::size_t>(number - 1)].get();
}

}  // namespace vx
