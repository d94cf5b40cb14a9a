#include "ui/SafeAreaController.h"

#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/device/SafeArea.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransformUtility.h"

namespace vx {

void SafeAreaController::Awake() {
  safeAreaTransform_ = &transform();
  Fit();
}

// Again before the first frame, for a layout that set `canvas` after adding the component; the
// fit depends only on the safe area and the parent, so doing it twice changes nothing else.
void SafeAreaController::Start() { Fit(); }

void SafeAreaController::Fit() {
  if (!canvas) {
    if (Canvas* parent = gameObject()->GetComponentInParent<Canvas>()) canvas = parent->rootCanvas();
  }
  GameObject* parent = gameObject()->parent();
  if (!parent) return;
  // The safe area (canvas units, where an overlay canvas's world is the screen) in the parent's
  // own rectangle; an unrotated, unscaled parent is what screens are made of.
  const Rect safe = Application::safeArea();
  const Rect box = RectTransformUtility::WorldRect(parent);
  SafeArea::Fit(*safeAreaTransform_, {safe.x - box.x, safe.y - box.y, safe.width, safe.height}, {box.width, box.height});
}

}  // namespace vx
