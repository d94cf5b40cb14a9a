#pragma once
// Layout maths of rectangle transforms. Canvas space: reference units (1080 x 1920 on a 9:16
// screen, longer on a longer one), origin at the lower left, y up. A root object with an
// overlay Canvas covers the reference canvas less the screen's safe insets, so everything
// anchored to its edges keeps clear of a notch and a gesture bar (a `bleed` rectangle reaches
// past them to the screen's edges); any other root is placed relative to a zero-size parent rectangle at the world origin
// (world objects: map, characters). Screen points are in the same units as overlay canvases.
#include "platform/core/Math.h"
#include "platform/render/Affine2.h"

#include <array>

namespace vx {

class GameObject;
class Camera;

class RectTransformUtility {
 public:
  /// The object's rectangle in its own space (the pivot at the origin).
  static Rect LocalRect(const GameObject* obj);
  /// Size of the rectangle (after anchors stretch it), before scale.
  static Vec2 Size(const GameObject* obj);
  /// Own space -> parent's own space, given the parent's own rectangle; `localRect` gets the
  /// object's own rectangle. The drawer walks the tree with this.
  static Affine2 PlaceInParent(const GameObject* obj, const Rect& parentRect, Rect& localRect);
  /// Own space -> parent's own space.
  static Affine2 LocalMatrix(const GameObject* obj);
  /// Own space -> world (canvas units for overlay canvases).
  static Affine2 WorldMatrix(const GameObject* obj);
  /// The pivot in world space ("the object's position").
  static Vec2 WorldPosition(const GameObject* obj);
  /// Moves the object (through its anchored position) so its pivot lands on `world`.
  static void SetWorldPosition(GameObject* obj, Vec2 world);
  /// Corners in world space: lower-left, upper-left, upper-right, lower-right.
  static std::array<Vec2, 4> WorldCorners(const GameObject* obj);
  /// Axis-aligned bounds of the world corners.
  static Rect WorldRect(const GameObject* obj);
  /// World point -> the object's own space.
  static Vec2 WorldToLocal(const GameObject* obj, Vec2 world);

  /// Screen point -> world through `camera` for objects under a world-space canvas, or
  /// unchanged for overlay canvases (camera null).
  static Vec2 ScreenToWorld(Vec2 screen, const Camera* camera);
  static Vec2 WorldToScreenPoint(const Camera* camera, Vec3 world);
  /// Screen point -> local point of `rect` (its own space). False when the map is degenerate.
  static bool ScreenPointToLocalPointInRectangle(const GameObject* rect, Vec2 screen,
                                                 const Camera* camera, Vec2& local);
  static bool RectangleContainsScreenPoint(const GameObject* rect, Vec2 screen,
                                           const Camera* camera = nullptr);
};

}  // namespace vx
