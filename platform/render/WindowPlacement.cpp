#include "platform/render/WindowPlacement.h"

#include <algorithm>
#include <cmath>

namespace vx {

WindowPlacement WindowPlacement::Fit(int width, int height, const ScreenRect& area) {
  WindowPlacement p;
  width = std::max(width, MinSide);
  height = std::max(height, MinSide);
  double scale = 1;
  if (area.width > 0 && area.height > 0) {
    const double room = std::max(area.height - FrameMargin, MinSide);
    scale = std::min({1.0, room / height, static_cast<double>(std::max(area.width, MinSide)) / width});
  }
  p.rect.width = std::max(MinSide, static_cast<int>(std::floor(width * scale)));
  p.rect.height = std::max(MinSide, static_cast<int>(std::floor(height * scale)));
  if (area.width > 0 && area.height > 0) {
    p.rect.x = area.x + (area.width - p.rect.width) / 2;
    p.rect.y = area.y + (area.height - p.rect.height) / 2;
    p.positioned = true;
  }
  return p;
}

WindowPlacement WindowPlacement::Restore(const WindowPlacement& remembered, int defaultWidth, int defaultHeight,
                                         const std::vector<ScreenRect>& areas) {
  const ScreenRect primary = areas.empty() ? ScreenRect{} : areas.front();
  WindowPlacement out = Fit(defaultWidth, defaultHeight, primary);
  const ScreenRect& r = remembered.rect;
  if (r.width >= MinSide && r.height >= MinSide) {
    if (remembered.positioned) {
      // Kept where it was when a screen still holds its whole inside; a screen unplugged or
      // made smaller since puts it back in the middle of the primary one.
      for (const auto& area : areas) {
        if (area.Contains(r)) {
          out.rect = r;
          out.positioned = true;
          out.fullScreen = remembered.fullScreen;
          return out;
        }
      }
    }
    out = Fit(r.width, r.height, primary);
  }
  out.fullScreen = remembered.fullScreen;
  return out;
}

}  // namespace vx
