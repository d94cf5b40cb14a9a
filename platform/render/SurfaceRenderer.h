#pragma once
#include "platform/render/Renderer.h"

#include <memory>

struct SDL_Surface;
struct SDL_Renderer;

namespace vx {

class SdlDrawer;
struct SdlRecording;

/// Rasterises with SDL's software renderer into an in-memory surface: no video driver at all.
class SurfaceRenderer final : public Renderer {
 public:
  explicit SurfaceRenderer(int width = 540, int height = 960);
  ~SurfaceRenderer() override;
  /// False when SDL could not make the surface or the renderer.
  bool ok() const { return renderer_ != nullptr; }

  const char* name() const override { return "surface"; }
  void OutputSize(int& w, int& h) const override;
  void Render(const DrawList& list, Color clear) override;
  bool SavePng(const std::filesystem::path& file) override;
  /// Makes the queued SDL work happen now (rendering is otherwise flushed lazily).
  void Flush();

  /// RGBA of the output pixel (x right, y down), after a Flush.
  Color PixelAt(int x, int y);
  /// The same at a point of the reference canvas (y up).
  Color CanvasPixel(Vec2 canvasPoint, Vec2 reference = {1080, 1920});

  SDL_Surface* surface() const { return surface_; }
  SDL_Renderer* sdlRenderer() const { return renderer_; }
  SdlDrawer& drawer() { return *drawer_; }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlDrawer> drawer_;
};

}  // namespace vx
