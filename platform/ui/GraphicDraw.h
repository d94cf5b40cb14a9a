#pragma once
// Helpers the graphics share to emit pieces of textured rectangles.
#include "platform/render/Affine2.h"
#include "platform/render/DrawList.h"

namespace vx {

/// UV rectangle with v up (0 = bottom of the texture).
struct UvRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

/// Draws the part `local` of a graphic through `m`: one blit when the map keeps it upright
/// and axis-aligned, else a quad of two triangles.
void EmitPiece(DrawList& list, const Affine2& m, const Texture* tex, const Rect& local,
               const UvRect& uv, Color8 color);

}  // namespace vx
