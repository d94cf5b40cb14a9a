#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Affine2.h"

namespace vx {

/// Orthographic 2D camera. Its position is the object's world position (z from
/// localPosition.z); it shows 2 x orthographicSize world units vertically over the screen.
/// Screen space = canvas units of the reference canvas, origin lower left. The default
/// camera at (540, 960) with size 960 maps world = screen.
class Camera : public Component {
 public:
  float orthographicSize = 960;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  /// The main camera (the first enabled with isMain, else the first enabled camera).
  bool isMain = true;

  static Camera* main();

  Vec3 position() const;
  void SetPosition(Vec3 p);
  /// Screen width / height in screen units (the reference canvas).
  float pixelWidth() const;
  float pixelHeight() const;
  /// z of the result = camera z + screen.z (depth in front of the camera).
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  /// z of the result = world z - camera z.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  /// 0..1 across the screen.
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  Affine2 WorldToScreenMatrix() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace vx
