#include "gameplay/FlagTapRule.h"

#include "levels/LevelData.h"
#include "platform/storage/Bitmap.h"

#include <cmath>

namespace vx {

FlagTapRule::FlagTapRule(const FlagTemplate& t, const std::vector<const Bitmap*>& masks)
    : maskScale_(t.maskScale > 0 ? t.maskScale : 1.0f),
      widthPx_(static_cast<int>(std::ceil(t.width * maskScale_))),
      heightPx_(static_cast<int>(std::ceil(t.height * maskScale_))) {
  regions_.resize(t.dyeAreas.size());
  for (std::size_t i = 0; i < t.dyeAreas.size(); ++i) {
    const DyeAreaData& d = t.dyeAreas[i];
    if (d.w <= 0 || d.h <= 0) continue;
    Region& r = regions_[i];
    r.x = d.x;
    r.y = d.y;
    r.w = d.w;
    r.h = d.h;
    const Bitmap* m = i < masks.size() ? masks[i] : nullptr;
    if (!m || m->width != d.w || m->height != d.h) {
      // A missing picture costs the picture, not the level: the region takes taps over its box.
      r.alpha.assign(static_cast<std::size_t>(d.w) * static_cast<std::size_t>(d.h), 255);
      continue;
    }
    r.alpha.resize(static_cast<std::size_t>(d.w) * static_cast<std::size_t>(d.h));
    for (int y = 0; y < d.h; ++y) {
      for (int x = 0; x < d.w; ++x) {
        r.alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(d.w) + static_cast<std::size_t>(x)] = m->AlphaAt(x, y);
      }
    }
  }
}

std::vector<long> FlagTapRule::Sums(Vec2 point, long& samples) const {
  std::vector<long> sums(regions_.size(), 0);
  samples = 0;
  const float cx = point.x * maskScale_, cy = point.y * maskScale_;
  const float r = FingerRadius * maskScale_;
  const int y0 = static_cast<int>(std::floor(cy - r)), y1 = static_cast<int>(std::ceil(cy + r));
  const int x0 = static_cast<int>(std::floor(cx - r)), x1 = static_cast<int>(std::ceil(cx + r));
  for (int py = y0; py <= y1; ++py) {
    const float dy = static_cast<float>(py) + 0.5f - cy;
    for (int px = x0; px <= x1; ++px) {
      const float dx = static_cast<float>(px) + 0.5f - cx;
      if (dx * dx + dy * dy > r * r) continue;
      ++samples;  // the disc's own size: off the flag counts as covered by nobody
      if (px < 0 || py < 0 || px >= widthPx_ || py >= heightPx_) continue;
      for (std::size_t k = 0; k < regions_.size(); ++k) sums[k] += regions_[k].Alpha(px, py);
    }
  }
  return sums;
}

int FlagTapRule::RegionAt(Vec2 point) const {
  const int px = static_cast<int>(std::floor(point.x * maskScale_));
  const int py = static_cast<int>(std::floor(point.y * maskScale_));
  if (px < 0 || py < 0 || px >= widthPx_ || py >= heightPx_) return -1;
  int under = -1, underAlpha = 0;
  for (std::size_t k = 0; k < regions_.size(); ++k) {
    const int a = regions_[k].Alpha(px, py);
    if (a > underAlpha) underAlpha = a, under = static_cast<int>(k);
  }
  if (underAlpha < ShapeAlpha) return -1;
  long samples = 0;
  const std::vector<long> sums = Sums(point, samples);
  // The region under the finger keeps a tie, so a tap on the line between two equal stripes
  // paints the one it is on.
  int best = under;
  for (std::size_t k = 0; k < sums.size(); ++k) {
    if (sums[k] > sums[static_cast<std::size_t>(best)]) best = static_cast<int>(k);
  }
  return best;
}

float FlagTapRule::Coverage(int region, Vec2 point) const {
  if (region < 0 || region >= RegionCount()) return 0;
  long samples = 0;
  const std::vector<long> sums = Sums(point, samples);
  return samples > 0 ? static_cast<float>(sums[static_cast<std::size_t>(region)]) / (255.0f * static_cast<float>(samples)) : 0.0f;
}

}  // namespace vx
