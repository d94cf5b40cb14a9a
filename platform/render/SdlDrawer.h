#pragma once
// Plays a draw list into an SDL_Renderer: caches one SDL texture per engine texture (uploaded
// again only when its version changes), composites masked drops on the CPU (cached per drop
// while unchanged), and can record the SDL calls it makes so a benchmark can replay them.
#include "platform/render/DrawList.h"
#include "platform/render/DropCompositor.h"
#include "platform/render/Letterbox.h"
#include "platform/render/Renderer.h"
#include "platform/render/SideFill.h"
#include "platform/render/SoftTextureCache.h"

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

  /// Draws the frame; with `area` (x0, y0, x1, y1 in output pixels) only the pixels inside it
  /// change, the rest keeps the frame drawn before (ignored when the canvas has bars). True
  /// when only the area was drawn.
  bool Draw(const DrawList& list, const Letterbox& box, Color clear, RenderStats& stats, const int* area = nullptr);
  /// Frees every cached texture (the renderer is going away or was reset).
  void ReleaseAll();
  /// Records the calls of every following frame into `rec` (null stops). A recorded frame
  /// goes through SDL whole, so the recording is what SDL alone would be asked to do.
  void SetRecording(SdlRecording* rec) { recording_ = rec; }
  /// The surface the software renderer draws into: frames then draw their copies, fills and
  /// rotated quads straight into its pixels with the software path's own loops, cropped to
  /// what is visible and from copies cached at their drawn size (null: everything via SDL).
  void SetDirectTarget(SDL_Surface* surface) { direct_ = surface; }
  /// Off: every frame through SDL alone (tests and benchmarks compare the two).
  static inline bool directEnabled = true;
  std::size_t cachedTextures() const { return textures_.size(); }
  const SoftTextureCache& softCache() const { return soft_; }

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
    bool uploaded = false;
  };
  SDL_Texture* Upload(const Texture& tex, RenderStats& stats);
  void DrawDrop(const DrawCommand& c, const Letterbox& box, RenderStats& stats);
  void ApplyClip();
  // The direct path.
  PixelRef Target() const;
  IRect ClipRect() const;
  /// Runs what SDL has queued, before pixels are written beside it.
  void SyncSdl();
  void DrawRectDirect(const DrawCommand& c, RenderStats& stats);
  void DrawTrianglesDirect(const DrawCommand& c, const DrawList& list, RenderStats& stats);
  void Geometry(SDL_Texture* t, const Vertex* v, int nv, const int* idx, int ni);
  void Copy(SDL_Texture* t, const SDL_Rect& src, const SDL_FRect& dst, Color8 color);
  void Fill(const SDL_FRect& dst, Color8 color);

  SDL_Renderer* renderer_;
  SideFill sideFill_;
  std::unordered_map<std::uint64_t, Cached> textures_;
  std::unordered_map<std::uint64_t, Drop> drops_;
  std::vector<SDL_Rect> clipStack_;
  SdlRecording* recording_ = nullptr;
  SDL_Surface* direct_ = nullptr;
  bool directFrame_ = false;
  bool sdlQueued_ = false;
  SoftTextureCache soft_;
  std::uint64_t frame_ = 0;
  int outW_ = 0, outH_ = 0;
};

}  // namespace vx
