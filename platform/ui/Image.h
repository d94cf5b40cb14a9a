#pragma once
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

#include <memory>

namespace vx {

/// A sprite (or a solid rectangle when there is none) tinted with its colour.
class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right,
  /// 2 top, 3 left.
  enum FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };

  std::shared_ptr<Sprite> sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;
  /// Sliced: draw the middle piece.
  bool fillCenter = true;
  /// Simple and filled: fit the sprite inside the rectangle keeping its proportions.
  bool preserveAspect = false;
  /// Taps hit only where the sprite's alpha is at least this (0 = the whole rectangle).
  float alphaHitTestMinimumThreshold = 0;

  Image() { SetRole(Role::Image); }
  explicit Image(std::shared_ptr<Sprite> s) : sprite(std::move(s)) { SetRole(Role::Image); }

  /// Loads `name` from the resource store; null sprite (solid) when missing.
  void SetSprite(std::string_view name);
  /// Sizes the rectangle to the sprite's pixels.
  void SetNativeSize();

  void Populate(DrawContext& ctx) override;
  bool HitTestLocal(Vec2 local, const Rect& rect) const override;
  Vec2 PreferredSize() const override;

  /// The rectangle the sprite covers inside `rect` (differs with preserveAspect).
  Rect DrawRect(const Rect& rect) const;
};

}  // namespace vx
