// Drawing cost of every main screen with SDL's software renderer, against a floor drawn by bare
// SDL at the same size in the same process: a clear, one full-screen background and 25 blended
// quads scaled from a 128x128 picture. Each screen is reached as the gallery reaches it (the
// real scenes on a manual clock), in a process of its own, then measured over a run of frames
// with the floor frames interleaved, so both sides see the same machine load.
//
//   bench_ScreenCostBench                 every screen at 540x960 and 1080x1920, one table
//   bench_ScreenCostBench --only Home     one screen (by its row name)
//   bench_ScreenCostBench --frames 120    frames measured per screen (default 90)
//   bench_ScreenCostBench --one Home --size 1080x1920 --calls 15
//                                         one screen here, with its 15 dearest SDL calls
//   bench_ScreenCostBench --one Home --moving 600
//                                         the graphics whose drawing changes over 600 frames
//                                         (what keeps a sleeping window awake on that screen)
//   bench_ScreenCostBench --one Home --png /tmp/home
//                                         also writes the frame as SDL alone and as the
//                                         direct path draw it (/tmp/home-sdl.png, -direct.png)
//
// Columns: "frame" is the CPU time of one whole frame (update, draw-list build, rasterising),
// "raster" the rasterising alone, "floor" the bare-SDL frame, all medians in milliseconds;
// "ratio" is frame / floor (goal: at most 2).
#include "bench/BenchWorld.h"
#include "platform/log/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Display.h"
#include "platform/ui/CanvasDrawer.h"
#include "platform/ui/Graphic.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlDrawer.h"
#include "platform/render/SurfaceRenderer.h"
#include "tools/gallery_app/GallerySession.h"
#include "tools/gallery_app/GalleryState.h"
#include "world/TempFolder.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace vx {
namespace {

struct Screen {
  const char* row;    ///< name in the table
  const char* state;  ///< gallery state that reaches it
};

constexpr Screen kScreens[] = {
    {"Loading", "Loading"},
    {"Home", "Home_Levels_Level120"},
    {"Game mid-paint", "Game_During"},
    {"Level complete", "LevelComplete_Before"},
    {"Map walking", "Map_Walk"},
    {"Skins", "Skins"},
    {"Explore", "Explore_Owned"},
    {"Pop-up over home", "Settings"},
};

struct Size {
  int w, h;
};
constexpr Size kSizes[] = {{540, 960}, {1080, 1920}};

/// Bare SDL drawing a screen of the same kind as the game's, into its own surface.
class Floor {
 public:
  Floor(int w, int h) : w_(w), h_(h) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!renderer_) return;
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
      const auto g = static_cast<std::uint32_t>(80 + 120 * y / h);
      for (int x = 0; x < w; ++x) px[static_cast<std::size_t>(y) * w + x] = 0xFF000000u | (40u << 16) | (g << 8) | 200u;
    }
    background_ = Make(w, h, px);
    constexpr int kQuad = 128;
    std::vector<std::uint32_t> disc(kQuad * kQuad);
    for (int y = 0; y < kQuad; ++y) {
      for (int x = 0; x < kQuad; ++x) {
        const float d = std::hypot(x - 63.5f, y - 63.5f);
        const auto a = static_cast<std::uint32_t>(std::clamp(64.0f - d, 0.0f, 1.0f) * 255);
        disc[y * kQuad + x] = (a << 24) | 0xF0C040u;
      }
    }
    quad_ = Make(kQuad, kQuad, disc);
  }
  ~Floor() {
    if (quad_) SDL_DestroyTexture(quad_);
    if (background_) SDL_DestroyTexture(background_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  bool ok() const { return background_ && quad_; }

  void Draw() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, background_, nullptr, nullptr);
    const float side = w_ * 0.18f;
    for (int i = 0; i < 25; ++i) {
      const SDL_FRect dst{(i % 5) * w_ * 0.2f + w_ * 0.01f, (i / 5) * h_ * 0.2f + h_ * 0.02f, side, side};
      SDL_SetTextureAlphaMod(quad_, static_cast<Uint8>(160 + i * 3));
      SDL_RenderCopyF(renderer_, quad_, nullptr, &dst);
    }
    SDL_RenderFlush(renderer_);
  }

 private:
  SDL_Texture* Make(int w, int h, const std::vector<std::uint32_t>& px) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
  }

  int w_, h_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* background_ = nullptr;
  SDL_Texture* quad_ = nullptr;
};

double Median(std::vector<double> v) { return bench::Percentile(std::move(v), 0.5); }

/// The SDL calls of one frame, each replayed and timed alone, dearest first.
void PrintCalls(GallerySession& session, int top) {
  auto* surface = dynamic_cast<SurfaceRenderer*>(Display::renderer());
  if (!surface) return;
  SdlRecording rec;
  surface->drawer().SetRecording(&rec);
  session.Frames(1);
  Display::RasteriseFrame();
  surface->Flush();
  surface->drawer().SetRecording(nullptr);
  struct Cost {
    double ms;
    std::size_t index;
  };
  std::vector<Cost> costs;
  SDL_Renderer* r = surface->sdlRenderer();
  for (std::size_t i = 0; i < rec.calls.size(); ++i) {
    SdlRecording one;
    one.calls.push_back(rec.calls[i]);
    auto& c = one.calls.back();
    if (c.kind == SdlRecording::Kind::Geometry) {
      one.vertices.assign(rec.vertices.begin() + c.firstVertex, rec.vertices.begin() + c.firstVertex + c.vertexCount);
      one.indices.assign(rec.indices.begin() + c.firstIndex, rec.indices.begin() + c.firstIndex + c.indexCount);
      c.firstVertex = c.firstIndex = 0;
    }
    const double t0 = bench::ThreadCpuSeconds();
    ReplaySdlRecording(r, one);
    SDL_RenderFlush(r);
    costs.push_back({(bench::ThreadCpuSeconds() - t0) * 1000, i});
  }
  std::sort(costs.begin(), costs.end(), [](const Cost& a, const Cost& b) { return a.ms > b.ms; });
  static const char* kKinds[] = {"copy", "fill", "geometry", "clip", "noclip", "clear"};
  for (int i = 0; i < top && i < static_cast<int>(costs.size()); ++i) {
    const auto& c = rec.calls[costs[i].index];
    int tw = 0, th = 0;
    if (c.texture) SDL_QueryTexture(c.texture, nullptr, nullptr, &tw, &th);
    std::cout << fmt::format("{:7.3f} ms  #{:<4} {:<8} tex {}x{} src {},{} {}x{} dst {:.0f},{:.0f} {:.0f}x{:.0f} a{} tris {}\n",
                             costs[i].ms, costs[i].index, kKinds[static_cast<int>(c.kind)], tw, th, c.src.x, c.src.y,
                             c.src.w, c.src.h, c.dst.x, c.dst.y, c.dst.w, c.dst.h, c.color.a, c.indexCount / 3);
  }
}

std::string PathOf(const GameObject* o) {
  std::string path = o->name();
  for (const GameObject* p = o->parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

/// The graphics whose draw commands change from frame to frame over `frames` frames: what keeps
/// a window that sleeps on a still screen awake.
void PrintMoving(GallerySession& session, Size size, int frames) {
  const Letterbox box = Letterbox::Fit(size.w, size.h, Engine::Current().referenceSize());
  std::map<std::string, int> changed;
  std::map<const Graphic*, std::vector<DrawCommand>> last;
  int framesChanged = 0;
  for (int f = 0; f < frames; ++f) {
    session.Frames(1);
    DrawList list;
    std::vector<DrawnGraphic> drawn;
    CanvasDrawer::SetRecorder(&drawn);
    CanvasDrawer::Build(list, box);
    CanvasDrawer::SetRecorder(nullptr);
    std::map<const Graphic*, std::vector<DrawCommand>> now;
    for (const DrawnGraphic& d : drawn) {
      auto& cmds = now[d.graphic];
      for (std::uint32_t i = d.first; i < d.end; ++i) {
        DrawCommand c = list.commands()[i];
        if (c.op == DrawOp::Triangles) {
          // Triangles are compared by their corners: a turning picture keeps its command.
          for (std::uint32_t v = 0; v < c.vertexCount; ++v) {
            const Vertex& p = list.vertices()[c.firstVertex + v];
            DrawCommand corner;
            corner.x = p.x;
            corner.y = p.y;
            corner.color = p.color;
            corner.sx = p.u;
            corner.sy = p.v;
            cmds.push_back(corner);
          }
          c.firstVertex = c.firstIndex = 0;
        }
        cmds.push_back(c);
      }
    }
    bool any = false;
    if (f > 0) {
      for (const auto& [g, cmds] : now) {
        auto it = last.find(g);
        if (it == last.end() || it->second != cmds) {
          ++changed[PathOf(g->gameObject())];
          any = true;
        }
      }
      for (const auto& [g, cmds] : last) {
        if (!now.count(g)) any = true;
      }
    }
    framesChanged += any;
    last = std::move(now);
  }
  std::cout << fmt::format("{} of {} frames changed\n", framesChanged, frames - 1);
  for (const auto& [path, n] : changed) std::cout << fmt::format("  {:4} frames  {}\n", n, path);
}

/// One screen at one size, in this process; prints "RESULT frame raster floor draw_calls".
int RunOne(const Screen& screen, Size size, int frames, int calls, const std::string& png, int moving) {
  const GalleryState* state = FindGalleryState(screen.state);
  if (!state) {
    std::cerr << "no gallery state " << screen.state << "\n";
    return 2;
  }
  const std::string dir = vx::MakeTempFolder("vx-screencost").string();
  int rc = 1;
  {
    GallerySessionOptions so;
    so.width = size.w;
    so.height = size.h;
    so.dataDir = dir;
    so.remote = state->remote;
    so.settings = state->settings;
    so.offline = state->offline;
    GallerySession session(so);
    if (session.Init() && state->drive(session) && !session.Failed()) {
      Log::SetConsoleLevel(LogLevel::Error);
      if (calls > 0) PrintCalls(session, calls);
      if (moving > 0) PrintMoving(session, size, moving);
      if (!png.empty()) {
        // The same frame drawn by SDL alone and by the direct path, to compare by eye.
        SdlDrawer::directEnabled = false;
        Display::RasteriseFrame();
        session.SavePng(png + "-sdl.png");
        SdlDrawer::directEnabled = true;
        Display::RasteriseFrame();
        session.SavePng(png + "-direct.png");
      }
      Floor floor(size.w, size.h);
      if (floor.ok()) {
        std::vector<double> frame, raster, bare;
        for (int i = 0; i < frames; ++i) {
          const double t0 = bench::ThreadCpuSeconds();
          session.Frames(1);
          const double t1 = bench::ThreadCpuSeconds();
          Display::RasteriseFrame();
          const double t2 = bench::ThreadCpuSeconds();
          floor.Draw();
          const double t3 = bench::ThreadCpuSeconds();
          frame.push_back((t2 - t0) * 1000);
          raster.push_back((t2 - t1) * 1000);
          bare.push_back((t3 - t2) * 1000);
        }
        const Renderer* r = Display::renderer();
        std::cout << fmt::format("RESULT {:.3f} {:.3f} {:.3f} {}\n", Median(frame), Median(raster), Median(bare),
                                 r ? r->stats().drawCalls : 0);
        rc = 0;
      }
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return rc;
}

struct Row {
  bool ok = false;
  double frame = 0, raster = 0, floor = 0;
  int drawCalls = 0;
};

Row RunChild(const std::string& self, const Screen& screen, Size size, int frames) {
  const std::string cmd = fmt::format("'{}' --one '{}' --size {}x{} --frames {} 2>/dev/null", self, screen.row,
                                      size.w, size.h, frames);
  Row row;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return row;
  char line[512];
  while (std::fgets(line, sizeof line, p)) {
    if (std::sscanf(line, "RESULT %lf %lf %lf %d", &row.frame, &row.raster, &row.floor, &row.drawCalls) == 4) {
      row.ok = true;
    }
  }
  if (pclose(p) != 0) row.ok = false;
  return row;
}

}  // namespace
}  // namespace vx

int main(int argc, char** argv) {
  using namespace vx;
  std::string only, one;
  Size size{540, 960};
  int frames = 90;
  int calls = 0;
  int moving = 0;
  std::string png;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i], v = argv[i + 1];
    if (a == "--only") only = v;
    else if (a == "--one") one = v;
    else if (a == "--png") png = v;
    else if (a == "--moving") moving = std::atoi(v.c_str());
    else if (a == "--calls") calls = std::atoi(v.c_str());
    else if (a == "--frames") frames = std::max(1, std::atoi(v.c_str()));
    else if (a == "--size") std::sscanf(v.c_str(), "%dx%d", &size.w, &size.h);
  }
  if (!one.empty()) {
    for (const Screen& s : kScreens) {
      if (one == s.row) return RunOne(s, size, frames, calls, png, moving);
    }
    std::cerr << "no screen " << one << "\n";
    return 2;
  }
  const std::string self = "/proc/self/exe";
  int over = 0, failed = 0;
  std::cout << fmt::format("{:<18} {:>9}  {:>8} {:>8} {:>8} {:>6} {:>6}\n", "screen", "size", "frame", "raster", "floor",
                           "ratio", "calls");
  for (const Size sz : kSizes) {
    for (const Screen& s : kScreens) {
      if (!only.empty() && only != s.row) continue;
      // The child's own path: /proc/self/exe read here is this program.
      const Row r = RunChild(std::filesystem::read_symlink(self).string(), s, sz, frames);
      const std::string dims = fmt::format("{}x{}", sz.w, sz.h);
      if (!r.ok) {
        ++failed;
        std::cout << fmt::format("{:<18} {:>9}  failed to reach the screen\n", s.row, dims);
        continue;
      }
      const double ratio = r.floor > 0 ? r.frame / r.floor : 0;
      if (ratio > 2) ++over;
      std::cout << fmt::format("{:<18} {:>9}  {:>8.2f} {:>8.2f} {:>8.2f} {:>6.2f} {:>6}\n", s.row, dims, r.frame,
                               r.raster, r.floor, ratio, r.drawCalls);
      std::cout.flush();
    }
  }
  std::cout << fmt::format("{} rows over 2x the floor, {} failed\n", over, failed);
  return failed == 0 ? 0 : 1;
}
