#include "platform/render/WindowRenderer.h"

#include "platform/log/Log.h"
#include "platform/render/SdlDrawer.h"

#include <SDL.h>
#include <SDL_image.h>

namespace vx {

WindowRenderer::WindowRenderer() = default;

WindowRenderer::~WindowRenderer() {
  drawer_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

bool WindowRenderer::Open(const std::string& title, int width, int height, std::string& error) {
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return false;
  }
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error = SDL_GetError();
    return false;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    error = SDL_GetError();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
  Log::Info("[Render] window {}x{} on '{}' ({}, vsync {})", width, height, info.name,
            accelerated_ ? "accelerated" : "software", vsync_ ? "on" : "off");
  drawer_ = std::make_unique<SdlDrawer>(renderer_);
  return true;
}

void WindowRenderer::OutputSize(int& w, int& h) const {
  w = h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
}

void WindowRenderer::WindowSize(int& w, int& h) const {
  w = h = 0;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
}

void WindowRenderer::Render(const DrawList& list, Color clear) {
  if (!drawer_) return;
  drawer_->Draw(list, letterbox(ReferenceSize()), clear, stats_);
}

void WindowRenderer::Present() {
  if (renderer_) SDL_RenderPresent(renderer_);
}

bool WindowRenderer::SavePng(const std::filesystem::path& file) {
  if (!renderer_) return false;
  int w = 0, h = 0;
  OutputSize(w, h);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  if (!s) return false;
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, s->pixels, s->pitch) == 0;
  if (ok) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    ok = IMG_SavePNG(s, file.string().c_str()) == 0;
  }
  if (!ok) Log::Error("[Render] cannot write {}: {}", file.string(), SDL_GetError());
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace vx
