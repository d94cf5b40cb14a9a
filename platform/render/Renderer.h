#pragma once
// Back ends that turn a draw list into pixels. Null counts, Surface rasterises into memory with
// SDL's software renderer, Window draws into an SDL window.
#include "platform/core/Math.h"
#include "platform/render/DrawList.h"
#include "platform/render/Letterbox.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>

namespace vx {

struct RenderStats {
  int drawCalls = 0;       ///< in the last frame
  int commands = 0;        ///< in the last frame
  int textureUploads = 0;  ///< in the last frame
  long long totalUploads = 0;
  long long frames = 0;
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual const char* name() const = 0;
  /// Current output size in pixels (a window may have been resized).
  virtual void OutputSize(int& width, int& height) const = 0;
  /// Rasterises `list` over a clear of `clear`, with black bars outside the canvas.
  virtual void Render(const DrawList& list, Color clear) = 0;
  /// Shows the frame (window back end); no-op elsewhere.
  virtual void Present() {}
  /// Redraws and shows only `area` (x0, y0, x1, y1 in output pixels) over the frame shown
  /// before; false when this back end always draws whole frames (the caller then does).
  virtual bool RenderAndPresentArea(const DrawList& /*list*/, Color /*clear*/, const int* /*area*/) { return false; }
  /// Writes the last rendered frame as PNG; false (and a log line) when it cannot.
  virtual bool SavePng(const std::filesystem::path& file);
  /// True when Present waits for the display's refresh.
  virtual bool vsync() const { return false; }

  Letterbox letterbox(Vec2 reference) const;
  /// The running engine's reference canvas (1080 x 1920 without one).
  static Vec2 ReferenceSize();
  const RenderStats& stats() const { return stats_; }

 protected:
  RenderStats stats_;
};

/// Builds nothing: counts draw calls. For tests and benchmarks of our own CPU cost.
class NullRenderer final : public Renderer {
 public:
  explicit NullRenderer(int width = 540, int height = 960) : width_(width), height_(height) {}
  const char* name() const override { return "null"; }
  void OutputSize(int& w, int& h) const override {
    w = width_;
    h = height_;
  }
  void Render(const DrawList& list, Color clear) override;

 private:
  int width_, height_;
  std::unordered_map<std::uint64_t, std::uint32_t> seen_;
};

}  // namespace vx
