#include "platform/ui/Image.h"

#include "platform/core/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/ui/GraphicDraw.h"

#include <algorithm>
#include <cmath>

namespace vx {
namespace {

constexpr float kPi = 3.14159265358979f;

void DrawSliced(DrawList& list, const Affine2& m, const Sprite& s, const Rect& r, bool center,
                Color8 col) {
  const SpriteBorder& b = s.border();
  const float tw = static_cast<float>(s.width()), th = static_cast<float>(s.height());
  // Borders are in sprite pixels = canvas units; shrink them when the rectangle is smaller.
  float l = b.left, rr = b.right, bo = b.bottom, t = b.top;
  if (l + rr > r.width && l + rr > 0) {
    const float k = r.width / (l + rr);
    l *= k;
    rr *= k;
  }
  if (bo + t > r.height && bo + t > 0) {
    const float k = r.height / (bo + t);
    bo *= k;
    t *= k;
  }
  const float xs[4] = {r.x, r.x + l, r.x + r.width - rr, r.x + r.width};
  const float ys[4] = {r.y, r.y + bo, r.y + r.height - t, r.y + r.height};
  const float us[4] = {0, b.left / tw, 1 - b.right / tw, 1};
  const float vs[4] = {0, b.bottom / th, 1 - b.top / th, 1};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !center) continue;
      EmitPiece(list, m, &s.texture(), {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                {us[i], vs[j], us[i + 1], vs[j + 1]}, col);
    }
  }
}

void DrawRadial(DrawList& list, const Affine2& m, const Texture* tex, const Rect& r, float amount,
                int origin, bool clockwise, Color8 col) {
  const Vec2 c = r.Center();
  const float hw = r.width / 2, hh = r.height / 2;
  static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
  const float start = kStart[std::clamp(origin, 0, 3)];
  const float dir = clockwise ? -1.0f : 1.0f;
  const float sweep = 360.0f * amount;
  // Boundary points: the start ray, every corner inside the sweep, the end ray.
  float rel[6];
  int n = 0;
  rel[n++] = 0;
  const float cornerDeg[4] = {std::atan2(hh, hw) * 180 / kPi, 180 - std::atan2(hh, hw) * 180 / kPi,
                              -180 + std::atan2(hh, hw) * 180 / kPi, -std::atan2(hh, hw) * 180 / kPi};
  float corners[4];
  int nc = 0;
  for (float a : cornerDeg) {
    float d = std::fmod(dir * (a - start), 360.0f);
    if (d < 0) d += 360.0f;
    if (d > 0 && d < sweep) corners[nc++] = d;
  }
  for (int i = 1; i < nc; ++i) {  // at most four: insertion sort
    for (int j = i; j > 0 && corners[j - 1] > corners[j]; --j) std::swap(corners[j - 1], corners[j]);
  }
  for (int i = 0; i < nc; ++i) rel[n++] = corners[i];
  rel[n++] = sweep;

  Vertex fan[7];
  auto vertexAt = [&](Vec2 local) {
    const Vec2 p = m.Apply(local);
    const float u = r.width > 0 ? (local.x - r.x) / r.width : 0;
    const float v = r.height > 0 ? (local.y - r.y) / r.height : 0;
    return Vertex{p.x, p.y, col, u, 1 - v};
  };
  fan[0] = vertexAt(c);
  for (int i = 0; i < n; ++i) {
    const float a = (start + dir * rel[i]) * kPi / 180.0f;
    const float dx = std::cos(a), dy = std::sin(a);
    float t = 1e9f;
    if (std::fabs(dx) > 1e-6f) t = std::min(t, hw / std::fabs(dx));
    if (std::fabs(dy) > 1e-6f) t = std::min(t, hh / std::fabs(dy));
    fan[i + 1] = vertexAt({c.x + dx * t, c.y + dy * t});
  }
  static constexpr std::uint16_t kFan[15] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5, 0, 5, 6};
  const std::uint32_t tris = static_cast<std::uint32_t>(n - 1);
  Vertex* out = list.AddTriangles(tex, static_cast<std::uint32_t>(n + 1), kFan, tris * 3);
  std::copy(fan, fan + n + 1, out);
}

}  // namespace

void Image::SetSprite(std::string_view name) { sprite = Sprite::Load(name); }

void Image::SetNativeSize() {
  if (!sprite) return;
  gameObject()->transform().sizeDelta = sprite->size();
}

Rect Image::DrawRect(const Rect& r) const {
  if (!preserveAspect || !sprite || type == Type::Sliced || sprite->height() == 0) return r;
  const float aspect = static_cast<float>(sprite->width()) / sprite->height();
  Rect out = r;
  if (r.height > 0 && r.width / r.height > aspect) {
    out.width = r.height * aspect;
    out.x += (r.width - out.width) * gameObject()->transform().pivot.x;
  } else if (aspect > 0) {
    out.height = r.width / aspect;
    out.y += (r.height - out.height) * gameObject()->transform().pivot.y;
  }
  return out;
}

void Image::Populate(DrawContext& ctx) {
  const Color8 col = Color8::From(DrawColor(ctx.alpha));
  if (col.a == 0) return;
  const Rect r = DrawRect(ctx.rect);
  const Texture* tex = sprite ? &sprite->texture() : nullptr;
  switch (type) {
    case Type::Simple:
      EmitPiece(ctx.list, ctx.matrix, tex, r, {}, col);
      break;
    case Type::Sliced:
      if (sprite && !sprite->border().IsZero()) {
        DrawSliced(ctx.list, ctx.matrix, *sprite, r, fillCenter, col);
      } else {
        EmitPiece(ctx.list, ctx.matrix, tex, r, {}, col);
      }
      break;
    case Type::Filled: {
      const float f = Clamp01(fillAmount);
      if (f <= 0) break;
      if (fillMethod == FillMethod::Radial360) {
        if (f >= 1) {
          EmitPiece(ctx.list, ctx.matrix, tex, r, {}, col);
        } else {
          DrawRadial(ctx.list, ctx.matrix, tex, r, f, fillOrigin, fillClockwise, col);
        }
        break;
      }
      Rect part = r;
      UvRect uv;
      if (fillMethod == FillMethod::Horizontal) {
        part.width = r.width * f;
        if (fillOrigin == Right) {
          part.x = r.x + r.width - part.width;
          uv.u0 = 1 - f;
        } else {
          uv.u1 = f;
        }
      } else {
        part.height = r.height * f;
        if (fillOrigin == Top) {
          part.y = r.y + r.height - part.height;
          uv.v0 = 1 - f;
        } else {
          uv.v1 = f;
        }
      }
      EmitPiece(ctx.list, ctx.matrix, tex, part, uv, col);
      break;
    }
  }
}

bool Image::HitTestLocal(Vec2 local, const Rect& rect) const {
  if (alphaHitTestMinimumThreshold <= 0 || !sprite) return true;
  const Rect r = DrawRect(rect);
  if (!r.Contains(local) || r.width <= 0 || r.height <= 0) return false;
  const float u = (local.x - r.x) / r.width;
  const float v = (local.y - r.y) / r.height;
  return sprite->AlphaAt(u, v) >= alphaHitTestMinimumThreshold;
}

Vec2 Image::PreferredSize() const {
  if (!sprite) return {0, 0};
  return sprite->size();
}

}  // namespace vx
