#include "platform/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace vx {

Letterbox Letterbox::Fit(int outputWidth, int outputHeight, Vec2 reference) {
  Letterbox b;
  b.outputWidth = std::max(1, outputWidth);
  b.outputHeight = std::max(1, outputHeight);
  b.reference = reference;
  const float sx = b.outputWidth / reference.x;
  const float sy = b.outputHeight / reference.y;
  b.scale = std::min(sx, sy);
  b.offsetX = (b.outputWidth - reference.x * b.scale) * 0.5f;
  b.offsetY = (b.outputHeight - reference.y * b.scale) * 0.5f;
  return b;
}

Vec2 Letterbox::CanvasFor(int outputWidth, int outputHeight) {
  if (outputWidth <= 0 || outputHeight <= 0) return Design;
  const float aspect = std::clamp(static_cast<float>(outputWidth) / static_cast<float>(outputHeight), TallestAspect,
                                  WidestAspect);
  // Whole units, so that a canvas read back from a size compares equal.
  if (aspect < Design.x / Design.y) return {Design.x, std::round(Design.x / aspect)};
  return {std::round(Design.y * aspect), Design.y};
}

Insets Letterbox::InsetsOnCanvas(const Insets& px) const {
  const float s = std::max(scale, 1e-6f);
  const float right = outputWidth - offsetX - reference.x * scale;
  const float bottom = outputHeight - offsetY - reference.y * scale;
  return {std::max(0.0f, px.top - offsetY) / s, std::max(0.0f, px.right - right) / s,
          std::max(0.0f, px.bottom - bottom) / s, std::max(0.0f, px.left - offsetX) / s};
}

}  // namespace vx
