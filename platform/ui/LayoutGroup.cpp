#include "platform/ui/LayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransformUtility.h"

#include <algorithm>
#include <cstring>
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
T* Enabled(const GameObject* obj, Component::Role role) {
  for (const auto& c : obj->components()) {
    if (c->role() == role && c->enabled()) return static_cast<T*>(c.get());
  }
  return nullptr;
}

const Graphic* EnabledGraphic(const GameObject* obj) {
  for (const auto& c : obj->components()) {
    if (c->isGraphic() && c->enabled()) return static_cast<const Graphic*>(c.get());
  }
  return nullptr;
}

bool IgnoresLayout(const GameObject* obj) {
  const LayoutElement* le = Enabled<LayoutElement>(obj, Component::Role::LayoutElement);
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
  if (auto* g = Enabled<HorizontalOrVerticalLayoutGroup>(obj, Component::Role::LayoutGroup)) {
    g->CalcAlongAxis(axis, s.min, s.preferred, s.flexible);
  } else if (auto* gr = EnabledGraphic(obj)) {
    const float p = Get(gr->PreferredSize(), axis);
    if (p >= 0) s.preferred = p;
  }
  if (auto* le = Enabled<LayoutElement>(obj, Component::Role::LayoutElement)) {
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

namespace {
struct Hasher {
  std::uint64_t h = 1469598103934665603ull;
  void Add(std::uint64_t v) {
    h ^= v;
    h *= 1099511628211ull;
  }
  void Add(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, 4);
    Add(static_cast<std::uint64_t>(bits));
  }
  void Add(Vec2 v) {
    Add(v.x);
    Add(v.y);
  }
};
}  // namespace

std::uint64_t HorizontalOrVerticalLayoutGroup::InputsSignature() const {
  Hasher h;
  h.Add(padding.left);
  h.Add(padding.right);
  h.Add(padding.top);
  h.Add(padding.bottom);
  h.Add(spacing);
  h.Add(static_cast<std::uint64_t>(childAlignment) << 8 | childControlWidth << 4 | childControlHeight << 3 |
        childForceExpandWidth << 2 | childForceExpandHeight << 1 | reverseArrangement);
  const Rect r = RectTransformUtility::LocalRect(gameObject());
  h.Add(r.width);
  h.Add(r.height);
  const GameObject* obj = gameObject();
  for (std::size_t i = 0; i < obj->childCount(); ++i) {
    const GameObject* c = obj->child(i);
    h.Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(c)));
    const bool counts = c->activeSelf() && !IgnoresLayout(c);
    h.Add(static_cast<std::uint64_t>(counts));
    if (!counts) continue;
    const RectTransform& t = c->transform();
    h.Add(t.anchorMin);
    h.Add(t.anchorMax);
    h.Add(t.pivot);
    h.Add(t.anchoredPosition);
    h.Add(t.sizeDelta);
    h.Add(t.localScale.x);
    h.Add(t.localScale.y);
    for (int axis = 0; axis < 2; ++axis) {
      const LayoutSizes s = LayoutRebuilder::GetSizes(c, axis);
      h.Add(s.min);
      h.Add(s.preferred);
      h.Add(s.flexible);
    }
  }
  return h.h | 1;  // never 0, the mark of a layout not made yet
}

bool HorizontalOrVerticalLayoutGroup::LayoutIfDirty() {
  if (laidOut_ != 0 && InputsSignature() == laidOut_) return false;
  SetLayout();
  laidOut_ = InputsSignature();
  return true;
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
  ++layoutCount_;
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

void HorizontalOrVerticalLayoutGroup::OnEnable() {
  laidOut_ = 0;
  Registry().push_back(this);
}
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
void RunOn(const std::vector<Component*>& items, bool dirtyOnly) {
  // Reused between frames: the rebuild before every draw allocates nothing.
  static std::vector<std::pair<int, Component*>> fitters, groups;
  fitters.clear();
  groups.clear();
  for (Component* c : items) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->role() == Component::Role::SizeFitter) fitters.emplace_back(Depth(c->gameObject()), c);
    else groups.emplace_back(Depth(c->gameObject()), c);
  }
  std::stable_sort(fitters.begin(), fitters.end(), [](auto& a, auto& b) { return a.first > b.first; });
  std::stable_sort(groups.begin(), groups.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [d, c] : fitters) static_cast<ContentSizeFitter*>(c)->SetLayout();
  for (auto& [d, c] : groups) {
    auto* g = static_cast<HorizontalOrVerticalLayoutGroup*>(c);
    if (dirtyOnly) {
      g->LayoutIfDirty();
    } else {
      g->SetLayout();
    }
  }
}

void Collect(GameObject* obj, std::vector<Component*>& out) {
  if (!obj->activeSelf()) return;
  for (const auto& c : obj->components()) {
    if (c->role() == Component::Role::SizeFitter || c->role() == Component::Role::LayoutGroup) {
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
  RunOn(items, false);
}

void LayoutRebuilder::RebuildAll() {
  if (Registry().empty()) return;
  RunOn(Registry(), true);
}

}  // namespace vx
