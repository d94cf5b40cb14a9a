#include "platform/ui/GraphicDraw.h"

#include "platform/render/Texture.h"

namespace vx {

void EmitPiece(DrawList& list, const Affine2& m, const Texture* tex, const Rect& local,
               const UvRect& uv, Color8 color) {
  if (local.width <= 0 || local.height <= 0 || color.a == 0) return;
  const float tw = tex ? static_cast<float>(tex->width()) : 0;
  const float th = tex ? static_cast<float>(tex->height()) : 0;
  if (m.AxisAligned() && m.a > 0 && m.d < 0) {
    const Vec2 tl = m.Apply({local.x, local.y + local.height});
    list.AddRect(tex, tl.x, tl.y, local.width * m.a, -local.height * m.d, uv.u0 * tw,
                 (1 - uv.v1) * th, (uv.u1 - uv.u0) * tw, (uv.v1 - uv.v0) * th, color);
    return;
  }
  const Vec2 tl = m.Apply({local.x, local.y + local.height});
  const Vec2 tr = m.Apply({local.x + local.width, local.y + local.height});
  const Vec2 br = m.Apply({local.x + local.width, local.y});
  const Vec2 bl = m.Apply({local.x, local.y});
  const Vertex v[4] = {{tl.x, tl.y, color, uv.u0, 1 - uv.v1},
                       {tr.x, tr.y, color, uv.u1, 1 - uv.v1},
                       {br.x, br.y, color, uv.u1, 1 - uv.v0},
                       {bl.x, bl.y, color, uv.u0, 1 - uv.v0}};
  list.AddQuad(tex, v);
}

}  // namespace vx
