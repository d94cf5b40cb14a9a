#include "platform/input/Raycaster.h"

#include "platform/core/GameObject.h"
#include "platform/ui/AlphaMask.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/ScrollRect.h"


namespace vx {
namespace {

struct Walk {
  Vec2 point;  // world point of the canvas being walked
  Canvas* canvas;
  std::vector<RaycastHit>* out;
  bool firstOnly;
};

// Returns true to stop (first hit found and only that was asked for).
bool Visit(Walk& w, GameObject* obj, const Affine2& parentM, const Rect& parentRect, bool blocks) {
  if (!obj->activeSelf()) return false;
  Rect lr;
  const Affine2 m = parentM * RectTransformUtility::PlaceInParent(obj, parentRect, lr);
  Graphic* graphics[8];
  int ng = 0;
  bool clip = false, paintMask = false, scrollView = false;
  for (const auto& up : obj->components()) {
    Component* c = up.get();
    if (c->role() == Component::Role::Canvas) {
      if (c != w.canvas) {
        auto* cv = static_cast<Canvas*>(c);
        if (!cv->enabled() || cv->overrideSorting) return false;
      }
      continue;
    }
    if (!c->enabled()) continue;
    switch (c->role()) {
      case Component::Role::CanvasGroup: {
        auto* g = static_cast<CanvasGroup*>(c);
        blocks = g->ignoreParentGroups ? g->blocksRaycasts : (blocks && g->blocksRaycasts);
        break;
      }
      case Component::Role::Mask:
      case Component::Role::RectMask2D:
        clip = true;
        break;
      case Component::Role::AlphaMask:
        paintMask = true;
        break;
      case Component::Role::Other:
        // Found by type: the one kind of component besides graphics that catches presses.
        if (dynamic_cast<const ScrollRect*>(c)) scrollView = true;
        break;
      case Component::Role::Graphic:
      case Component::Role::Image:
        if (ng < 8) graphics[ng++] = static_cast<Graphic*>(c);
        break;
      default:
        break;
    }
  }
  const Vec2 local = m.Inverse().Apply(w.point);
  const bool inside = m.Determinant() != 0 && lr.Contains(local);
  if (clip && !inside) return false;
  if (!paintMask) {
    for (std::size_t i = obj->childCount(); i-- > 0;) {
      if (Visit(w, obj->child(i), m, lr, blocks)) return true;
    }
  }
  if (blocks && inside) {
    for (int i = ng; i-- > 0;) {
      Graphic* g = graphics[i];
      if (!g->raycastTarget || !g->HitTestLocal(local, lr)) continue;
      w.out->push_back({obj, g, w.canvas});
      return w.firstOnly;
    }
    // Behind all its own graphics, a scroll view takes what nothing in it took.
    if (scrollView) {
      w.out->push_back({obj, nullptr, w.canvas});
      return w.firstOnly;
    }
  }
  return false;
}

void Cast(Vec2 screen, std::vector<RaycastHit>& out, bool firstOnly) {
  auto canvases = Canvas::RootCanvasesInOrder();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* canvas = *it;
    GameObject* obj = canvas->gameObject();
    Walk w{RectTransformUtility::ScreenToWorld(screen, canvas->EffectiveCamera()), canvas, &out, firstOnly};
    Affine2 base;
    Rect parentRect{0, 0, 0, 0};
    bool blocks = true;
    if (GameObject* parent = obj->parent()) {
      base = RectTransformUtility::WorldMatrix(parent);
      parentRect = RectTransformUtility::LocalRect(parent);
      blocks = CanvasGroup::GroupsBlockRaycasts(parent);
    }
    if (Visit(w, obj, base, parentRect, blocks)) return;
  }
}

}  // namespace

std::vector<RaycastHit> Raycaster::RaycastAll(Vec2 screen) {
  std::vector<RaycastHit> out;
  Cast(screen, out, false);
  return out;
}

GameObject* Raycaster::RaycastTop(Vec2 screen) {
  std::vector<RaycastHit> out;
  Cast(screen, out, true);
  return out.empty() ? nullptr : out.front().object;
}

}  // namespace vx
