#pragma once
#include "platform/render/DrawList.h"
#include "platform/render/Letterbox.h"

namespace vx {

/// Turns the enabled canvases into a draw list, back to front: layouts first, then every
/// active graphic in canvas order, with canvas-group alpha, clipping masks and paint masks.
class CanvasDrawer {
 public:
  static void Build(DrawList& list, const Letterbox& box);
  /// Runs layout groups and fitters under every enabled canvas (Build does it first).
  static void RunLayouts();
};

}  // namespace vx
