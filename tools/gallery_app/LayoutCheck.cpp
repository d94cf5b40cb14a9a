#include "tools/gallery_app/LayoutCheck.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Display.h"
#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasDrawer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "ui/BasicModal.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <tuple>

namespace vx {
namespace {

// What counts: a label or a face at least this opaque, a point covered by something at least
// this opaque, a share of a label's letters (or a button's face) hidden before it is a fault.
constexpr float kVisible = 0.3f;
constexpr float kOpaque = 0.5f;
constexpr float kCoveredShare = 0.12f;
// A panel that carries a title (a ribbon, a banner) shows any bite out of its outline.
constexpr float kPanelCoveredShare = 0.005f;
constexpr int kSamples = 28;  // per side of the sampled box
// Letters may reach past their box by this share of the font size (accents, overhangs).
constexpr float kInkSlack = 0.12f;

struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  bool Intersects(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool Contains(float x, float y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
  float Area() const { return Empty() ? 0 : (x1 - x0) * (y1 - y0); }
};

Box Bounds(const Affine2& m, const Rect& r) {
  const Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}), m.Apply({r.x, r.y + r.height}),
                     m.Apply({r.x + r.width, r.y + r.height})};
  Box b{c[0].x, c[0].y, c[0].x, c[0].y};
  for (const Vec2& p : c) {
    b.x0 = std::min(b.x0, p.x);
    b.x1 = std::max(b.x1, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

enum class Kind { Label, Face, Panel, Dim, Particle, Other };

struct Element {
  const Graphic* graphic = nullptr;
  GameObject* obj = nullptr;
  Kind kind = Kind::Other;
  std::uint32_t first = 0, end = 0;
  Affine2 matrix;
  Rect rect;
  float alpha = 1;
  Box box;   ///< own rectangle, pixels
  Box clip;  ///< clip in effect, pixels
  int order = 0;
  bool overlay = false;   ///< a device overlay (banner or full-screen advert), not a screen element
  bool pointer = false;   ///< a guide's pointing hand, meant to lie on what it points at
  GameObject* owner = nullptr;  ///< for a dark layer: the pop-up it belongs to
};

bool IsAncestor(const GameObject* a, const GameObject* b) {
  for (const GameObject* o = b; o; o = o->parent()) {
    if (o == a) return true;
  }
  return false;
}

bool Related(const GameObject* a, const GameObject* b) { return IsAncestor(a, b) || IsAncestor(b, a); }

const GameObject* Root(const GameObject* o) {
  while (o->parent()) o = o->parent();
  return o;
}

// Adverts and banners are drawn by the advertising layer over everything, as on a device.
bool IsDeviceOverlay(const GameObject* o) {
  const std::string& root = Root(o)->name();
  return root == "AdBanner" || root == "AdOverlay";
}

template <class T>
const GameObject* NearestWith(const GameObject* o) {
  for (const GameObject* p = o; p; p = p->parent()) {
    if (p->GetComponent<T>()) return p;
  }
  return nullptr;
}

class Frame {
 public:
  Frame(const DrawList& list, std::vector<DrawnGraphic> drawn, const Letterbox& box) : list_(list), letterbox_(box) {
    canvas_ = {box.offsetX, box.offsetY, box.offsetX + box.reference.x * box.scale,
               box.offsetY + box.reference.y * box.scale};
    // The safe area in pixels (y down), from the engine's in canvas units (y up).
    const Rect safe = Engine::Current().safeArea();
    safe_ = {box.offsetX + safe.x * box.scale, box.offsetY + (box.reference.y - safe.y - safe.height) * box.scale,
             box.offsetX + (safe.x + safe.width) * box.scale, box.offsetY + (box.reference.y - safe.y) * box.scale};
    ComputeClips();
    std::set<const Image*> backdrops;
    std::vector<std::pair<const Image*, GameObject*>> modalOf;
    for (Scene* s : AllScenes()) {
      for (std::size_t i = 0; i < s->rootCount(); ++i) {
        std::vector<BasicModal*> modals;
        s->root(i)->GetComponentsInChildren(modals);
        for (BasicModal* m : modals) {
          if (m->backdrop && m->IsActive()) modalOf.emplace_back(m->backdrop, m->gameObject());
        }
      }
    }
    for (const DrawnGraphic& d : drawn) {
      Element e;
      e.graphic = d.graphic;
      e.obj = d.graphic->gameObject();
      e.first = d.first;
      e.end = d.end;
      e.matrix = d.matrix;
      e.rect = d.rect;
      e.alpha = d.alpha * d.graphic->color.a;
      e.box = Bounds(d.matrix, d.rect);
      e.clip = clips_[d.first];
      e.order = static_cast<int>(elements_.size());
      e.overlay = IsDeviceOverlay(e.obj);
      e.pointer = e.obj->name() == "Hand";
      if (dynamic_cast<const ParticleSystem*>(d.graphic)) {
        e.kind = Kind::Particle;
      } else if (const auto* t = dynamic_cast<const Text*>(d.graphic)) {
        e.kind = t->text.empty() ? Kind::Other : Kind::Label;
      } else if (const auto* img = dynamic_cast<const Image*>(d.graphic)) {
        for (const auto& [backdrop, modal] : modalOf) {
          if (backdrop == img) {
            e.kind = Kind::Dim;
            e.owner = modal;
          }
        }
        if (e.kind != Kind::Dim && LooksLikeDim(*img, e)) {
          e.kind = Kind::Dim;
          e.owner = e.obj->parent() ? e.obj->parent() : e.obj;
        }
        if (e.kind == Kind::Other && e.obj->GetComponent<Button>()) e.kind = Kind::Face;
        if (e.kind == Kind::Other && img->sprite && HoldsTitle(e.obj)) e.kind = Kind::Panel;
      }
      elements_.push_back(e);
    }
  }

  std::vector<LayoutFinding> Check() {
    int topDim = -1;
    for (const Element& e : elements_) {
      if (e.kind == Kind::Dim && !e.overlay) {
        CheckDim(e);
        topDim = e.order;
      }
    }
    // A screen that opens over another with an opaque layer of its own hides it whole: only what
    // is drawn from that layer on is in view.
    for (const Element& e : elements_) {
      if (IsScreenFloor(e)) topDim = std::max(topDim, e.order);
    }
    for (const Element& e : elements_) {
      if (e.order < topDim || e.overlay || e.alpha < kVisible || !e.box.Intersects(canvas_)) continue;
      if (e.kind == Kind::Label) {
        CheckLabel(e);
        CheckCovered(e);
        CheckEdge(e);
      } else if (e.kind == Kind::Face || e.kind == Kind::Panel) {
        CheckCovered(e);
        if (e.kind == Kind::Face) CheckEdge(e);
      } else if (e.kind == Kind::Other && PartOfAControl(e)) {
        CheckEdge(e);  // a tab's highlight, a button's badge
      }
    }
    return std::move(findings_);
  }

 private:
  static std::vector<Scene*> AllScenes() {
    Engine& e = Engine::Current();
    std::vector<Scene*> scenes = e.LoadedScenes();
    if (e.KeepAliveScene()) scenes.push_back(e.KeepAliveScene());
    return scenes;
  }

  // A picture with a label of its own on it: a ribbon, a banner, a title plate.
  static bool HoldsTitle(const GameObject* o) {
    for (std::size_t i = 0; i < o->childCount(); ++i) {
      const GameObject* c = o->child(i);
      const auto* t = c->GetComponent<Text>();
      if (c->activeInHierarchy() && t && t->enabled() && !t->text.empty()) return true;
    }
    return false;
  }

  // A dark, half-see-through picture over most of the screen: a pop-up's backdrop.
  /// A solid, opaque picture over the whole canvas.
  bool IsScreenFloor(const Element& e) const {
    const auto* img = dynamic_cast<const Image*>(e.graphic);
    if (!img || img->sprite || e.overlay || e.alpha < kOpaque) return false;
    return e.box.x0 <= canvas_.x0 + 1 && e.box.y0 <= canvas_.y0 + 1 && e.box.x1 >= canvas_.x1 - 1 &&
           e.box.y1 >= canvas_.y1 - 1;
  }

  bool LooksLikeDim(const Image& img, const Element& e) const {
    const Color c = img.color;
    const float luminance = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    if (img.sprite || luminance > 0.25f || e.alpha < 0.25f || e.alpha > 0.97f) return false;
    Box in{std::max(e.box.x0, canvas_.x0), std::max(e.box.y0, canvas_.y0), std::min(e.box.x1, canvas_.x1),
           std::min(e.box.y1, canvas_.y1)};
    return in.Area() >= 0.5f * canvas_.Area();
  }

  /// The clip in effect at each command (after the pushes before it).
  void ComputeClips() {
    const auto& cmds = list_.commands();
    std::vector<Box> stack;
    std::vector<Box> at(cmds.size() + 1);
    const Box none{-1e9f, -1e9f, 1e9f, 1e9f};
    for (std::size_t i = 0; i < cmds.size(); ++i) {
      at[i] = stack.empty() ? none : stack.back();
      const DrawCommand& c = cmds[i];
      if (c.op == DrawOp::ClipPush) {
        Box b{c.x, c.y, c.x + c.w, c.y + c.h};
        if (!stack.empty()) {
          const Box& t = stack.back();
          b = {std::max(b.x0, t.x0), std::max(b.y0, t.y0), std::min(b.x1, t.x1), std::min(b.y1, t.y1)};
        }
        stack.push_back(b);
      } else if (c.op == DrawOp::ClipPop && !stack.empty()) {
        stack.pop_back();
      }
    }
    at[cmds.size()] = stack.empty() ? none : stack.back();
    clips_ = std::move(at);
  }

  /// How opaque `e` is at pixel (x, y): its commands' texels times their colour, within its clip.
  float AlphaAt(const Element& e, float x, float y) const {
    if (!e.clip.Contains(x, y) || !e.box.Intersects({x, y, x + 1, y + 1})) {
      // Text and drops may reach past the own rectangle; only they are looked at further.
      if (e.kind != Kind::Label || !e.clip.Contains(x, y)) return 0;
    }
    const auto& cmds = list_.commands();
    float best = 0;
    for (std::uint32_t i = e.first; i < e.end && i < cmds.size(); ++i) {
      best = std::max(best, CommandAlpha(cmds[i], x, y));
      if (best >= 1) break;
    }
    return best;
  }

  static float Texel(const Texture* t, float u, float v) {
    if (!t) return 1;
    const Bitmap& b = t->image();
    return b.AlphaAt(static_cast<int>(u * b.width), static_cast<int>(v * b.height)) / 255.0f;
  }

  float CommandAlpha(const DrawCommand& c, float x, float y) const {
    switch (c.op) {
      case DrawOp::Rect: {
        if (x < c.x || y < c.y || x >= c.x + c.w || y >= c.y + c.h || c.w <= 0 || c.h <= 0) return 0;
        float a = c.color.a / 255.0f;
        if (c.texture && c.texture->width() > 0 && c.texture->height() > 0) {
          const float u = (c.sx + (x - c.x) / c.w * c.sw) / c.texture->width();
          const float v = (c.sy + (y - c.y) / c.h * c.sh) / c.texture->height();
          a *= Texel(c.texture, u, v);
        }
        return a;
      }
      case DrawOp::Triangles: {
        const auto& vs = list_.vertices();
        const auto& is = list_.indices();
        float best = 0;
        for (std::uint32_t k = 0; k + 2 < c.indexCount; k += 3) {
          const Vertex& a = vs[c.firstVertex + is[c.firstIndex + k]];
          const Vertex& b = vs[c.firstVertex + is[c.firstIndex + k + 1]];
          const Vertex& d = vs[c.firstVertex + is[c.firstIndex + k + 2]];
          const float den = (b.y - d.y) * (a.x - d.x) + (d.x - b.x) * (a.y - d.y);
          if (std::fabs(den) < 1e-6f) continue;
          const float l1 = ((b.y - d.y) * (x - d.x) + (d.x - b.x) * (y - d.y)) / den;
          const float l2 = ((d.y - a.y) * (x - d.x) + (a.x - d.x) * (y - d.y)) / den;
          const float l3 = 1 - l1 - l2;
          if (l1 < 0 || l2 < 0 || l3 < 0) continue;
          const float alpha = (l1 * a.color.a + l2 * b.color.a + l3 * d.color.a) / 255.0f;
          const float u = l1 * a.u + l2 * b.u + l3 * d.u;
          const float v = l1 * a.v + l2 * b.v + l3 * d.v;
          best = std::max(best, alpha * Texel(c.texture, u, v));
        }
        return best;
      }
      case DrawOp::MaskedDrop: {
        const float dx = x - c.cx, dy = y - c.cy;
        if (dx * dx + dy * dy > c.radius * c.radius || c.w <= 0 || c.h <= 0) return 0;
        if (x < c.x || y < c.y || x >= c.x + c.w || y >= c.y + c.h) return 0;
        return c.color.a / 255.0f * Texel(c.texture, (x - c.x) / c.w, (y - c.y) / c.h);
      }
      default:
        return 0;
    }
  }

  /// The letters' own box in pixels: where the label's raster has ink.
  Box Ink(const Element& e) const {
    Box ink{1e9f, 1e9f, -1e9f, -1e9f};
    const auto& cmds = list_.commands();
    for (std::uint32_t i = e.first; i < e.end && i < cmds.size(); ++i) {
      const DrawCommand& c = cmds[i];
      if (c.op != DrawOp::Rect || !c.texture) continue;
      const Bitmap& b = c.texture->image();
      int bx0 = b.width, by0 = b.height, bx1 = -1, by1 = -1;
      for (int y = 0; y < b.height; ++y) {
        for (int x = 0; x < b.width; ++x) {
          if (b.AlphaAt(x, y) < 96) continue;
          bx0 = std::min(bx0, x);
          bx1 = std::max(bx1, x);
          by0 = std::min(by0, y);
          by1 = std::max(by1, y);
        }
      }
      if (bx1 < 0 || c.sw <= 0 || c.sh <= 0) continue;
      const float kx = c.w / c.sw, ky = c.h / c.sh;
      ink.x0 = std::min(ink.x0, c.x + (bx0 - c.sx) * kx);
      ink.x1 = std::max(ink.x1, c.x + (bx1 + 1 - c.sx) * kx);
      ink.y0 = std::min(ink.y0, c.y + (by0 - c.sy) * ky);
      ink.y1 = std::max(ink.y1, c.y + (by1 + 1 - c.sy) * ky);
    }
    return ink;
  }

  float Units(float px) const { return px / std::max(0.01f, letterbox_.scale); }

  void Add(std::string check, const GameObject* element, const GameObject* other, std::string detail) {
    LayoutFinding f{std::move(check), LayoutCheck::PathOf(element), other ? LayoutCheck::PathOf(other) : "",
                    std::move(detail)};
    if (!seen_.insert(f.check + "\t" + f.element + "\t" + f.other).second) return;
    findings_.push_back(std::move(f));
  }

  /// How far `inner` reaches out of `outer`, in pixels, and on which side.
  static std::pair<float, const char*> Outside(const Box& inner, const Box& outer) {
    std::pair<float, const char*> worst{0, ""};
    const std::pair<float, const char*> sides[] = {{outer.x0 - inner.x0, "left"},
                                                   {inner.x1 - outer.x1, "right"},
                                                   {outer.y0 - inner.y0, "top"},
                                                   {inner.y1 - outer.y1, "bottom"}};
    for (const auto& s : sides) {
      if (s.first > worst.first) worst = s;
    }
    return worst;
  }

  void CheckLabel(const Element& e) {
    const auto* text = static_cast<const Text*>(e.graphic);
    const Box ink = Ink(e);
    if (ink.Empty()) return;
    const float slack = std::max(2.0f, kInkSlack * text->usedFontSize() * e.matrix.UniformScale());
    if (const auto [by, side] = Outside(ink, e.box); by > slack) {
      Add("overflow", e.obj, nullptr, fmt::format("letters reach {:.0f} units past the {} of the label's box", Units(by), side));
    }
    // A button's name stays on the button.
    if (const GameObject* parent = e.obj->parent(); parent && parent->GetComponent<Button>()) {
      if (const auto* face = parent->GetComponent<Image>(); face && face->enabled()) {
        for (const Element& f : elements_) {
          if (f.graphic != face) continue;
          const Box faceBox = Bounds(f.matrix, face->DrawRect(f.rect));
          // A caption beside the button (its level under it) is no name on it.
          const float cx = (e.box.x0 + e.box.x1) / 2, cy = (e.box.y0 + e.box.y1) / 2;
          if (!faceBox.Contains(cx, cy)) continue;
          if (const auto [by, side] = Outside(ink, faceBox); by > slack) {
            Add("overflow", e.obj, parent, fmt::format("letters reach {:.0f} units past the {} of the button", Units(by), side));
          }
        }
      }
    }
    // Cut by a clipping box, unless it is a list that scrolls (items pass under its edge).
    if (!NearestWith<ScrollRect>(e.obj)) {
      if (const auto [by, side] = Outside(ink, e.clip); by > slack) {
        const GameObject* mask = NearestWith<Mask>(e.obj);
        if (!mask) mask = NearestWith<RectMask2D>(e.obj);
        Add("clipped", e.obj, mask, fmt::format("letters cut by {:.0f} units at the {}", Units(by), side));
      }
    }
    if (text->verticalOverflow == Text::VerticalOverflow::Truncate && !text->resizeTextForBestFit &&
        text->PreferredSize().y > e.rect.height + 1) {
      Add("clipped", e.obj, nullptr, fmt::format("lines dropped: the text needs {:.0f} units of height, its box has {:.0f}",
                                                 text->PreferredSize().y, e.rect.height));
    }
  }

  void CheckCovered(const Element& v) {
    Box area = v.kind == Kind::Label ? Ink(v) : Bounds(v.matrix, static_cast<const Image*>(v.graphic)->DrawRect(v.rect));
    area = {std::max(area.x0, canvas_.x0), std::max(area.y0, canvas_.y0), std::min(area.x1, canvas_.x1),
            std::min(area.y1, canvas_.y1)};
    if (area.Empty()) return;
    std::vector<const Element*> above;
    for (const Element& e : elements_) {
      if (e.order <= v.order || e.kind == Kind::Particle || e.kind == Kind::Dim || e.overlay || e.pointer) continue;
      if (e.alpha < kOpaque || !e.clip.Intersects(area) || Related(e.obj, v.obj)) continue;
      // A control pinned on a plate's corner (a close button) is placed there on purpose.
      if (v.kind == Kind::Panel && e.kind == Kind::Face) continue;
      if (!e.box.Intersects(area) && e.kind != Kind::Label) continue;
      above.push_back(&e);
    }
    if (above.empty()) return;
    const float sx = (area.x1 - area.x0) / kSamples, sy = (area.y1 - area.y0) / kSamples;
    int own = 0, covered = 0;
    std::vector<int> by(above.size(), 0);
    for (int j = 0; j < kSamples; ++j) {
      for (int i = 0; i < kSamples; ++i) {
        const float x = area.x0 + (i + 0.5f) * sx, y = area.y0 + (j + 0.5f) * sy;
        if (AlphaAt(v, x, y) < kOpaque) continue;
        ++own;
        bool hit = false;
        for (std::size_t k = 0; k < above.size(); ++k) {
          if (AlphaAt(*above[k], x, y) >= kOpaque) {
            ++by[k];
            hit = true;
          }
        }
        if (hit) ++covered;
      }
    }
    const float share = v.kind == Kind::Panel ? kPanelCoveredShare : kCoveredShare;
    if (own == 0 || covered < share * own) return;
    const std::size_t worst = std::max_element(by.begin(), by.end()) - by.begin();
    Add("covered", v.obj, above[worst]->obj,
        fmt::format("{:.0f} % of its {} hidden", 100.0f * covered / own,
                    v.kind == Kind::Label ? "letters" : (v.kind == Kind::Face ? "face" : "plate")));
  }

  /// A picture drawn as part of a button (its direct child): a highlight, an icon, a badge.
  static bool PartOfAControl(const Element& e) {
    const auto* img = dynamic_cast<const Image*>(e.graphic);
    const GameObject* parent = e.obj->parent();
    return img && img->sprite && parent && parent->GetComponent<Button>() && e.obj->name() != "Glow" &&
           e.obj->name() != "Fx";
  }

  /// What of a label's letters or a button's face shows (within its clip) stays in the safe
  /// area and off the advert banner.
  void CheckEdge(const Element& v) {
    Box area = v.kind == Kind::Label ? Ink(v) : Bounds(v.matrix, static_cast<const Image*>(v.graphic)->DrawRect(v.rect));
    area = {std::max(area.x0, v.clip.x0), std::max(area.y0, v.clip.y0), std::min(area.x1, v.clip.x1),
            std::min(area.y1, v.clip.y1)};
    if (area.Empty() || v.alpha < kVisible) return;
    const float slack = 2 * std::max(1.0f, letterbox_.scale);
    if (const auto [by, side] = Outside(area, safe_); by > slack) {
      Add("edge", v.obj, nullptr,
          fmt::format("reaches {:.0f} units past the {} of the safe area{}", Units(by), side,
                      Outside(area, canvas_).first > slack ? ", off the screen" : ""));
      return;
    }
    for (const Element& b : elements_) {
      if (!b.overlay || b.kind == Kind::Label || Root(b.obj)->name() != "AdBanner" || b.alpha < kOpaque) continue;
      const float under = std::min(area.y1, b.box.y1) - std::max(area.y0, b.box.y0);
      if (b.box.Intersects(area) && under > slack) {
        Add("edge", v.obj, b.obj, fmt::format("{:.0f} units of it under the advert banner", Units(under)));
        return;
      }
    }
  }

  bool AllDrawnAfter(const GameObject* o, int order) const {
    return std::none_of(elements_.begin(), elements_.end(),
                        [&](const Element& e) { return e.order <= order && IsAncestor(o, e.obj); });
  }

  void CheckDim(const Element& d) {
    const Box shown{std::max(d.box.x0, d.clip.x0), std::max(d.box.y0, d.clip.y0), std::min(d.box.x1, d.clip.x1),
                    std::min(d.box.y1, d.clip.y1)};
    if (const auto [by, side] = Outside(canvas_, shown); by > 1.5f) {
      Add("backdrop", d.obj, nullptr, fmt::format("the dark layer stops {:.0f} units short of the screen's {}", Units(by), side));
    }
    for (const Element& e : elements_) {
      if (e.order <= d.order || e.overlay || e.kind == Kind::Particle || e.alpha < kVisible) continue;
      if (IsAncestor(d.owner, e.obj) || !e.box.Intersects(canvas_)) continue;
      // Something of a later pop-up with a dark layer of its own is that layer's business.
      const bool later = std::any_of(elements_.begin(), elements_.end(), [&](const Element& o) {
        return o.kind == Kind::Dim && o.order > d.order && o.order <= e.order && IsAncestor(o.owner, e.obj);
      });
      if (later || e.kind == Kind::Dim) continue;
      // Named once for the largest part of the screen that is all over the layer.
      const GameObject* part = e.obj;
      while (part->parent() && !IsAncestor(part->parent(), d.owner) && AllDrawnAfter(part->parent(), d.order)) {
        part = part->parent();
      }
      Add("backdrop", part, d.owner, "drawn over the dark layer of a pop-up it does not belong to");
    }
  }

  const DrawList& list_;
  Letterbox letterbox_;
  Box canvas_;
  Box safe_;
  std::vector<Box> clips_;
  std::vector<Element> elements_;
  std::vector<LayoutFinding> findings_;
  std::set<std::string> seen_;
};

}  // namespace

std::string LayoutFinding::Line() const { return check + "\t" + element + "\t" + other + "\t" + detail; }

LayoutFinding LayoutFinding::Parse(const std::string& line) {
  LayoutFinding f;
  std::stringstream in(line);
  std::getline(in, f.check, '\t');
  std::getline(in, f.element, '\t');
  std::getline(in, f.other, '\t');
  std::getline(in, f.detail);
  return f;
}

std::string LayoutCheck::PathOf(const GameObject* obj) {
  std::string path;
  for (const GameObject* o = obj; o; o = o->parent()) path = o->name() + (path.empty() ? "" : "/" + path);
  return path;
}

std::vector<LayoutFinding> LayoutCheck::Run(const Letterbox& box) {
  DrawList list;
  std::vector<DrawnGraphic> drawn;
  CanvasDrawer::SetRecorder(&drawn);
  CanvasDrawer::Build(list, box);
  CanvasDrawer::SetRecorder(nullptr);
  return Frame(list, std::move(drawn), box).Check();
}

std::vector<LayoutFinding> LayoutCheck::Run() {
  const Vec2 reference = Engine::Current().referenceSize();
  if (Renderer* r = Display::renderer()) return Run(r->letterbox(reference));
  return Run(Letterbox::Fit(540, 960, reference));
}

}  // namespace vx
