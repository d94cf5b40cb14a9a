#include "platform/device/SafeArea.h"

#include "platform/core/RectTransform.h"

namespace vx {

SafeAreaAnchors SafeArea::AnchorsFor(Rect safe, Vec2 canvasSize) {
  if (canvasSize.x <= 0 || canvasSize.y <= 0) return {{0, 0}, {1, 1}};
  return {{safe.x / canvasSize.x, safe.y / canvasSize.y},
          {(safe.x + safe.width) / canvasSize.x, (safe.y + safe.height) / canvasSize.y}};
}

void SafeArea::Fit(RectTransform& rect, Rect safe, Vec2 canvasSize) {
  const auto a = AnchorsFor(safe, canvasSize);
  rect.anchorMin = a.anchorMin;
  rect.anchorMax = a.anchorMax;
}

}  // namespace vx
