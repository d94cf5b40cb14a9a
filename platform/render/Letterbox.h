#pragma once
#include "platform/core/Math.h"
#include "platform/render/Affine2.h"

namespace vx {

/// Where the reference canvas (y up, units) lands in an output of pixels (y down): scaled
/// uniformly to fit and centred, with bars on the two remaining sides.
struct Letterbox {
  int outputWidth = 540;
  int outputHeight = 960;
  Vec2 reference{1080, 1920};
  float scale = 0.5f;  ///< pixels per canvas unit
  float offsetX = 0;   ///< left bar, pixels
  float offsetY = 0;   ///< top bar, pixels

  static Letterbox Fit(int outputWidth, int outputHeight, Vec2 reference);
  /// Canvas units to output pixels.
  Affine2 CanvasToPixels() const { return {scale, 0, 0, -scale, offsetX, offsetY + reference.y * scale}; }
  Vec2 PixelsToCanvas(Vec2 px) const {
    return {(px.x - offsetX) / scale, reference.y - (px.y - offsetY) / scale};
  }
};

}  // namespace vx
