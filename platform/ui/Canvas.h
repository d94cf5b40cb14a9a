#pragma once
#include "platform/core/Component.h"

#include <vector>

namespace vx {

class Camera;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

/// A drawing surface: its object and children are drawn, in child order, when the canvas is
/// enabled. Canvases draw in ascending sort order (equal orders in the order they were
/// enabled); taps go to the highest first. A canvas below another canvas joins its parent's
/// drawing unless it overrides sorting. Showing or hiding a screen = enabling its canvas.
class Canvas : public Component {
 public:
  Canvas() { SetRole(Role::Canvas); }
  int sortingOrder = 0;
  /// For nested canvases: draw as a canvas of its own with `sortingOrder`.
  bool overrideSorting = false;
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  /// World-space canvases are seen through this camera (Camera::main() when null).
  Camera* worldCamera = nullptr;

  /// True when drawn on its own: a root canvas or one that overrides sorting.
  bool isRootCanvas() const;
  /// The canvas this one draws with (itself when it is a root canvas).
  Canvas* rootCanvas();
  /// The camera for this canvas's space: null for overlay canvases.
  Camera* EffectiveCamera() const;

  /// Enabled canvases drawn on their own, in drawing order (back to front).
  static std::vector<Canvas*> RootCanvasesInOrder();

  void OnEnable() override;
  void OnDisable() override;

  std::uint64_t enableSequence() const { return sequence_; }

 private:
  std::uint64_t sequence_ = 0;
};

}  // namespace vx
