#include "platform/render/SoftBlit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vx {
namespace {

constexpr std::uint32_t kAlpha = 0xFF000000u;

inline std::uint32_t Div255(std::uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

bool IsWhite(Color8 c) { return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255; }

// One pixel, the reference the vector loop follows.
inline std::uint32_t BlendPixel(std::uint32_t d, std::uint32_t s, Color8 t) {
  const std::uint32_t sa = Div255((s >> 24) * t.a);
  if (sa == 0) return d;
  std::uint32_t sr = Div255(((s >> 16) & 255) * t.r);
  std::uint32_t sg = Div255(((s >> 8) & 255) * t.g);
  std::uint32_t sb = Div255((s & 255) * t.b);
  if (sa == 255) return kAlpha | (sr << 16) | (sg << 8) | sb;
  const std::uint32_t ia = 255 - sa;
  const std::uint32_t r = Div255(sr * sa + ((d >> 16) & 255) * ia);
  const std::uint32_t g = Div255(sg * sa + ((d >> 8) & 255) * ia);
  const std::uint32_t b = Div255(sb * sa + (d & 255) * ia);
  const std::uint32_t a = Div255(255 * sa + (d >> 24) * ia);
  return (a << 24) | (r << 16) | (g << 8) | b;
}

#if defined(__SSE2__)
inline __m128i Div255x8(__m128i x) {
  x = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Two pixels in 16-bit lanes (b, g, r, a each).
inline __m128i Blend2(__m128i s16, __m128i d16, __m128i tint16, bool tinted) {
  if (tinted) s16 = Div255x8(_mm_mullo_epi16(s16, tint16));
  __m128i a = _mm_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3));
  a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
  // The source's alpha lane blends as 255, so the result's alpha is a + d * (1 - a).
  const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  s16 = _mm_or_si128(_mm_andnot_si128(_mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0), s16), alphaLanes);
  const __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), a);
  return Div255x8(_mm_add_epi16(_mm_mullo_epi16(s16, a), _mm_mullo_epi16(d16, ia)));
}
#endif

thread_local std::vector<std::uint32_t> t_row;

}  // namespace

IRect IRect::Intersect(const IRect& o) const {
  const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  const int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void SoftBlit::BlendRow(std::uint32_t* dst, const std::uint32_t* src, int n, Color8 tint) {
  if (tint.a == 0) return;
  const bool tinted = !IsWhite(tint);
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(kAlpha));
  const __m128i tint16 = _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i sa = _mm_and_si128(s, alphaMask);
    // Whole groups of clear pixels leave the destination; opaque ones untinted replace it.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, zero)) == 0xFFFF) continue;
    if (!tinted && _mm_movemask_epi8(_mm_cmpeq_epi32(sa, alphaMask)) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
      continue;
    }
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    const __m128i lo = Blend2(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), tint16, tinted);
    const __m128i hi = Blend2(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), tint16, tinted);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i < n; ++i) dst[i] = BlendPixel(dst[i], src[i], tint);
}

void SoftBlit::Copy(const PixelRef& dst, int dx, int dy, const PixelRef& src, int sx, int sy, int w, int h,
                    Color8 tint, bool opaque) {
  if (w <= 0 || h <= 0 || tint.a == 0) return;
  const bool copyRows = opaque && IsWhite(tint);
  for (int y = 0; y < h; ++y) {
    std::uint32_t* d = dst.Row(dy + y) + dx;
    const std::uint32_t* s = src.Row(sy + y) + sx;
    if (copyRows) {
      std::memcpy(d, s, static_cast<std::size_t>(w) * 4);
    } else {
      BlendRow(d, s, w, tint);
    }
  }
}

void SoftBlit::Fill(const PixelRef& dst, const IRect& r, Color8 c) {
  if (r.Empty() || c.a == 0) return;
  const std::uint32_t px = (static_cast<std::uint32_t>(c.a) << 24) | (c.r << 16) | (c.g << 8) | c.b;
  if (c.a == 255) {
    for (int y = 0; y < r.h; ++y) std::fill_n(dst.Row(r.y + y) + r.x, r.w, px);
    return;
  }
  auto& row = t_row;
  row.assign(static_cast<std::size_t>(r.w), px);
  for (int y = 0; y < r.h; ++y) BlendRow(dst.Row(r.y + y) + r.x, row.data(), r.w, {255, 255, 255, 255});
}

bool SoftBlit::Quad(const PixelRef& dst, const IRect& clip, const PixelRef& src, const Vertex c[4]) {
  for (int i = 1; i < 4; ++i) {
    if (!(c[i].color == c[0].color)) return false;
  }
  // A parallelogram in both spaces: the two diagonals share their middle.
  auto near = [](float a, float b, float tol) { return std::fabs(a - b) <= tol; };
  if (!near(c[0].x + c[2].x, c[1].x + c[3].x, 0.75f) || !near(c[0].y + c[2].y, c[1].y + c[3].y, 0.75f) ||
      !near(c[0].u + c[2].u, c[1].u + c[3].u, 1e-4f) || !near(c[0].v + c[2].v, c[1].v + c[3].v, 1e-4f)) {
    return false;
  }
  if (src.width <= 0 || src.height <= 0) return false;
  const Color8 tint = c[0].color;
  if (tint.a == 0) return true;
  const float e1x = c[1].x - c[0].x, e1y = c[1].y - c[0].y;  // along s (top edge)
  const float e2x = c[3].x - c[0].x, e2y = c[3].y - c[0].y;  // along t (left edge)
  const float det = e1x * e2y - e1y * e2x;
  if (std::fabs(det) < 1e-6f) return true;
  // s and t of a point, and their steps along x.
  const float dsdx = e2y / det, dtdx = -e1y / det;
  const float tw = static_cast<float>(src.width), th = static_cast<float>(src.height);
  const float du_s = (c[1].u - c[0].u) * tw, du_t = (c[3].u - c[0].u) * tw;
  const float dv_s = (c[1].v - c[0].v) * th, dv_t = (c[3].v - c[0].v) * th;

  float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, c[i].x);
    maxX = std::max(maxX, c[i].x);
    minY = std::min(minY, c[i].y);
    maxY = std::max(maxY, c[i].y);
  }
  IRect box{static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)), 0, 0};
  box.w = static_cast<int>(std::ceil(maxX)) - box.x;
  box.h = static_cast<int>(std::ceil(maxY)) - box.y;
  box = box.Intersect(clip).Intersect({0, 0, dst.width, dst.height});
  if (box.Empty()) return true;

  auto& row = t_row;
  row.resize(static_cast<std::size_t>(box.w));
  for (int y = box.y; y < box.y + box.h; ++y) {
    const float py = y + 0.5f;
    const float px0 = box.x + 0.5f;
    const float dx = px0 - c[0].x, dy = py - c[0].y;
    const float s0 = (dx * e2y - dy * e2x) / det;
    const float t0 = (e1x * dy - e1y * dx) / det;
    // The columns where 0 <= s < 1 and 0 <= t < 1.
    float lo = 0, hi = static_cast<float>(box.w);
    auto limit = [&lo, &hi](float v0, float dv) {
      if (std::fabs(dv) < 1e-12f) {
        if (v0 < 0 || v0 >= 1) hi = lo - 1;
        return;
      }
      float a = (0 - v0) / dv, b = (1 - v0) / dv;
      if (a > b) std::swap(a, b);
      lo = std::max(lo, a);
      hi = std::min(hi, b);
    };
    limit(s0, dsdx);
    limit(t0, dtdx);
    const int x0 = std::max(0, static_cast<int>(std::ceil(lo)));
    const int x1 = std::min(box.w, static_cast<int>(std::ceil(hi)));
    if (x1 <= x0) continue;
    float s = s0 + dsdx * x0, t = t0 + dtdx * x0;
    float u = c[0].u * tw + du_s * s + du_t * t;
    float v = c[0].v * th + dv_s * s + dv_t * t;
    const float dudx = du_s * dsdx + du_t * dtdx, dvdx = dv_s * dsdx + dv_t * dtdx;
    for (int x = x0; x < x1; ++x) {
      const int iu = std::clamp(static_cast<int>(u), 0, src.width - 1);
      const int iv = std::clamp(static_cast<int>(v), 0, src.height - 1);
      row[x - x0] = src.Row(iv)[iu];
      u += dudx;
      v += dvdx;
    }
    BlendRow(dst.Row(y) + box.x + x0, row.data(), x1 - x0, tint);
  }
  return true;
}

}  // namespace vx
