#pragma once
// Small pictures of flags for the map: a level's regions in their correct colours under its
// outline, and a map part's shape filled with such a flag. The map scene is rebuilt after every
// level and its countries change one at a time, so filled parts are kept across visits, within
// a budget: a long session must not hold one picture per level played.
#include "platform/storage/Bitmap.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace vx {

struct LevelData;
struct MapPartData;
class Sprite;

class FlagPicture {
 public:
  /// Longest side of a flag picture in pixels; map parts are seldom wider on screen.
  static constexpr int PictureSide = 96;
  /// Pixel memory of the filled parts kept while no map shows them: the first countries of the
  /// tour (all of the main map's take about 4.4 MiB); later ones are made again on each visit.
  static constexpr std::size_t KeptPartBytes = std::size_t{4} << 20;

  /// The flag of `level` ("Levels/Level_250"), shared while held; null (a log line) when the
  /// level does not load.
  static std::shared_ptr<const Bitmap> Flag(std::string_view level);
  /// `part`'s shape with the flag of `level` stretched over its box; null when either is missing.
  static std::shared_ptr<Sprite> FilledPart(const MapPartData& part, std::string_view level);
  /// True when FilledPart for this pair is made and alive (costs nothing).
  static bool HasFilledPart(const MapPartData& part, std::string_view level);
  /// Forgets every picture (tests that swap content).
  static void Clear();

  static Bitmap Compose(const LevelData& level, int side);
};

}  // namespace vx
