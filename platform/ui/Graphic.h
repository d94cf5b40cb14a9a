#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Affine2.h"

namespace vx {

class DrawList;

/// What a graphic needs to draw itself.
struct DrawContext {
  DrawList& list;
  Affine2 matrix;      ///< own space -> output pixels
  float alpha = 1;     ///< canvas-group alpha above it
  Rect rect;           ///< own rectangle in own space
  float pixelScale;    ///< output pixels per own unit
  float canvasScale;   ///< output pixels per canvas unit, without the objects' own scales
  std::uint64_t frame; ///< draw counter (caches)
};

/// Base of everything drawn on a canvas: a colour and whether it catches taps.
class Graphic : public Component {
 public:
  Graphic() { SetRole(Role::Graphic); }
  Color color = Color::White();
  /// When false taps pass through this graphic.
  bool raycastTarget = true;
  /// Multiplies `color` when drawn; owned by press transitions so they never fight colour
  /// tweens on `color`.
  Color transitionTint = Color::White();

  virtual void Populate(DrawContext& ctx) = 0;
  /// Hit test at a point of its own space already known to be inside its rectangle.
  virtual bool HitTestLocal(Vec2 /*local*/, const Rect& /*rect*/) const { return true; }
  /// Size it would like for layouts and fitters; negative components mean "no preference".
  virtual Vec2 PreferredSize() const { return {-1, -1}; }

  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
  /// Own rectangle (pivot at the origin).
  Rect rect() const;
  /// color x transitionTint, with `alpha` multiplied in.
  Color DrawColor(float alpha) const {
    return {color.r * transitionTint.r, color.g * transitionTint.g, color.b * transitionTint.b,
            color.a * transitionTint.a * alpha};
  }
};

}  // namespace vx
