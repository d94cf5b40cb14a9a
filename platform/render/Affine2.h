#pragma once
#include "platform/core/Math.h"

#include <cmath>

namespace vx {

/// 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static constexpr Affine2 Identity() { return {}; }
  static constexpr Affine2 Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static constexpr Affine2 Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  /// Counter-clockwise, in degrees (y up).
  static Affine2 Rotate(float degrees) {
    const float r = degrees * 3.14159265358979f / 180.0f;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }
  /// Translate(t) * Rotate(deg) * Scale(s), without the three products.
  static Affine2 TRS(Vec2 t, float degrees, float sx, float sy) {
    if (degrees == 0) return {sx, 0, 0, sy, t.x, t.y};
    const float r = degrees * 3.14159265358979f / 180.0f;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs * sx, sn * sx, -sn * sy, cs * sy, t.x, t.y};
  }

  constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  /// this * o: applies `o` first.
  constexpr Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b,         b * o.a + d * o.b,         a * o.c + c * o.d,
            b * o.c + d * o.d,         a * o.tx + c * o.ty + tx,  b * o.tx + d * o.ty + ty};
  }
  constexpr float Determinant() const { return a * d - b * c; }
  /// The inverse; a degenerate map (zero scale) inverts to the zero map.
  Affine2 Inverse() const {
    const float det = Determinant();
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    const float id = 1.0f / det;
    return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
  }
  /// True when the map keeps axis-aligned rectangles axis-aligned (no rotation or shear).
  constexpr bool AxisAligned() const { return b == 0 && c == 0; }
  /// Average length a unit vector gets, for choosing raster resolutions.
  float UniformScale() const { return std::sqrt(std::fabs(Determinant())); }
};

}  // namespace vx
