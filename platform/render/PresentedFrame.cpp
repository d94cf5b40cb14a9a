#include "platform/render/PresentedFrame.h"

#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace vx {

void PresentedFrame::TexturesOf(const DrawList& list, std::vector<std::pair<std::uint64_t, std::uint32_t>>& out) {
  out.clear();
  for (const DrawCommand& c : list.commands()) {
    if (c.texture) out.emplace_back(c.texture->id(), c.texture->version());
  }
}

void PresentedFrame::Keep(const DrawList& list) {
  list_ = list;
  TexturesOf(list, textures_);
  valid_ = true;
}

bool PresentedFrame::Matches(const DrawList& list) const {
  if (!valid_ || !list.SameCommandsAs(list_)) return false;
  // Same pointers may be new textures at an old address, or old ones drawn anew: ids and
  // versions tell.
  std::size_t i = 0;
  for (const DrawCommand& c : list.commands()) {
    if (!c.texture) continue;
    if (i >= textures_.size() || textures_[i].first != c.texture->id() || textures_[i].second != c.texture->version()) {
      return false;
    }
    ++i;
  }
  return i == textures_.size();
}

namespace {

struct Bounds {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  void Add(float x, float y) {
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  }
  void Add(const Bounds& b) {
    Add(b.x0, b.y0);
    Add(b.x1, b.y1);
  }
  bool Empty() const { return x1 < x0; }
};

Bounds Of(const DrawCommand& c, const DrawList& list) {
  Bounds b;
  if (c.op == DrawOp::Triangles) {
    for (std::uint32_t i = 0; i < c.vertexCount; ++i) {
      const Vertex& v = list.vertices()[c.firstVertex + i];
      b.Add(v.x, v.y);
    }
  } else {
    b.Add(c.x, c.y);
    b.Add(c.x + c.w, c.y + c.h);
  }
  return b;
}

bool SameVertices(const DrawCommand& a, const DrawList& la, const DrawCommand& b, const DrawList& lb) {
  if (a.vertexCount != b.vertexCount || a.indexCount != b.indexCount) return false;
  for (std::uint32_t i = 0; i < a.vertexCount; ++i) {
    if (!(la.vertices()[a.firstVertex + i] == lb.vertices()[b.firstVertex + i])) return false;
  }
  for (std::uint32_t i = 0; i < a.indexCount; ++i) {
    if (la.indices()[a.firstIndex + i] != lb.indices()[b.firstIndex + i]) return false;
  }
  return true;
}

}  // namespace

bool PresentedFrame::ChangedArea(const DrawList& list, int out[4]) const {
  const auto& now = list.commands();
  const auto& then = list_.commands();
  if (!valid_ || now.size() != then.size()) return false;
  Bounds changed;
  std::size_t t = 0;  // the next of the old commands' textures
  for (std::size_t i = 0; i < now.size(); ++i) {
    const DrawCommand& a = now[i];
    const DrawCommand& b = then[i];
    if (a.op != b.op) return false;
    bool same = true;
    if (a.op == DrawOp::ClipPush || a.op == DrawOp::ClipPop) {
      if (a.x != b.x || a.y != b.y || a.w != b.w || a.h != b.h) return false;
      continue;
    }
    if (b.texture) {
      same = a.texture == b.texture && t < textures_.size() && textures_[t].first == a.texture->id() &&
             textures_[t].second == a.texture->version();
      ++t;
    } else if (a.texture) {
      same = false;
    }
    if (same && a.op == DrawOp::Triangles) {
      DrawCommand x = a, y = b;
      x.firstVertex = y.firstVertex = x.firstIndex = y.firstIndex = 0;
      same = x == y && SameVertices(a, list, b, list_);
    } else if (same) {
      same = a == b;
    }
    if (!same) {
      changed.Add(Of(a, list));
      changed.Add(Of(b, list_));
    }
  }
  if (changed.Empty()) return false;
  // One pixel more on each side: edges are rounded and filtered.
  out[0] = static_cast<int>(std::floor(changed.x0)) - 1;
  out[1] = static_cast<int>(std::floor(changed.y0)) - 1;
  out[2] = static_cast<int>(std::ceil(changed.x1)) + 1;
  out[3] = static_cast<int>(std::ceil(changed.y1)) + 1;
  return true;
}

}  // namespace vx
