#pragma once
#include "platform/core/Math.h"
#include "platform/render/Affine2.h"

namespace vx {

/// Where the reference canvas (y up, units) lands in an output of pixels (y down): scaled
/// uniformly to fit and centred, with bars on the two remaining sides when their shapes differ.
struct Letterbox {
  /// The canvas the layouts are drawn for: a 9:16 portrait screen.
  static constexpr Vec2 Design{1080, 1920};
  /// The shapes the canvas follows, as width over height: from 22:9 portrait (tall phones) to
  /// 4:3 portrait (tablets, unfolded foldables). On a screen outside them the display lays the
  /// screens out in a column of the nearest shape and lets their backgrounds fill the rest.
  static constexpr float TallestAspect = 9.0f / 22.0f;
  static constexpr float WidestAspect = 3.0f / 4.0f;

  int outputWidth = 540;
  int outputHeight = 960;
  Vec2 reference{1080, 1920};
  float scale = 0.5f;  ///< pixels per canvas unit
  float offsetX = 0;   ///< left bar, pixels
  float offsetY = 0;   ///< top bar, pixels

  static Letterbox Fit(int outputWidth, int outputHeight, Vec2 reference);
  /// The reference canvas for an output of this shape: the design canvas, kept whole and grown
  /// along one side until it has the output's shape (taller for a phone longer than 9:16, wider
  /// for a squarer one), as far as the shapes above go. Nothing is stretched: the scale stays
  /// uniform, and a screen inside the shapes gets no bars at all.
  static Vec2 CanvasFor(int outputWidth, int outputHeight);
  /// Fit into the canvas CanvasFor gives.
  static Letterbox Adapt(int outputWidth, int outputHeight) {
    return Fit(outputWidth, outputHeight, CanvasFor(outputWidth, outputHeight));
  }
  /// Canvas units to output pixels.
  Affine2 CanvasToPixels() const { return {scale, 0, 0, -scale, offsetX, offsetY + reference.y * scale}; }
  Vec2 PixelsToCanvas(Vec2 px) const {
    return {(px.x - offsetX) / scale, reference.y - (px.y - offsetY) / scale};
  }
  /// Insets given in output pixels from the output's edges, in canvas units from the canvas's
  /// edges; the part of an inset that lies in a bar takes nothing off the canvas.
  Insets InsetsOnCanvas(const Insets& pixels) const;
};

}  // namespace vx
