#pragma once
// The frame as a list of draw commands in canvas order, in output pixels (y down). Built by the
// canvas drawer, consumed by one back end. Kept flat and reused between frames so that building
// it allocates nothing in the steady state.
#include "platform/core/Math.h"

#include <cstdint>
#include <vector>

namespace vx {

class Texture;

struct Color8 {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  static Color8 From(Color c, float alpha = 1.0f);
  constexpr bool operator==(const Color8&) const = default;
};

/// Laid out like SDL_Vertex so the SDL back ends hand the array over unchanged.
struct Vertex {
  float x, y;
  Color8 color;
  float u, v;  ///< normalised texture coordinates
  bool operator==(const Vertex&) const = default;
};

enum class DrawOp : std::uint8_t {
  Rect,        ///< axis-aligned quad, textured (source rectangle) or solid
  Triangles,   ///< indexed triangles sharing one texture (rotated sprites, fills, particles)
  MaskedDrop,  ///< a disc of colour clipped by a texture's alpha, with smooth edges
  ClipPush,    ///< intersect the clip with a rectangle
  ClipPop,
};

struct DrawCommand {
  DrawOp op = DrawOp::Rect;
  const Texture* texture = nullptr;  ///< null: solid colour
  Color8 color;
  // Rect / ClipPush / MaskedDrop: destination (for MaskedDrop, where the mask texture lands).
  float x = 0, y = 0, w = 0, h = 0;
  // Rect: source rectangle in texture pixels.
  float sx = 0, sy = 0, sw = 0, sh = 0;
  // Triangles.
  std::uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
  // MaskedDrop: disc in output pixels, and a key that stays the same for the same drop.
  float cx = 0, cy = 0, radius = 0;
  std::uint64_t cacheKey = 0;
  bool operator==(const DrawCommand&) const = default;
};

class DrawList {
 public:
  void Clear();
  void AddRect(const Texture* texture, float x, float y, float w, float h, float sx, float sy,
               float sw, float sh, Color8 color);
  void AddSolidRect(float x, float y, float w, float h, Color8 color);
  /// Reserves `vertices`/`indices` for one triangle batch; returns the first vertex to fill.
  /// Consecutive batches with the same texture merge into one command.
  Vertex* AddTriangles(const Texture* texture, std::uint32_t vertexCount,
                       const std::uint16_t* indexPattern, std::uint32_t indexCount);
  /// One quad (four corners, clockwise from top-left) into a triangle batch.
  void AddQuad(const Texture* texture, const Vertex corners[4]);
  void AddMaskedDrop(const Texture* mask, float x, float y, float w, float h, float cx, float cy,
                     float radius, Color8 color, std::uint64_t cacheKey);
  void PushClip(float x, float y, float w, float h);
  void PopClip();

  const std::vector<DrawCommand>& commands() const { return commands_; }
  /// This list as `other`'s first `count` commands (what had been drawn before the next one),
  /// every clip they left pushed popped again.
  void AssignPrefix(const DrawList& other, std::size_t count);
  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  /// Calls a back end will make for this list (clip changes not counted).
  int DrawCallCount() const;
  /// The same commands, vertices and indices (texture pointers compared, not their pixels).
  bool SameCommandsAs(const DrawList& other) const {
    return commands_ == other.commands_ && vertices_ == other.vertices_ && indices_ == other.indices_;
  }

 private:
  std::vector<DrawCommand> commands_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace vx
