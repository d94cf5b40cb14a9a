#include "platform/ui/CanvasDrawer.h"

#include "platform/core/GameObject.h"
#include "platform/ui/AlphaMask.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransformUtility.h"

#include <algorithm>
#include <cstdint>

namespace vx {
namespace {

std::uint64_t g_frame = 0;
std::vector<DrawnGraphic>* g_recorder = nullptr;

void Record(const Graphic* g, std::size_t first, const DrawList& list, const Affine2& m, const Rect& r,
            float alpha) {
  if (!g_recorder || list.commands().size() == first) return;
  g_recorder->push_back({g, static_cast<std::uint32_t>(first),
                         static_cast<std::uint32_t>(list.commands().size()), m, r, alpha});
}

struct Walk {
  DrawList& list;
  const Canvas* root;
  float canvasScale;
};

Rect PixelBounds(const Affine2& m, const Rect& r) {
  const Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}),
                     m.Apply({r.x, r.y + r.height}), m.Apply({r.x + r.width, r.y + r.height})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Children of a paint mask become drops clipped by the mask's sprite alpha.
void DrawDrops(Walk& w, GameObject* obj, const Affine2& m, const Rect& lr, const Image& mask,
               float alpha) {
  if (!mask.sprite) return;
  const Rect maskPx = PixelBounds(m, mask.DrawRect(lr));
  for (std::size_t i = 0; i < obj->childCount(); ++i) {
    GameObject* child = obj->child(i);
    if (!child->activeSelf()) continue;
    Image* drop = nullptr;
    float a = alpha;
    for (const auto& c : child->components()) {
      if (!c->enabled()) continue;
      if (c->role() == Component::Role::Image) {
        if (!drop) drop = static_cast<Image*>(c.get());
      } else if (c->role() == Component::Role::CanvasGroup) {
        const auto* g = static_cast<const CanvasGroup*>(c.get());
        a = g->ignoreParentGroups ? g->alpha : a * g->alpha;
      }
    }
    if (!drop) continue;
    Rect cr;
    const Affine2 cm = m * RectTransformUtility::PlaceInParent(child, lr, cr);
    const Vec2 centre = cm.Apply(cr.Center());
    const float radius = std::min(cr.width, cr.height) * 0.5f * cm.UniformScale();
    const Color8 col = Color8::From(drop->DrawColor(a));
    const std::size_t first = w.list.commands().size();
    w.list.AddMaskedDrop(&mask.sprite->texture(), maskPx.x, maskPx.y, maskPx.width, maskPx.height,
                         centre.x, centre.y, radius, col,
                         static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(drop)));
    Record(drop, first, w.list, cm, cr, a);
  }
}

void Visit(Walk& w, GameObject* obj, const Affine2& parentM, const Rect& parentRect, float alpha) {
  if (!obj->activeSelf()) return;
  Rect lr;
  const Affine2 m = parentM * RectTransformUtility::PlaceInParent(obj, parentRect, lr);
  Graphic* graphics[8];
  int ng = 0;
  bool clip = false, showGraphic = true, paintMask = false;
  Image* firstImage = nullptr;
  for (const auto& up : obj->components()) {
    Component* c = up.get();
    switch (c->role()) {
      case Component::Role::Canvas:
        if (c != w.root) {
          auto* cv = static_cast<Canvas*>(c);
          if (!cv->enabled() || cv->overrideSorting) return;
        }
        continue;
      case Component::Role::CanvasGroup:
        if (c->enabled()) {
          auto* g = static_cast<CanvasGroup*>(c);
          alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
        }
        break;
      case Component::Role::Mask:
        if (c->enabled()) {
          clip = true;
          showGraphic = static_cast<Mask*>(c)->showMaskGraphic;
        }
        break;
      case Component::Role::RectMask2D:
        clip = clip || c->enabled();
        break;
      case Component::Role::AlphaMask:
        paintMask = paintMask || c->enabled();
        break;
      case Component::Role::Image:
        if (c->enabled() && ng < 8) {
          if (!firstImage) firstImage = static_cast<Image*>(c);
          graphics[ng++] = static_cast<Graphic*>(c);
        }
        break;
      case Component::Role::Graphic:
        if (c->enabled() && ng < 8) graphics[ng++] = static_cast<Graphic*>(c);
        break;
      default:
        break;
    }
  }
  if (alpha <= 0) return;
  if (showGraphic && ng > 0) {
    DrawContext ctx{w.list, m, alpha, lr, m.UniformScale(), w.canvasScale, g_frame};
    for (int i = 0; i < ng; ++i) {
      const std::size_t first = w.list.commands().size();
      graphics[i]->Populate(ctx);
      Record(graphics[i], first, w.list, m, lr, alpha);
    }
  }
  if (paintMask) {
    if (firstImage) DrawDrops(w, obj, m, lr, *firstImage, alpha);
    return;
  }
  if (clip) {
    const Rect px = PixelBounds(m, lr);
    w.list.PushClip(px.x, px.y, px.width, px.height);
  }
  const std::size_t n = obj->childCount();
  for (std::size_t i = 0; i < n; ++i) Visit(w, obj->child(i), m, lr, alpha);
  if (clip) w.list.PopClip();
}

}  // namespace

void CanvasDrawer::RunLayouts() { LayoutRebuilder::RebuildAll(); }

void CanvasDrawer::SetRecorder(std::vector<DrawnGraphic>* out) { g_recorder = out; }

void CanvasDrawer::Build(DrawList& list, const Letterbox& box) {
  ++g_frame;
  list.Clear();
  RunLayouts();
  const Affine2 toPixels = box.CanvasToPixels();
  for (Canvas* canvas : Canvas::RootCanvasesInOrder()) {
    GameObject* obj = canvas->gameObject();
    Affine2 base = toPixels;
    float scale = box.scale;
    if (Camera* cam = canvas->EffectiveCamera()) {
      const Affine2 view = cam->WorldToScreenMatrix();
      base = base * view;
      scale *= view.UniformScale();
    }
    Rect parentRect{0, 0, 0, 0};
    float alpha = 1;
    if (GameObject* parent = obj->parent()) {
      base = base * RectTransformUtility::WorldMatrix(parent);
      parentRect = RectTransformUtility::LocalRect(parent);
      alpha = CanvasGroup::GroupAlpha(parent);
    }
    Walk w{list, canvas, scale};
    Visit(w, obj, base, parentRect, alpha);
  }
}

}  // namespace vx
