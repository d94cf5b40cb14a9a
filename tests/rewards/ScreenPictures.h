#pragma once
// The running scene drawn by the in-memory renderer at the window sizes players have, for
// checks on pixels. With VEXALOO_PICTURES set to a folder, every picture is also written to
// <folder>/<width>x<height>/<name>.png, so a layout can be looked at without a display.
#include "platform/core/Engine.h"
#include "platform/render/Display.h"
#include "platform/render/DrawList.h"
#include "platform/render/SurfaceRenderer.h"
#include "platform/ui/CanvasDrawer.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vx::test {

struct WindowSize {
  int width;
  int height;
};

/// A phone in portrait, a larger one, and a landscape window.
inline const std::vector<WindowSize>& WindowSizes() {
  static const std::vector<WindowSize> sizes{{540, 960}, {720, 1280}, {1280, 720}};
  return sizes;
}

/// The current frame of the running engine at `size`, written out when pictures are asked for
/// (never without a name).
inline std::unique_ptr<SurfaceRenderer> DrawScreen(WindowSize size, const std::string& name = {}) {
  auto surface = std::make_unique<SurfaceRenderer>(size.width, size.height);
  DrawList list;
  CanvasDrawer::Build(list, surface->letterbox(Engine::Current().referenceSize()));
  surface->Render(list, Display::ClearColor());
  surface->Flush();
  if (const char* dir = std::getenv("VEXALOO_PICTURES"); dir && *dir && !name.empty()) {
    const auto folder = std::filesystem::path(dir) / (std::to_string(size.width) + "x" + std::to_string(size.height));
    std::filesystem::create_directories(folder);
    surface->SavePng(folder / (name + ".png"));
  }
  return surface;
}

/// The frame at every window size; the first one (540 x 960) is returned for pixel checks.
inline std::unique_ptr<SurfaceRenderer> DrawScreens(const std::string& name) {
  std::unique_ptr<SurfaceRenderer> first;
  for (const WindowSize& size : WindowSizes()) {
    auto s = DrawScreen(size, name);
    if (!first) first = std::move(s);
  }
  return first;
}

inline bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

inline std::string Str(Color c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

/// Output pixels that differ by more than `tolerance` in any channel.
inline int DifferentPixels(SurfaceRenderer& a, SurfaceRenderer& b, float tolerance = 0.02f) {
  int w = 0, h = 0, bw = 0, bh = 0;
  a.OutputSize(w, h);
  b.OutputSize(bw, bh);
  if (w != bw || h != bh) return w * h;
  int different = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Color p = a.PixelAt(x, y), q = b.PixelAt(x, y);
      if (std::fabs(p.r - q.r) > tolerance || std::fabs(p.g - q.g) > tolerance || std::fabs(p.b - q.b) > tolerance) {
        ++different;
      }
    }
  }
  return different;
}

}  // namespace vx::test
