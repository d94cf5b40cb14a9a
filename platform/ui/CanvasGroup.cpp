#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"

namespace vx {
namespace {
template <class F>
void ForEachGroup(const GameObject* obj, F&& f) {
  for (const GameObject* o = obj; o; o = o->parent()) {
    for (const auto& c : o->components()) {
      if (c->role() != Component::Role::CanvasGroup || !c->enabled()) continue;
      const auto* g = static_cast<const CanvasGroup*>(c.get());
      if (!f(*g) || g->ignoreParentGroups) return;
    }
  }
}
}  // namespace

float CanvasGroup::GroupAlpha(const GameObject* obj) {
  float a = 1;
  ForEachGroup(obj, [&](const CanvasGroup& g) {
    a *= g.alpha;
    return true;
  });
  return a;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject* obj) {
  bool ok = true;
  ForEachGroup(obj, [&](const CanvasGroup& g) {
    if (!g.interactable) ok = false;
    return ok;
  });
  return ok;
}

bool CanvasGroup::GroupsBlockRaycasts(const GameObject* obj) {
  bool ok = true;
  ForEachGroup(obj, [&](const CanvasGroup& g) {
    if (!g.blocksRaycasts) ok = false;
    return ok;
  });
  return ok;
}

}  // namespace vx
