#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Camera.h"
#include "platform/ui/UiTweens.h"

#include <algorithm>

namespace vx {
namespace {
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> all;
  return all;
}
std::uint64_t g_sequence = 0;

Canvas* CanvasOn(const GameObject* obj) {
  for (const auto& c : obj->components()) {
    if (c->role() == Component::Role::Canvas) return static_cast<Canvas*>(c.get());
  }
  return nullptr;
}
}  // namespace

bool Canvas::isRootCanvas() const {
  if (overrideSorting) return true;
  for (GameObject* p = gameObject()->parent(); p; p = p->parent()) {
    if (CanvasOn(p)) return false;
  }
  return true;
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  if (overrideSorting) return this;
  for (GameObject* p = gameObject()->parent(); p; p = p->parent()) {
    if (Canvas* c = CanvasOn(p)) {
      root = c;
      if (c->overrideSorting) break;
    }
  }
  return root;
}

Camera* Canvas::EffectiveCamera() const {
  const Canvas* top = this;
  for (GameObject* p = gameObject()->parent(); p; p = p->parent()) {
    if (Canvas* c = CanvasOn(p)) top = c;
  }
  if (top->renderMode != RenderMode::WorldSpace) return nullptr;
  return top->worldCamera ? top->worldCamera : Camera::main();
}

std::vector<Canvas*> Canvas::RootCanvasesInOrder() {
  std::vector<Canvas*> out;
  for (Canvas* c : Registry()) {
    if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
    // A canvas under a hidden canvas is hidden with it.
    bool hidden = false;
    for (GameObject* p = c->gameObject()->parent(); p && !hidden; p = p->parent()) {
      if (Canvas* pc = CanvasOn(p); pc && !pc->enabled()) hidden = true;
    }
    if (!hidden) out.push_back(c);
  }
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->sequence_ < b->sequence_;
  });
  return out;
}

void Canvas::OnEnable() {
  // Moves of canvas objects go by canvas world positions from the first canvas on.
  static const bool registered = (RegisterCanvasWorldPositions(), true);
  (void)registered;
  sequence_ = ++g_sequence;
  Registry().push_back(this);
}

void Canvas::OnDisable() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

}  // namespace vx
