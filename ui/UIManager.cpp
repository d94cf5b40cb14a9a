#include "ui/UIManager.h"

#include "core/SceneMaster.h"
#include "platform/app/Application.h"
#include "platform/input/Input.h"
#include "ui/BackControl.h"
#include "ui/BasicModal.h"
#include "ui/CanvasController.h"

#include <algorithm>

namespace vx {

void UIManager::Awake() {
  Singleton::Awake();
  if (!IsRegisteredInstance()) return;
  backListener_ = Input::back().Add([this] { Back(); });
}

void UIManager::OnDestroy() {
  if (backListener_ != 0) Input::back().Remove(backListener_);
  backListener_ = 0;
  Singleton::OnDestroy();
}

void UIManager::AddBackControl(BackControl* control) {
  RemoveBackControl(control);
  backControls_.push_back(control);
}

void UIManager::RemoveBackControl(BackControl* control) { std::erase(backControls_, control); }

bool UIManager::Back() {
  const std::vector<BackControl*> showing = backControls_;
  for (auto it = showing.rbegin(); it != showing.rend(); ++it) {
    if (!(*it)->Reachable()) continue;
    Log::Info("[UIManager] back: {}", (*it)->gameObject()->name());
    return (*it)->TryPress();
  }
  // The home screen with nothing over it is the game's first screen: as on any phone app, back
  // leaves it for the background (the desktop maps that to nothing).
  if (!BasicModal::AnyShowing() && SceneMaster::CompareScene(GameScene::Home)) {
    Log::Info("[UIManager] back on the home screen: to the background");
    Application::MoveToBack();
    return true;
  }
  return false;
}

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
