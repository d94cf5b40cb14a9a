#pragma once
// A 2D map: a background picture and one part per country (world map) or per pack level
// (pack maps). Loaded from "Maps/Map_<index>.json"; coordinates are map units, y down.
#include "platform/core/Math.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vx {

struct MapData;
template <class T>
struct StoreKeepsLoaded;
/// The store keeps the maps for the process: a few, fixed, and each visit would otherwise parse
/// its shapes again, tens of thousands of small pieces that leave the heap in holes.
template <>
struct StoreKeepsLoaded<MapData> : std::true_type {};

struct MapPartData {
  int number = 0;            ///< country number (world map) or 1-based pack level
  std::string name;
  std::string level;         ///< level asset name without folder, e.g. "Level_250"
  Vec2 position;             ///< where the character stands, inside the part
  Vec2 boundsMin, boundsMax; ///< box of the part's shape, including a small part's marker
  std::string mask;          ///< image whose alpha is the part's shape
  int maskX = 0, maskY = 0;  ///< top-left of the mask in mask pixels (MapData::maskScale)
  int maskW = 0, maskH = 0;
  bool small = false;        ///< too small to see at map scale: the mask is a round marker
  /// Polygons, each an exterior ring followed by its holes.
  std::vector<std::vector<std::vector<Vec2>>> polygons;
};

struct MapData {
  int index = 0;
  std::string title;
  float width = 0, height = 0;
  std::string background;  ///< image asset name, maskScale pixels per unit
  float maskScale = 1;
  /// Slot i holds the part numbered i + 1; null marks an empty slot the map skips.
  std::vector<std::shared_ptr<const MapPartData>> mapParts;
  /// Numbers of levels in the list that have no shape on this map.
  std::vector<int> emptySlots;

  /// Loads "<name>.json" (e.g. "Maps/Map_0"); null and one log line when missing or malformed.
  static std::shared_ptr<MapData> Load(std::string_view name);
  static std::shared_ptr<MapData> LoadResource(std::string_view name) { return Load(name); }
  /// Asset name of map `index`.
  static std::string AssetName(int index) { return "Maps/Map_" + std::to_string(index); }

  /// The part numbered `number`, or null for an empty or out-of-range slot.
  const MapPartData* Part(int number) const;
};

}  // namespace vx
