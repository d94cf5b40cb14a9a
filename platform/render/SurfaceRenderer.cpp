#include "platform/render/SurfaceRenderer.h"

#include "platform/log/Log.h"
#include "platform/render/SdlDrawer.h"

#include <SDL.h>
#include <SDL_image.h>

namespace vx {

SurfaceRenderer::SurfaceRenderer(int width, int height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) {
    Log::Error("[Render] cannot create a {}x{} surface: {}", width, height, SDL_GetError());
    return;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    Log::Error("[Render] software renderer failed: {}", SDL_GetError());
    return;
  }
  drawer_ = std::make_unique<SdlDrawer>(renderer_);
  drawer_->SetDirectTarget(surface_);
}

SurfaceRenderer::~SurfaceRenderer() {
  drawer_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void SurfaceRenderer::OutputSize(int& w, int& h) const {
  w = surface_ ? surface_->w : 0;
  h = surface_ ? surface_->h : 0;
}

void SurfaceRenderer::Render(const DrawList& list, Color clear) {
  if (!drawer_) return;
  drawer_->Draw(list, letterbox(ReferenceSize()), clear, stats_);
}

void SurfaceRenderer::Flush() {
  if (renderer_) SDL_RenderFlush(renderer_);
}

Color SurfaceRenderer::PixelAt(int x, int y) {
  Flush();
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color::Clear();
  const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
  const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
  return {((p >> 16) & 255) / 255.0f, ((p >> 8) & 255) / 255.0f, (p & 255) / 255.0f,
          ((p >> 24) & 255) / 255.0f};
}

Color SurfaceRenderer::CanvasPixel(Vec2 canvasPoint, Vec2 reference) {
  const Letterbox box = letterbox(reference);
  const Vec2 px = box.CanvasToPixels().Apply(canvasPoint);
  return PixelAt(static_cast<int>(px.x), static_cast<int>(px.y));
}

bool SurfaceRenderer::SavePng(const std::filesystem::path& file) {
  if (!surface_) return false;
  Flush();
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // The surface's alpha is whatever blending left there; a screenshot is opaque.
  SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGB24, 0);
  if (!copy) {
    Log::Error("[Render] screenshot conversion failed: {}", SDL_GetError());
    return false;
  }
  const int rc = IMG_SavePNG(copy, file.string().c_str());
  SDL_FreeSurface(copy);
  if (rc != 0) {
    Log::Error("[Render] cannot write {}: {}", file.string(), IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace vx
