#pragma once
// Fitting a panel into the screen's safe area (away from notches and rounded corners).
#include "platform/core/Math.h"

namespace vx {

struct RectTransform;

struct SafeAreaAnchors {
  Vec2 anchorMin;
  Vec2 anchorMax;
};

class SafeArea {
 public:
  /// Anchors that make a child with zero offsets cover `safe` inside a canvas of `canvasSize`;
  /// both in the same units, origin lower left. A degenerate canvas gives the full (0,0)-(1,1).
  static SafeAreaAnchors AnchorsFor(Rect safe, Vec2 canvasSize);
  /// Sets the anchors only; offsets stay as they are.
  static void Fit(RectTransform& rect, Rect safe, Vec2 canvasSize);
};

}  // namespace vx
