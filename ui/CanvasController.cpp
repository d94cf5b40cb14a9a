#include "ui/CanvasController.h"

#include "platform/ui/Canvas.h"
#include "ui/UIManager.h"

namespace vx {

bool CanvasController::Enabled() const { return canvas && canvas->enabled(); }

void CanvasController::Show() {
  if (canvas) canvas->SetEnabled(true);
  if (OnToggle) OnToggle(false);
}

void CanvasController::Hide() {
  if (canvas) canvas->SetEnabled(false);
  if (OnToggle) OnToggle(true);
}

void CanvasController::Awake() {
  if (!canvas) canvas = GetComponent<Canvas>();
  UIManager::Instance()->RegisterCanvas(this);
}

void CanvasController::OnDestroy() {
  // While quitting the registry is left alone; otherwise this screen's scene is unloading.
  // A registry already gone (engine teardown) is not made again.
  if (isQuitting_ || !UIManager::HasInstance()) return;
  UIManager::Instance()->UnregisterCanvas(this);
}

}  // namespace vx
