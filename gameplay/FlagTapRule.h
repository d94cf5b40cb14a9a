#pragma once
// Which region a tap on a flag paints. A fingertip is a disc, not a point: a tap paints the
// region that covers most of an 80-unit disc centred on it, so a stripe that a fingertip centred
// on it mostly covers is a fair target, and a tap on a thin line or a small emblem drawn over a
// region (outline detail) paints the region around it. A region of a link group paints its whole
// group (the flag's links do that); the rule names the member the tap is nearest to.
#include "platform/core/Math.h"

#include <cstdint>
#include <vector>

namespace vx {

struct Bitmap;
struct FlagTemplate;

class FlagTapRule {
 public:
  /// Radius of the fingertip disc, in flag units (80 across: about 5 mm on a phone).
  static constexpr float FingerRadius = 40;
  /// Mask alpha (0..255) at which a point counts as part of the flag's shape.
  static constexpr int ShapeAlpha = 26;

  FlagTapRule() = default;
  /// The rule for a flag of template `t`; `masks[i]` is region i's mask picture (only its alpha
  /// is kept). A region whose mask is missing or mis-sized takes taps over its whole box.
  FlagTapRule(const FlagTemplate& t, const std::vector<const Bitmap*>& masks);

  /// The region a tap at `point` (flag units from the top-left, y down) paints, or -1 when the
  /// point is off the flag's shape.
  int RegionAt(Vec2 point) const;
  /// Share (0..1) of the fingertip disc at `point` that region `region` covers.
  float Coverage(int region, Vec2 point) const;
  int RegionCount() const { return static_cast<int>(regions_.size()); }

 private:
  struct Region {
    int x = 0, y = 0, w = 0, h = 0;  ///< mask box inside the flag, mask pixels
    std::vector<std::uint8_t> alpha;
    int Alpha(int px, int py) const {
      px -= x;
      py -= y;
      if (px < 0 || py < 0 || px >= w || py >= h) return 0;
      return alpha[static_cast<std::size_t>(py) * static_cast<std::size_t>(w) + static_cast<std::size_t>(px)];
    }
  };
  /// Summed alpha of every region over the disc's mask pixels; `samples` gets their count.
  std::vector<long> Sums(Vec2 point, long& samples) const;

  std::vector<Region> regions_;
  float maskScale_ = 1;
  int widthPx_ = 0, heightPx_ = 0;
};

}  // namespace vx
