#pragma once
#include "platform/core/Math.h"

namespace vx {

/// Placement of an object relative to its parent: canvas anchors and pivot for UI, plus a
/// plain local position/scale/rotation used by world objects (map, characters, particles).
struct RectTransform {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};
  Vec3 localPosition{0, 0, 0};  ///< offset added to the anchored placement (world objects)
  Vec3 localScale{1, 1, 1};
  float rotation = 0;  ///< degrees around z, counter-clockwise
  /// Reaches past the parent's edges by the screen's safe insets: a background or a pop-up's
  /// dark layer that covers the whole screen, notch and gesture bar included, from inside an
  /// overlay canvas that keeps its controls to the safe area.
  bool bleed = false;

  /// Stretches to fill the parent rectangle.
  void StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
  }
};

}  // namespace vx
