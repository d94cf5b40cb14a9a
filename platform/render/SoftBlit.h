#pragma once
// The software path's own pixel loops, for the pieces SDL's software renderer draws slowly:
// blended copies with a tint, translucent fills and rotated quads. Everything is ARGB8888 with
// straight alpha, blended as SDL blends (rgb = s*a + d*(1-a), alpha = a + d*(1-a)); callers clip.
#include "platform/render/DrawList.h"

#include <cstdint>

namespace vx {

/// A block of ARGB8888 pixels; `stride` counts pixels.
struct PixelRef {
  std::uint32_t* data = nullptr;
  int width = 0, height = 0, stride = 0;
  std::uint32_t* Row(int y) const { return data + static_cast<std::ptrdiff_t>(y) * stride; }
};

struct IRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
  IRect Intersect(const IRect& o) const;
};

class SoftBlit {
 public:
  /// `src` (w x h at sx, sy) onto `dst` at dx, dy, tinted by `tint` and blended. `opaque` says
  /// every source pixel has alpha 255: with a white opaque tint the rows are copied.
  static void Copy(const PixelRef& dst, int dx, int dy, const PixelRef& src, int sx, int sy, int w, int h,
                   Color8 tint, bool opaque);
  /// A rectangle of one colour, blended unless opaque.
  static void Fill(const PixelRef& dst, const IRect& r, Color8 color);
  /// A parallelogram (corners clockwise from top-left, the texture's corners at their uv) inside
  /// `clip`, sampled at the nearest texel, tinted and blended. False when the corners do not
  /// make one (the caller draws it another way).
  static bool Quad(const PixelRef& dst, const IRect& clip, const PixelRef& src, const Vertex corners[4]);
  /// One row: n pixels of `src` tinted and blended over `dst`.
  static void BlendRow(std::uint32_t* dst, const std::uint32_t* src, int n, Color8 tint);
};

}  // namespace vx
