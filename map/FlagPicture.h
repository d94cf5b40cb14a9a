#pragma once
// Small pictures of flags for the map: a level's regions in their correct colours under its
// outline, and a map part's shape filled with such a flag. Both are kept for the whole process,
// since the map scene is rebuilt after every level and its countries change one at a time.
#include "platform/storage/Bitmap.h"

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

  /// The flag of `level` ("Levels/Level_250"), composed once; null (one log line) when the level
  /// does not load.
  static std::shared_ptr<const Bitmap> Flag(std::string_view level);
  /// `part`'s shape with the flag of `level` stretched over its box; null when either is missing.
  static std::shared_ptr<Sprite> FilledPart(const MapPartData& part, std::string_view level);
  /// True when FilledPart for this pair is already made (costs nothing).
  static bool HasFilledPart(const MapPartData& part, std::string_view level);
  /// Forgets every picture (tests that swap content).
  static void Clear();

  static Bitmap Compose(const LevelData& level, int side);
};

}  // namespace vx
