#include "gameplay/AutoplayReach.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Raycaster.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransformUtility.h"
#include "ui/BasicModal.h"

namespace vx {

bool AutoplayReach::Pressable(GameObject* obj) {
  if (!obj || !obj->activeInHierarchy()) return false;
  const auto* button = obj->GetComponent<Button>();
  if (!button || !button->IsInteractable()) return false;
  for (const GameObject* o = obj; o; o = o->parent()) {
    if (o->transform().localScale.x < 0.95f) return false;
    // A dialog on its way out takes no more presses.
    if (const auto* modal = o->GetComponent<BasicModal>(); modal && modal->willDismiss()) return false;
  }
  const Vec2 centre = RectTransformUtility::WorldRect(obj).Center();
  for (GameObject* o = Raycaster::RaycastTop(centre); o; o = o->parent()) {
    if (o == obj) return true;
  }
  return false;
}

std::string AutoplayReach::SceneName() {
  Scene* s = Engine::Current().ActiveScene();
  return s ? s->name() : std::string("(none)");
}

}  // namespace vx
