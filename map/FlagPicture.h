#pragma once
// Pictures of flags for the map: a level's regions in their correct colours under its outline,
// and a map part's shape filled with such a flag at the resolution it is drawn. The map scene
// is rebuilt after every level and its countries change one at a time, so filled parts are kept
// across visits, within a budget: a long session must not hold one picture per level played.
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
  /// Longest side of a flag picture in pixels for Compose(level, side).
  static constexpr int PictureSide = 96;
  /// Pixel memory of the filled parts kept while no map shows them: the first countries of the
  /// tour; later ones are made again on each visit.
  static constexpr std::size_t KeptPartBytes = std::size_t{4} << 20;
  /// Countries kept that way, one picture each (the density it was first drawn at): the first
  /// ones discovered, so that a long session's memory stops growing by this level.
  static constexpr std::size_t KeptCountries = 40;

  /// `part`'s shape with the flag of `level` ("Levels/Level_250") stretched over its box, made
  /// at `density` pixels per map unit (the part's mask has `maskScale`); null when either is
  /// missing (logged once).
  static std::shared_ptr<Sprite> FilledPart(const MapPartData& part, float maskScale, std::string_view level,
                                            float density);
  /// True when FilledPart for these arguments is made and alive (costs nothing).
  static bool HasFilledPart(const MapPartData& part, std::string_view level, float density);
  /// Forgets every picture (tests that swap content).
  static void Clear();
  /// Pixel memory of the filled parts kept now.
  static std::size_t KeptBytes();

  /// The level's regions in their correct colours under its outline, stretched to
  /// `width` x `height` pixels; masks and outline are filtered, so any size is smooth.
  static Bitmap Compose(const LevelData& level, int width, int height);
  /// The same with the flag's own proportions, its longer side `side` pixels.
  static Bitmap Compose(const LevelData& level, int side);
};

}  // namespace vx
