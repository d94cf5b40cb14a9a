#include "platform/render/WindowRenderer.h"

#include "platform/log/Log.h"
#include "platform/render/SdlDrawer.h"
#include "platform/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <time.h>

#include <cmath>
#include <cstdlib>
#include <string_view>

namespace vx {
namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

/// The OpenGL implementation's name when the renderer runs on OpenGL, else empty.
std::string GlRendererName(SDL_Renderer* r) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(r, &info);
  if (std::string_view(info.name).rfind("opengl", 0) != 0) return {};
  using GetString = const unsigned char* (*)(unsigned);
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get ? get(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : std::string();
}

bool IsSoftwareGl(const std::string& name) {
  for (const char* s : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast", "SWR"}) {
    if (name.find(s) != std::string::npos) return true;
  }
  return false;
}

double ProcessCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

std::unique_ptr<Texture> Generated(int w, int h, bool disc) {
  Bitmap b{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &b.pixels[(static_cast<std::size_t>(y) * w + x) * 4];
      p[0] = 60;
      p[1] = static_cast<std::uint8_t>(80 + 120 * y / h);
      p[2] = 200;
      const float d = std::hypot(x - w / 2.0f, y - h / 2.0f);
      p[3] = disc ? static_cast<std::uint8_t>(std::clamp(w / 2.0f - d, 0.0f, 1.0f) * 255) : 255;
    }
  }
  return std::make_unique<Texture>(std::move(b));
}

}  // namespace

WindowRenderer::WindowRenderer() = default;

WindowRenderer::~WindowRenderer() {
  Destroy();
  if (window_) SDL_DestroyWindow(window_);
}

void WindowRenderer::Destroy() {
  drawer_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
}

bool WindowRenderer::Create(bool software) {
  Destroy();
  if (software) {
    // The window's pixels go to the screen as they are; otherwise SDL would show them through
    // an OpenGL texture, the very cost the software renderer is chosen to avoid.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  } else {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  }
  if (!renderer_) return false;
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
  // A software present copies pixels and returns: it never waits for the display.
  vsync_ = accelerated_ && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  drawer_ = std::make_unique<SdlDrawer>(renderer_);
  return true;
}

double WindowRenderer::TimeFrames() {
  // A screen of the usual kind: a full-screen background and 25 translucent pictures.
  int w = 0, h = 0;
  OutputSize(w, h);
  auto background = Generated(std::max(1, w / 2), std::max(1, h / 2), false);
  auto disc = Generated(128, 128, true);
  DrawList list;
  list.AddRect(background.get(), 0, 0, static_cast<float>(w), static_cast<float>(h), 0, 0,
               static_cast<float>(background->width()), static_cast<float>(background->height()), {});
  for (int i = 0; i < 25; ++i) {
    list.AddRect(disc.get(), (i % 5) * w * 0.2f, (i / 5) * h * 0.2f, w * 0.18f, w * 0.18f, 0, 0, 128, 128,
                 {255, 255, 255, static_cast<std::uint8_t>(150 + i * 4)});
  }
  constexpr int kFrames = 8;
  double total = 0;
  for (int i = 0; i <= kFrames; ++i) {
    const double t0 = ProcessCpuMs();
    Render(list, {0, 0, 0, 1});
    // Reading a pixel back waits for the frame to be finished.
    std::uint32_t px = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
    if (i > 0) total += ProcessCpuMs() - t0;  // the first frame uploads
  }
  return total / kFrames;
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
  const bool wantSoftware = preference == "software";
  bool ok = Create(wantSoftware);
  std::string how = wantSoftware ? "asked for" : "";
  if (ok && !wantSoftware && preference != "accelerated") {
    const std::string gl = GlRendererName(renderer_);
    if (IsSoftwareGl(gl)) {
      const double glMs = TimeFrames();
      ok = Create(true);
      const double swMs = ok ? TimeFrames() : 0;
      const bool software = ok && swMs < glMs;
      Log::Info("[Render] the only OpenGL is a software one ({}): {:.2f} ms a frame through it, {:.2f} ms with "
                "the software renderer; using {}",
                gl, glMs, swMs, software ? "the software renderer" : "OpenGL");
      if (!software) ok = Create(false);
      how = "measured";
    }
  }
  if (!ok) {
    ok = Create(true);
    how = "no accelerated renderer";
  }
  if (!ok) {
    error = SDL_GetError();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  Log::Info("[Render] window {}x{} on '{}' ({}{}, vsync {})", width, height, info.name,
            accelerated_ ? "accelerated" : "software", how.empty() ? "" : ", " + how, vsync_ ? "on" : "off");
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
  // The software renderer draws into the window's own pixels, which a resize replaces.
  if (!accelerated_) drawer_->SetDirectTarget(SDL_GetWindowSurface(window_));
  drawer_->Draw(list, letterbox(ReferenceSize()), clear, stats_);
}

bool WindowRenderer::RenderAndPresentArea(const DrawList& list, Color clear, const int* area) {
  if (!drawer_ || accelerated_) return false;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return false;
  drawer_->SetDirectTarget(surface);
  if (!drawer_->Draw(list, letterbox(ReferenceSize()), clear, stats_, area)) {
    SDL_RenderPresent(renderer_);
    return true;
  }
  SDL_RenderFlush(renderer_);
  const int x0 = std::max(0, area[0]), y0 = std::max(0, area[1]);
  const SDL_Rect r{x0, y0, std::min(surface->w, area[2]) - x0, std::min(surface->h, area[3]) - y0};
  if (r.w > 0 && r.h > 0) SDL_UpdateWindowSurfaceRects(window_, &r, 1);
  return true;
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
