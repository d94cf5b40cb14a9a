#include "platform/render/DrawList.h"

#include <algorithm>

namespace vx {

Color8 Color8::From(Color c, float alpha) {
  auto q = [](float v) {
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
  };
  return {q(c.r), q(c.g), q(c.b), q(c.a * alpha)};
}

void DrawList::Clear() {
  commands_.clear();
  vertices_.clear();
  indices_.clear();
}

void DrawList::AddRect(const Texture* texture, float x, float y, float w, float h, float sx,
                       float sy, float sw, float sh, Color8 color) {
  if (color.a == 0 || w <= 0 || h <= 0) return;
  DrawCommand& c = commands_.emplace_back();
  c.op = DrawOp::Rect;
  c.texture = texture;
  c.color = color;
  c.x = x;
  c.y = y;
  c.w = w;
  c.h = h;
  c.sx = sx;
  c.sy = sy;
  c.sw = sw;
  c.sh = sh;
}

void DrawList::AddSolidRect(float x, float y, float w, float h, Color8 color) {
  AddRect(nullptr, x, y, w, h, 0, 0, 0, 0, color);
}

Vertex* DrawList::AddTriangles(const Texture* texture, std::uint32_t vertexCount,
                               const std::uint16_t* indexPattern, std::uint32_t indexCount) {
  DrawCommand* c = nullptr;
  if (!commands_.empty() && commands_.back().op == DrawOp::Triangles &&
      commands_.back().texture == texture) {
    c = &commands_.back();
  } else {
    c = &commands_.emplace_back();
    c->op = DrawOp::Triangles;
    c->texture = texture;
    c->firstVertex = static_cast<std::uint32_t>(vertices_.size());
    c->firstIndex = static_cast<std::uint32_t>(indices_.size());
  }
  const int base = static_cast<int>(c->vertexCount);
  for (std::uint32_t i = 0; i < indexCount; ++i) indices_.push_back(base + indexPattern[i]);
  c->vertexCount += vertexCount;
  c->indexCount += indexCount;
  const std::size_t first = vertices_.size();
  vertices_.resize(first + vertexCount);
  return vertices_.data() + first;
}

void DrawList::AddQuad(const Texture* texture, const Vertex corners[4]) {
  static constexpr std::uint16_t kQuad[6] = {0, 1, 2, 0, 2, 3};
  Vertex* v = AddTriangles(texture, 4, kQuad, 6);
  std::copy(corners, corners + 4, v);
}

void DrawList::AddMaskedDrop(const Texture* mask, float x, float y, float w, float h, float cx,
                             float cy, float radius, Color8 color, std::uint64_t cacheKey) {
  if (color.a == 0 || radius <= 0 || w <= 0 || h <= 0) return;
  DrawCommand& c = commands_.emplace_back();
  c.op = DrawOp::MaskedDrop;
  c.texture = mask;
  c.color = color;
  c.x = x;
  c.y = y;
  c.w = w;
  c.h = h;
  c.cx = cx;
  c.cy = cy;
  c.radius = radius;
  c.cacheKey = cacheKey;
}

void DrawList::PushClip(float x, float y, float w, float h) {
  DrawCommand& c = commands_.emplace_back();
  c.op = DrawOp::ClipPush;
  c.x = x;
  c.y = y;
  c.w = w;
  c.h = h;
}

void DrawList::PopClip() { commands_.emplace_back().op = DrawOp::ClipPop; }

int DrawList::DrawCallCount() const {
  int n = 0;
  for (const auto& c : commands_) {
    if (c.op == DrawOp::Rect || c.op == DrawOp::Triangles || c.op == DrawOp::MaskedDrop) ++n;
  }
  return n;
}

void DrawList::AssignPrefix(const DrawList& other, std::size_t count) {
  count = std::min(count, other.commands_.size());
  commands_.assign(other.commands_.begin(), other.commands_.begin() + static_cast<std::ptrdiff_t>(count));
  vertices_ = other.vertices_;
  indices_ = other.indices_;
  int open = 0;
  for (const DrawCommand& c : commands_) {
    if (c.op == DrawOp::ClipPush) ++open;
    if (c.op == DrawOp::ClipPop && open > 0) --open;
  }
  for (; open > 0; --open) PopClip();
}

}  // namespace vx
