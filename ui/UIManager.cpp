#include "ui/UIManager.h"

#include "ui/CanvasController.h"

#include <algorithm>

namespace vx {

void UIManager::RegisterCanvas(CanvasController* canvas) { canvases.push_back(canvas); }

void UIManager::UnregisterCanvas(CanvasController* canvas) {
  if (!canvas) {
    Log::Info("Is null, skipping");
    return;
  }
  auto it = std::find(canvases.begin(), canvases.end(), canvas);
  if (it == canvases.end()) {
    Log::Info("Does not include, skipping");
    return;
  }
  canvases.erase(it);
}

}  // namespace vx
