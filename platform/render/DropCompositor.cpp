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
  const std::size_t stride = static_cast<std::size_t>(mw) * 4;

  // The mask column of every output column is the same on every row: work it out once.
  thread_local std::vector<int> colLeft, colRight;
  thread_local std::vector<float> colFrac;
  colLeft.resize(out.width);
  colRight.resize(out.width);
  colFrac.resize(out.width);
  for (int i = 0; i < out.width; ++i) {
    const float mx = (out.x + i + 0.5f - d.x) * sx - 0.5f;
    const int mxi = static_cast<int>(std::floor(mx));
    colFrac[i] = mx - mxi;
    colLeft[i] = std::clamp(mxi, 0, mw - 1) * 4 + 3;
    colRight[i] = std::clamp(mxi + 1, 0, mw - 1) * 4 + 3;
  }

  const float rOut2 = r2out * r2out;
  const float rIn2 = r2in * r2in;
  for (int j = 0; j < out.height; ++j) {
    const float py = out.y + j + 0.5f;
    const float dy = py - d.cy;
    const float spanSq = rOut2 - dy * dy;
    if (spanSq <= 0) continue;
    // Only the columns inside the disc on this row.
    const float half = std::sqrt(spanSq);
    const int iBegin = std::max(0, static_cast<int>(std::floor(d.cx - half - out.x - 0.5f)));
    const int iEnd = std::min(out.width, static_cast<int>(std::ceil(d.cx + half - out.x + 0.5f)));
    const float my = (py - d.y) * sy - 0.5f;
    const int myi = static_cast<int>(std::floor(my));
    const float fy = my - myi;
    const std::uint8_t* row0 = mp + static_cast<std::size_t>(std::clamp(myi, 0, mh - 1)) * stride;
    const std::uint8_t* row1 = mp + static_cast<std::size_t>(std::clamp(myi + 1, 0, mh - 1)) * stride;
    std::uint32_t* outRow = out.pixels.data() + static_cast<std::size_t>(j) * out.width;
    const float dy2 = dy * dy;
    for (int i = iBegin; i < iEnd; ++i) {
      const float dx = out.x + i + 0.5f - d.cx;
      const float dist2 = dx * dx + dy2;
      if (dist2 >= rOut2) continue;
      const int l = colLeft[i], r = colRight[i];
      const float a00 = row0[l], a10 = row0[r], a01 = row1[l], a11 = row1[r];
      if (a00 + a10 + a01 + a11 == 0) continue;  // outside the region: most of a drop's box
      float cover = 1;
      if (dist2 > rIn2) cover = std::clamp(d.radius + 0.5f - std::sqrt(dist2), 0.0f, 1.0f);
      const float fx = colFrac[i];
      const float m = (a00 + (a10 - a00) * fx) * (1 - fy) + (a01 + (a11 - a01) * fx) * fy;
      const float a = m * cover * alpha;
      if (a <= 0.5f) continue;
      outRow[i] = (static_cast<std::uint32_t>(a + 0.5f) << 24) | rgb;
    }
  }
  return true;
}

}  // namespace vx
