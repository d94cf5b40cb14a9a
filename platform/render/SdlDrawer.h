#pragma once
// Plays a draw list into an SDL_Renderer: caches one SDL texture per engine texture (uploaded
// again only when its version changes), composites masked drops on the CPU (cached per drop
// while unchanged), and can record the SDL calls it makes so a benchmark can replay them.
#include "platform/render/DrawList.h"
#include "platform/render/DropCompositor.h"
#include "platform/render/Letterbox.h"
#include "platform/render/Renderer.h"
#include "platform/render/SideFill.h"

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace vx {

/// The SDL calls of one frame, as made.
struct SdlRecording {
  enum class Kind : std::uint8_t { Copy, Fill, Geometry, Clip, NoClip, Clear };
  struct Call {
    Kind kind;
    SDL_Texture* texture;
    SDL_Rect src;
    SDL_FRect dst;
    SDL_Color color;
    std::uint32_t firstVertex, vertexCount, firstIndex, indexCount;
  };
  std::vector<Call> calls;
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  void Clear() {
    calls.clear();
    vertices.clear();
    indices.clear();
  }
};

/// Replays a recording straight into SDL (the benchmark's baseline).
void ReplaySdlRecording(SDL_Renderer* renderer, const SdlRecording& rec);

class SdlDrawer {
 public:
  explicit SdlDrawer(SDL_Renderer* renderer);
  ~SdlDrawer();
  SdlDrawer(const SdlDrawer&) = delete;
  SdlDrawer& operator=(const SdlDrawer&) = delete;

  void Draw(const DrawList& list, const Letterbox& box, Color clear, RenderStats& stats);
  /// Frees every cached texture (the renderer is going away or was reset).
  void ReleaseAll();
  /// Records the calls of every following frame into `rec` (null stops).
  void SetRecording(SdlRecording* rec) { recording_ = rec; }
  std::size_t cachedTextures() const { return textures_.size(); }

 private:
  struct Cached {
    SDL_Texture* texture = nullptr;
    std::uint32_t version = 0;
    std::uint64_t lastFrame = 0;
    bool streaming = false;  ///< rewritten more than once: locked and written in place
  };
  struct Drop {
    SDL_Texture* texture = nullptr;
    int texW = 0, texH = 0;
    DrawCommand params;
    std::uint64_t maskVersion = 0;
    std::uint64_t maskId = 0;
    DropRaster raster;
    std::uint64_t lastFrame = 0;
    bool visible = false;
  };
  SDL_Texture* Upload(const Texture& tex, RenderStats& stats);
  void DrawDrop(const DrawCommand& c, const Letterbox& box, RenderStats& stats);
  void ApplyClip();
  void Copy(SDL_Texture* t, const SDL_Rect& src, const SDL_FRect& dst, Color8 color);
  void Fill(const SDL_FRect& dst, Color8 color);

  SDL_Renderer* renderer_;
  SideFill sideFill_;
  std::unordered_map<std::uint64_t, Cached> textures_;
  std::unordered_map<std::uint64_t, Drop> drops_;
  std::vector<SDL_Rect> clipStack_;
  SdlRecording* recording_ = nullptr;
  std::uint64_t frame_ = 0;
  int outW_ = 0, outH_ = 0;
};

}  // namespace vx
