#pragma once
#include "platform/render/DrawList.h"
#include "platform/render/Letterbox.h"

#include <cstdint>
#include <vector>

namespace vx {

/// Turns the enabled canvases into a draw list, back to front: layouts first, then every
/// active graphic in canvas order, with canvas-group alpha, clipping masks and paint masks.
class Graphic;

/// One graphic's part of a built list: its commands [first, end), its matrix (own space to
/// output pixels), its own rectangle and the canvas-group alpha above it.
struct DrawnGraphic {
  const Graphic* graphic = nullptr;
  std::uint32_t first = 0, end = 0;
  Affine2 matrix;
  Rect rect;
  float alpha = 1;
};

class CanvasDrawer {
 public:
  static void Build(DrawList& list, const Letterbox& box);
  /// Runs layout groups and fitters under every enabled canvas (Build does it first).
  static void RunLayouts();
  /// While set, Build appends which graphic drew which commands (layout checks read it).
  static void SetRecorder(std::vector<DrawnGraphic>* out);
};

}  // namespace vx
