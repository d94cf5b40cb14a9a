#include "platform/ui/LayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransformUtility.h"

#include <algorithm>
#include <vector>

namespace vx {
namespace {

std::vector<Component*>& Registry() {
  static std::vector<Component*> all;
  return all;
}
void Unregister(Component* c) {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), c), r.end());
}

template <class T>
T* Enabled(const GameObject* obj) {
  for (const auto& c : obj->components()) {
    if (auto* t = dynamic_cast<T*>(c.get()); t && t->enabled()) return t;
  }
  return nullptr;
}

bool IgnoresLayout(const GameObject* obj) {
  const LayoutElement* le = Enabled<LayoutElement>(obj);
  return le && le->ignoreLayout;
}

template <class F>
void ForEachLayoutChild(const GameObject* obj, bool reverse, F&& f) {
  const std::size_t n = obj->childCount();
  for (std::size_t k = 0; k < n; ++k) {
    GameObject* c = obj->child(reverse ? n - 1 - k : k);
    if (!c->activeSelf() || IgnoresLayout(c)) continue;
    f(c);
  }
}

float Get(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }

int Depth(const GameObject* o) {
  int d = 0;
  for (; o->parent(); o = o->parent()) ++d;
  return d;
}

}  // namespace

LayoutSizes LayoutRebuilder::GetSizes(const GameObject* obj, int axis) {
  LayoutSizes s;
  if (auto* g = Enabled<HorizontalOrVerticalLayoutGroup>(obj)) {
    g->CalcAlongAxis(axis, s.min, s.preferred, s.flexible);
  } else if (auto* gr = Enabled<Graphic>(obj)) {
    const float p = Get(gr->PreferredSize(), axis);
    if (p >= 0) s.preferred = p;
  }
  if (auto* le = Enabled<LayoutElement>(obj)) {
    const float mn = axis == 0 ? le->minWidth : le->minHeight;
    const float pr = axis == 0 ? le->preferredWidth : le->preferredHeight;
    const float fl = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
    if (mn >= 0) s.min = mn;
    if (pr >= 0) s.preferred = pr;
    if (fl >= 0) s.flexible = fl;
  }
  s.preferred = std::max(s.min, s.preferred);
  return s;
}

namespace {
struct ChildSizes {
  float min, preferred, flexible;
};

ChildSizes ChildSizesOf(const GameObject* child, int axis, bool control, bool expand) {
  ChildSizes c{};
  if (!control) {
    c.min = Get(child->transform().sizeDelta, axis);
    c.preferred = c.min;
    c.flexible = 0;
  } else {
    const LayoutSizes s = LayoutRebuilder::GetSizes(child, axis);
    c = {s.min, s.preferred, s.flexible};
  }
  if (expand) c.flexible = std::max(c.flexible, 1.0f);
  return c;
}

// Places a child with its top-left corner `pos` units from the parent's top-left corner.
void SetChildAlongAxis(GameObject* child, int axis, float pos, float size, bool setSize) {
  auto& t = child->transform();
  t.anchorMin = {axis == 0 ? 0.0f : t.anchorMin.x, axis == 1 ? 1.0f : t.anchorMin.y};
  t.anchorMax = {axis == 0 ? 0.0f : t.anchorMax.x, axis == 1 ? 1.0f : t.anchorMax.y};
  if (setSize) (axis == 0 ? t.sizeDelta.x : t.sizeDelta.y) = size;
  const float s = axis == 0 ? t.sizeDelta.x : t.sizeDelta.y;
  if (axis == 0) {
    t.anchoredPosition.x = pos + s * t.pivot.x * t.localScale.x;
  } else {
    t.anchoredPosition.y = -pos - s * (1 - t.pivot.y) * t.localScale.y;
  }
}
}  // namespace

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, float& min, float& preferred,
                                                    float& flexible) const {
  const float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  const bool along = axis == (vertical_ ? 1 : 0);
  float tMin = pad, tPref = pad, tFlex = 0;
  int n = 0;
  ForEachLayoutChild(gameObject(), false, [&](GameObject* c) {
    const ChildSizes s = ChildSizesOf(c, axis, control, expand);
    if (along) {
      tMin += s.min + spacing;
      tPref += s.preferred + spacing;
      tFlex += s.flexible;
    } else {
      tMin = std::max(s.min + pad, tMin);
      tPref = std::max(s.preferred + pad, tPref);
      tFlex = std::max(s.flexible, tFlex);
    }
    ++n;
  });
  if (along && n > 0) {
    tMin -= spacing;
    tPref -= spacing;
  }
  min = tMin;
  preferred = std::max(tMin, tPref);
  flexible = tFlex;
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
  const Rect r = RectTransformUtility::LocalRect(gameObject());
  for (int axis = 0; axis < 2; ++axis) {
    const float size = axis == 0 ? r.width : r.height;
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float padStart = axis == 0 ? padding.left : padding.top;
    const float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    const float alignment = axis == 0 ? AnchorX(childAlignment) : 1 - AnchorY(childAlignment);
    const bool along = axis == (vertical_ ? 1 : 0);
    auto startOffset = [&](float required) { return padStart + (size - (required + pad)) * alignment; };
    if (along) {
      float tMin, tPref, tFlex;
      CalcAlongAxis(axis, tMin, tPref, tFlex);
      float pos = padStart;
      float itemFlex = 0;
      const float surplus = size - tPref;
      if (surplus > 0) {
        if (tFlex == 0) pos = startOffset(tPref - pad);
        else itemFlex = surplus / tFlex;
      }
      float minMaxLerp = 0;
      if (tMin != tPref) minMaxLerp = Clamp01((size - tMin) / (tPref - tMin));
      ForEachLayoutChild(gameObject(), reverseArrangement, [&](GameObject* c) {
        const ChildSizes s = ChildSizesOf(c, axis, control, expand);
        const float childSize = Lerp(s.min, s.preferred, minMaxLerp) + s.flexible * itemFlex;
        if (control) {
          SetChildAlongAxis(c, axis, pos, childSize, true);
        } else {
          const float own = Get(c->transform().sizeDelta, axis) * Get({c->transform().localScale.x, c->transform().localScale.y}, axis);
          SetChildAlongAxis(c, axis, pos + (childSize - own) * alignment, 0, false);
        }
        pos += childSize + spacing;
      });
    } else {
      const float inner = size - pad;
      ForEachLayoutChild(gameObject(), reverseArrangement, [&](GameObject* c) {
        const ChildSizes s = ChildSizesOf(c, axis, control, expand);
        const float required = std::clamp(inner, s.min, s.flexible > 0 ? std::max(s.min, size) : std::max(s.min, s.preferred));
        const float start = startOffset(required);
        if (control) {
          SetChildAlongAxis(c, axis, start, required, true);
        } else {
          const float own = Get(c->transform().sizeDelta, axis) * Get({c->transform().localScale.x, c->transform().localScale.y}, axis);
          SetChildAlongAxis(c, axis, start + (required - own) * alignment, 0, false);
        }
      });
    }
  }
}

void HorizontalOrVerticalLayoutGroup::OnEnable() { Registry().push_back(this); }
void HorizontalOrVerticalLayoutGroup::OnDisable() { Unregister(this); }

void ContentSizeFitter::SetLayout() {
  GameObject* obj = gameObject();
  auto& t = obj->transform();
  Vec2 parentSize{0, 0};
  if (obj->parent()) parentSize = RectTransformUtility::Size(obj->parent());
  for (int axis = 0; axis < 2; ++axis) {
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) continue;
    const LayoutSizes s = LayoutRebuilder::GetSizes(obj, axis);
    const float target = mode == FitMode::MinSize ? s.min : s.preferred;
    const float stretch = axis == 0 ? (t.anchorMax.x - t.anchorMin.x) * parentSize.x
                                    : (t.anchorMax.y - t.anchorMin.y) * parentSize.y;
    (axis == 0 ? t.sizeDelta.x : t.sizeDelta.y) = target - stretch;
  }
}

void ContentSizeFitter::OnEnable() { Registry().push_back(this); }
void ContentSizeFitter::OnDisable() { Unregister(this); }

namespace {
void RunOn(std::vector<Component*> items) {
  std::vector<std::pair<int, Component*>> fitters, groups;
  for (Component* c : items) {
    if (!c->isActiveAndEnabled()) continue;
    if (dynamic_cast<ContentSizeFitter*>(c)) fitters.emplace_back(Depth(c->gameObject()), c);
    else groups.emplace_back(Depth(c->gameObject()), c);
  }
  std::stable_sort(fitters.begin(), fitters.end(), [](auto& a, auto& b) { return a.first > b.first; });
  std::stable_sort(groups.begin(), groups.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [d, c] : fitters) static_cast<ContentSizeFitter*>(c)->SetLayout();
  for (auto& [d, c] : groups) static_cast<HorizontalOrVerticalLayoutGroup*>(c)->SetLayout();
}

void Collect(GameObject* obj, std::vector<Component*>& out) {
  if (!obj->activeSelf()) return;
  for (const auto& c : obj->components()) {
    if (dynamic_cast<ContentSizeFitter*>(c.get()) || dynamic_cast<HorizontalOrVerticalLayoutGroup*>(c.get())) {
      out.push_back(c.get());
    }
  }
  for (std::size_t i = 0; i < obj->childCount(); ++i) Collect(obj->child(i), out);
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(GameObject* root) {
  if (!root) return;
  std::vector<Component*> items;
  Collect(root, items);
  RunOn(std::move(items));
}

void LayoutRebuilder::RebuildAll() {
  if (Registry().empty()) return;
  RunOn(Registry());
}

}  // namespace vx
