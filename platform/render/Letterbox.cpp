#include "platform/render/Letterbox.h"

#include <algorithm>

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

}  // namespace vx
