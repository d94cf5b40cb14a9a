#include "platform/render/DropCompositor.h"

#include <algorithm>
#include <cmath>

namespace vx {

bool CompositeDrop(const DrawCommand& d, const Bitmap& mask, int outW, int outH, DropRaster& out) {
  if (mask.width <= 0 || mask.height <= 0) return false;
  const float x0 = std::max({d.x, d.cx - d.radius - 1, 0.0f});
  const float y0 = std::max({d.y, d.cy - d.radius - 1, 0.0f});
  const float x1 = std::min({d.x + d.w, d.cx + d.radius + 1, static_cast<float>(outW)});
  const float y1 = std::min({d.y + d.h, d.cy + d.radius + 1, static_cast<float>(outH)});
  if (x1 <= x0 || y1 <= y0) return false;
  out.x = static_cast<int>(std::floor(x0));
  out.y = static_cast<int>(std::floor(y0));
  out.width = static_cast<int>(std::ceil(x1)) - out.x;
  out.height = static_cast<int>(std::ceil(y1)) - out.y;
  out.pixels.assign(static_cast<std::size_t>(out.width) * out.height, 0);

  const float sx = mask.width / d.w;
  const float sy = mask.height / d.h;
  const std::uint32_t rgb = (std::uint32_t{d.color.r} << 16) | (std::uint32_t{d.color.g} << 8) |
                            std::uint32_t{d.color.b};
  const float alpha = d.color.a / 255.0f;
  const float r2in = std::max(0.0f, d.radius - 0.5f);
  const float r2out = d.radius + 0.5f;
  const std::uint8_t* mp = mask.pixels.data();
  const int mw = mask.width, mh = mask.height;
  auto maskAt = [&](int mx, int my) -> float {
    mx = std::clamp(mx, 0, mw - 1);
    my = std::clamp(my, 0, mh - 1);
    return mp[(static_cast<std::size_t>(my) * mw + mx) * 4 + 3];
  };
  for (int j = 0; j < out.height; ++j) {
    const float py = out.y + j + 0.5f;
    const float dy = py - d.cy;
    const float my = (py - d.y) * sy - 0.5f;
    const int myi = static_cast<int>(std::floor(my));
    const float fy = my - myi;
    std::uint32_t* row = out.pixels.data() + static_cast<std::size_t>(j) * out.width;
    for (int i = 0; i < out.width; ++i) {
      const float px = out.x + i + 0.5f;
      const float dx = px - d.cx;
      const float dist2 = dx * dx + dy * dy;
      if (dist2 >= r2out * r2out) continue;
      float cover = 1;
      if (dist2 > r2in * r2in) cover = std::clamp(d.radius + 0.5f - std::sqrt(dist2), 0.0f, 1.0f);
      const float mx = (px - d.x) * sx - 0.5f;
      const int mxi = static_cast<int>(std::floor(mx));
      const float fx = mx - mxi;
      const float a00 = maskAt(mxi, myi), a10 = maskAt(mxi + 1, myi);
      const float a01 = maskAt(mxi, myi + 1), a11 = maskAt(mxi + 1, myi + 1);
      const float m = (a00 * (1 - fx) + a10 * fx) * (1 - fy) + (a01 * (1 - fx) + a11 * fx) * fy;
      const float a = m * cover * alpha;
      if (a <= 0.5f) continue;
      row[i] = (static_cast<std::uint32_t>(a + 0.5f) << 24) | rgb;
    }
  }
  return true;
}

}  // namespace vx
