#pragma once
// How an unpainted region looks: a light neutral crossed by fine diagonal lines. No flat paint,
// white included, can be taken for it, and it stands apart from the page around the flag.
#include "platform/core/Math.h"

namespace vx {

struct Bitmap;

class BlankPattern {
 public:
  BlankPattern() = delete;

  /// The region image's tint while unpainted: the neutral the lines are drawn in.
  static constexpr Color Tint{0.895f, 0.910f, 0.940f, 1};
  /// Flag units from one line to the next, and a line's width.
  static constexpr float Period = 18;
  static constexpr float LineWidth = 6;
  /// A line's brightness against the neutral between the lines (1).
  static constexpr float LineShade = 0.87f;

  /// Brightness 0..1 of the pattern at `point` (flag units, y down from the flag's top-left),
  /// over a pixel `pixel` flag units wide: smooth-edged lines, so any scale draws them clean.
  static float ShadeAt(Vec2 point, float pixel);
  /// Writes the pattern into the colour channels of a region mask, keeping its alpha (the
  /// region's shape). `origin` is the flag point of the mask's top-left pixel, so the lines of
  /// neighbouring regions meet.
  static void Apply(Bitmap& mask, Vec2 origin, float unitsPerPixel);
};

}  // namespace vx
