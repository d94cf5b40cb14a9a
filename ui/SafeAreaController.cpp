#include "ui/SafeAreaController.h"

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/device/SafeArea.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransformUtility.h"

namespace vx {

void SafeAreaController::Awake() {
  safeAreaTransform_ = &transform();
  Fit();
}

// Again before the first frame, for a layout that set `canvas` after adding the component; the
// fit depends only on the safe area and the canvas, so doing it twice changes nothing else.
void SafeAreaController::Start() { Fit(); }

void SafeAreaController::Fit() {
  if (!canvas) {
    if (Canvas* parent = gameObject()->GetComponentInParent<Canvas>()) canvas = parent->rootCanvas();
  }
  // A screen canvas covers the reference canvas; a nested one has its own rectangle.
  Vec2 size = Engine::Current().referenceSize();
  if (canvas && !canvas->isRootCanvas()) size = RectTransformUtility::Size(canvas->gameObject());
  SafeArea::Fit(*safeAreaTransform_, Application::safeArea(), size);
}

}  // namespace vx
