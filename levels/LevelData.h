#pragma once
// One level definition: the flag's name, its colours, the template of its paintable regions
// and the correct colour of each region. Loaded from "<folder>/Level_<number>.json".
#include "platform/core/Math.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

/// One paintable region of a flag template. Its mask is an image whose alpha is the region's
/// coverage; mask pixels map to flag units through FlagTemplate::maskScale.
struct DyeAreaData {
  std::string mask;  ///< image asset name (no extension)
  int x = 0, y = 0;  ///< top-left of the mask inside the flag, in mask pixels
  int w = 0, h = 0;  ///< mask size in pixels
  Vec2 tap;          ///< centre of the largest disc inside the region, flag units from top-left
  float tapRadius = 0;
};

/// The layout of a flag: outline picture over ordered regions, and regions painted together.
struct FlagTemplate {
  float width = 0, height = 0;  ///< flag size in canvas units (y down from the top-left)
  float maskScale = 1;          ///< mask pixels per flag unit
  std::string flagLayout;       ///< outline image asset name
  float outlineScale = 1;       ///< outline pixels per flag unit
  std::vector<DyeAreaData> dyeAreas;
  /// Groups of region indices that always share a colour; one tap paints the whole group.
  std::vector<std::vector<int>> links;

  /// The other regions painted together with region `index`, in group order.
  std::vector<int> LinkedWith(int index) const;
};

struct LevelData {
  std::string assetName;  ///< e.g. "Levels/Level_250"
  std::string Name;
  std::vector<Color> colors;
  FlagTemplate flagPrefab;
  std::vector<int> correctOrder;
  bool noMapTransition = false;

  /// Loads "<name>.json"; null and one log line when it is missing or malformed.
  static std::shared_ptr<LevelData> Load(std::string_view name);
  /// Reads the asset `name` from its text, as Load does once it has read the file.
  static std::shared_ptr<LevelData> Parse(std::string_view name, std::string_view text);
  /// For ResourceStore::Load<LevelData>.
  static std::shared_ptr<LevelData> LoadResource(std::string_view name) { return Load(name); }

  /// The country (or pack) number after the "Level_" prefix of the asset's own name; -1 if none.
  int Number() const;
  /// True when, for every i, the first colour of `colors` equal to painted[i] has index
  /// correctOrder[i]; a colour not in the list never matches.
  bool CompareColors(const std::vector<Color>& painted) const;
};

}  // namespace vx
