#include "gameplay/BlankPattern.h"

#include "platform/storage/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace vx {

float BlankPattern::ShadeAt(Vec2 point, float pixel) {
  // Distance from the nearest line, measured across the lines (they run at 45 degrees).
  const float across = (point.x + point.y) * 0.70710678f;
  const float phase = across / Period - std::floor(across / Period);
  const float distance = std::abs(phase - 0.5f) * Period;
  const float edge = std::max(pixel, 0.01f);
  const float cover = std::clamp((LineWidth * 0.5f - distance) / edge + 0.5f, 0.0f, 1.0f);
  return 1 - cover * (1 - LineShade);
}

void BlankPattern::Apply(Bitmap& mask, Vec2 origin, float unitsPerPixel) {
  if (mask.width <= 0 || mask.height <= 0) return;
  // The lines run at 45 degrees: a pixel's shade depends on x + y alone.
  std::vector<std::uint8_t> shade(static_cast<std::size_t>(mask.width + mask.height - 1));
  for (std::size_t k = 0; k < shade.size(); ++k) {
    const float along = (static_cast<float>(k) + 1) * unitsPerPixel;  // both pixel centres
    const Vec2 point{origin.x + along, origin.y};
    shade[k] = static_cast<std::uint8_t>(std::lround(255 * ShadeAt(point, unitsPerPixel)));
  }
  for (int y = 0; y < mask.height; ++y) {
    std::uint8_t* px = &mask.pixels[static_cast<std::size_t>(y) * mask.width * 4];
    for (int x = 0; x < mask.width; ++x, px += 4) {
      if (px[3] == 0) continue;
      px[0] = px[1] = px[2] = shade[static_cast<std::size_t>(x + y)];
    }
  }
}

}  // namespace vx
