#pragma once
#include "platform/core/Component.h"

namespace vx {

class GameObject;

/// Fades and gates a whole subtree: alpha multiplies into every graphic below, interactable
/// gates every button/slider/input below, blocksRaycasts = false lets taps pass through.
class CanvasGroup : public Component {
 public:
  CanvasGroup() { SetRole(Role::CanvasGroup); }
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  /// Stops the walk up: groups above this one no longer apply.
  bool ignoreParentGroups = false;

  /// Combined alpha of the groups on `obj` and its ancestors.
  static float GroupAlpha(const GameObject* obj);
  /// False when a group on `obj` or above is not interactable.
  static bool GroupsAllowInteraction(const GameObject* obj);
  /// False when a group on `obj` or above does not block raycasts.
  static bool GroupsBlockRaycasts(const GameObject* obj);
};

}  // namespace vx
