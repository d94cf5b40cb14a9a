#include "platform/render/SdlDrawer.h"

#include "platform/log/Log.h"
#include "platform/render/SoftBlit.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>

namespace vx {

static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {
// Textures not drawn for this many frames are freed (their owner may be gone).
constexpr std::uint64_t kEvictFrames = 600;

// RGBA bytes into ARGB8888 words, rows of `pitch` bytes. On a little-endian machine that is a
// swap of the first and third byte of each word, done four words at a time (a third of the time
// SDL_ConvertPixels takes for a video frame).
void RgbaToArgb(const Bitmap& img, void* out, int pitch) {
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
  using Words = std::uint32_t __attribute__((vector_size(16)));
  const std::size_t rowBytes = static_cast<std::size_t>(img.width) * 4;
  for (int y = 0; y < img.height; ++y) {
    const std::uint8_t* src = img.pixels.data() + static_cast<std::size_t>(y) * rowBytes;
    auto* dst = static_cast<std::uint8_t*>(out) + static_cast<std::ptrdiff_t>(y) * pitch;
    std::size_t x = 0;
    for (; x + sizeof(Words) <= rowBytes; x += sizeof(Words)) {
      Words p;
      std::memcpy(&p, src + x, sizeof p);
      p = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
      std::memcpy(dst + x, &p, sizeof p);
    }
    for (; x < rowBytes; x += 4) {
      std::uint32_t p;
      std::memcpy(&p, src + x, 4);
      p = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
      std::memcpy(dst + x, &p, 4);
    }
  }
#else
  SDL_ConvertPixels(img.width, img.height, SDL_PIXELFORMAT_RGBA32, img.pixels.data(), img.width * 4,
                    SDL_PIXELFORMAT_ARGB8888, out, pitch);
#endif
}

SDL_Rect ToRect(float x, float y, float w, float h) {
  const int x0 = static_cast<int>(std::floor(x + 0.5f));
  const int y0 = static_cast<int>(std::floor(y + 0.5f));
  const int x1 = static_cast<int>(std::floor(x + w + 0.5f));
  const int y1 = static_cast<int>(std::floor(y + h + 0.5f));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

/// A one-coloured picture tinted: the colour it draws.
Color8 Tinted(std::uint32_t argb, Color8 t) {
  auto mul = [](std::uint32_t a, std::uint32_t b) { return static_cast<std::uint8_t>((a * b + 127) / 255); };
  return {mul((argb >> 16) & 255, t.r), mul((argb >> 8) & 255, t.g), mul(argb & 255, t.b), mul(argb >> 24, t.a)};
}

/// The part of a scaled source needed for the visible span [v0, v0 + vw) of a destination
/// span [d0, d0 + dw) drawn from source texels [s0, s0 + sw): whole texels with one to spare on
/// each side for the filter, and where their scaled copy lands.
struct Span {
  int s0, sw, o0, ow;
};
Span CropSpan(int d0, int dw, int s0, int sw, int v0, int vw) {
  const double k = static_cast<double>(sw) / dw;
  const int a = std::max(s0, static_cast<int>(std::floor(s0 + (v0 - d0) * k)) - 1);
  const int b = std::min(s0 + sw, static_cast<int>(std::ceil(s0 + (v0 + vw - d0) * k)) + 1);
  const int o0 = static_cast<int>(std::lround(d0 + (a - s0) / k));
  const int o1 = static_cast<int>(std::lround(d0 + (b - s0) / k));
  return {a, b - a, o0, o1 - o0};
}

constexpr std::uint16_t kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
std::uint32_t g_white = 0xFFFFFFFFu;
}  // namespace

void ReplaySdlRecording(SDL_Renderer* r, const SdlRecording& rec) {
  using K = SdlRecording::Kind;
  for (const auto& c : rec.calls) {
    switch (c.kind) {
      case K::Clear:
        SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, 255);
        SDL_RenderClear(r);
        break;
      case K::Copy:
        SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
        SDL_SetTextureAlphaMod(c.texture, c.color.a);
        SDL_RenderCopyF(r, c.texture, &c.src, &c.dst);
        break;
      case K::Fill:
        SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderFillRectF(r, &c.dst);
        break;
      case K::Geometry:
        SDL_RenderGeometry(r, c.texture,
                           reinterpret_cast<const SDL_Vertex*>(rec.vertices.data() + c.firstVertex),
                           static_cast<int>(c.vertexCount), rec.indices.data() + c.firstIndex,
                           static_cast<int>(c.indexCount));
        break;
      case K::Clip:
        SDL_RenderSetClipRect(r, &c.src);
        break;
      case K::NoClip:
        SDL_RenderSetClipRect(r, nullptr);
        break;
    }
  }
}

SdlDrawer::SdlDrawer(SDL_Renderer* renderer) : renderer_(renderer), sideFill_(renderer) {}

SdlDrawer::~SdlDrawer() { ReleaseAll(); }

void SdlDrawer::ReleaseAll() {
  sideFill_.Release();
  for (auto& [id, c] : textures_) SDL_DestroyTexture(c.texture);
  textures_.clear();
  for (auto& [id, d] : drops_) {
    if (d.texture) SDL_DestroyTexture(d.texture);
  }
  drops_.clear();
  soft_.Clear();
}

PixelRef SdlDrawer::Target() const {
  return {static_cast<std::uint32_t*>(direct_->pixels), direct_->w, direct_->h, direct_->pitch / 4};
}

IRect SdlDrawer::ClipRect() const {
  const IRect all{0, 0, direct_->w, direct_->h};
  if (clipStack_.empty()) return all;
  const SDL_Rect& r = clipStack_.back();
  return IRect{r.x, r.y, r.w, r.h}.Intersect(all);
}

void SdlDrawer::SyncSdl() {
  if (!sdlQueued_) return;
  SDL_RenderFlush(renderer_);
  sdlQueued_ = false;
}

void SdlDrawer::Geometry(SDL_Texture* t, const Vertex* v, int nv, const int* idx, int ni) {
  SDL_RenderGeometry(renderer_, t, reinterpret_cast<const SDL_Vertex*>(v), nv, idx, ni);
  sdlQueued_ = true;
}

void SdlDrawer::DrawRectDirect(const DrawCommand& c, RenderStats& stats) {
  const int x0 = static_cast<int>(std::round(c.x)), y0 = static_cast<int>(std::round(c.y));
  const IRect d{x0, y0, static_cast<int>(std::round(c.x + c.w)) - x0, static_cast<int>(std::round(c.y + c.h)) - y0};
  const IRect v = d.Intersect(ClipRect());
  if (v.Empty()) return;
  const PixelRef out = Target();
  if (!c.texture) {
    SyncSdl();
    SoftBlit::Fill(out, v, c.color);
    return;
  }
  const SoftTextureCache::Source* s = soft_.Get(*c.texture, frame_, stats);
  if (!s) return;
  const SDL_Rect r = ToRect(c.sx, c.sy, c.sw, c.sh);
  const IRect src = IRect{r.x, r.y, r.w, r.h}.Intersect({0, 0, s->pixels.width, s->pixels.height});
  if (src.Empty()) return;
  SyncSdl();
  if (s->uniform) {
    SoftBlit::Fill(out, v, Tinted(s->pixel, c.color));
    return;
  }
  if (src.w == d.w && src.h == d.h) {
    SoftBlit::Copy(out, v.x, v.y, s->pixels, src.x + v.x - d.x, src.y + v.y - d.y, v.w, v.h, c.color, s->opaque);
    return;
  }
  if (v.x == d.x && v.y == d.y && v.w == d.w && v.h == d.h) {
    if (const PixelRef* p = soft_.Scaled(c.texture->id(), *s, src, d.w, d.h, frame_)) {
      SoftBlit::Copy(out, v.x, v.y, *p, 0, 0, v.w, v.h, c.color, s->opaque);
    }
    return;
  }
  // Partly hidden: scale only the texels that show.
  const Span sx = CropSpan(d.x, d.w, src.x, src.w, v.x, v.w);
  const Span sy = CropSpan(d.y, d.h, src.y, src.h, v.y, v.h);
  const PixelRef* p = soft_.Scaled(c.texture->id(), *s, {sx.s0, sy.s0, sx.sw, sy.sw}, sx.ow, sy.ow, frame_);
  if (!p) return;
  const IRect shown = v.Intersect({sx.o0, sy.o0, sx.ow, sy.ow});
  SoftBlit::Copy(out, shown.x, shown.y, *p, shown.x - sx.o0, shown.y - sy.o0, shown.w, shown.h, c.color, s->opaque);
}

void SdlDrawer::DrawTrianglesDirect(const DrawCommand& c, const DrawList& list, RenderStats& stats) {
  const Vertex* verts = list.vertices().data() + c.firstVertex;
  const int* idx = list.indices().data() + c.firstIndex;
  bool quads = c.vertexCount % 4 == 0 && c.indexCount == c.vertexCount / 4 * 6;
  for (std::uint32_t i = 0; quads && i < c.indexCount; ++i) {
    quads = idx[i] == static_cast<int>(i / 6 * 4 + kQuadIndices[i % 6]);
  }
  const SoftTextureCache::Source* s = c.texture ? soft_.Get(*c.texture, frame_, stats) : nullptr;
  if (c.texture && !s) return;
  if (!quads) {
    SDL_Texture* t = c.texture ? Upload(*c.texture, stats) : nullptr;
    if (!c.texture || t) Geometry(t, verts, static_cast<int>(c.vertexCount), idx, static_cast<int>(c.indexCount));
    return;
  }
  const PixelRef src = s ? s->pixels : PixelRef{&g_white, 1, 1, 1};
  const PixelRef out = Target();
  const IRect clip = ClipRect();
  SyncSdl();
  for (std::uint32_t q = 0; q < c.vertexCount / 4; ++q) {
    if (SoftBlit::Quad(out, clip, src, verts + q * 4)) continue;
    // Not a parallelogram, or its corners differ in colour: SDL draws that one.
    SDL_Texture* t = c.texture ? Upload(*c.texture, stats) : nullptr;
    if (c.texture && !t) continue;
    static constexpr int kIdx[6] = {0, 1, 2, 0, 2, 3};
    Geometry(t, verts + q * 4, 4, kIdx, 6);
    SyncSdl();
  }
}

SDL_Texture* SdlDrawer::Upload(const Texture& tex, RenderStats& stats) {
  auto [it, inserted] = textures_.try_emplace(tex.id());
  Cached& c = it->second;
  c.lastFrame = frame_;
  if (!inserted && c.version == tex.version() && c.texture) return c.texture;
  const Bitmap& img = tex.image();
  if (img.width <= 0 || img.height <= 0) return nullptr;
  int tw = 0, th = 0;
  if (c.texture) SDL_QueryTexture(c.texture, nullptr, nullptr, &tw, &th);
  const bool resized = !c.texture || tw != img.width || th != img.height;
  // A texture rewritten in place (a playing video) becomes a streaming one on its second upload:
  // its pixels are then converted straight into the renderer's buffer, with no copy between.
  const bool stream = c.streaming || (!resized && c.texture);
  if (resized || stream != c.streaming) {
    if (c.texture) SDL_DestroyTexture(c.texture);
    c.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                  stream ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                  img.width, img.height);
    if (!c.texture) {
      Log::Warning("[Render] texture {}x{} failed: {}", img.width, img.height, SDL_GetError());
      textures_.erase(it);
      return nullptr;
    }
    c.streaming = stream;
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(c.texture, SDL_ScaleModeLinear);
  }
  void* locked = nullptr;
  int pitch = 0;
  if (c.streaming && SDL_LockTexture(c.texture, nullptr, &locked, &pitch) == 0) {
    RgbaToArgb(img, locked, pitch);
    SDL_UnlockTexture(c.texture);
  } else {
    std::unique_ptr<std::uint32_t[]> argb(new std::uint32_t[static_cast<std::size_t>(img.width) * img.height]);
    RgbaToArgb(img, argb.get(), img.width * 4);
    SDL_UpdateTexture(c.texture, nullptr, argb.get(), img.width * 4);
  }
  c.version = tex.version();
  ++stats.textureUploads;
  ++stats.totalUploads;
  return c.texture;
}

void SdlDrawer::Copy(SDL_Texture* t, const SDL_Rect& src, const SDL_FRect& dst, Color8 color) {
  SDL_SetTextureColorMod(t, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(t, color.a);
  SDL_RenderCopyF(renderer_, t, &src, &dst);
  sdlQueued_ = true;
  if (recording_) {
    recording_->calls.push_back({SdlRecording::Kind::Copy, t, src, dst,
                                 {color.r, color.g, color.b, color.a}, 0, 0, 0, 0});
  }
}

void SdlDrawer::Fill(const SDL_FRect& dst, Color8 color) {
  // Opaque fills replace: SDL's blended fill costs a blend per pixel even at full alpha.
  if (color.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderFillRectF(renderer_, &dst);
  if (color.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  sdlQueued_ = true;
  if (recording_) {
    recording_->calls.push_back({SdlRecording::Kind::Fill, nullptr, {}, dst,
                                 {color.r, color.g, color.b, color.a}, 0, 0, 0, 0});
  }
}

void SdlDrawer::ApplyClip() {
  if (clipStack_.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (recording_) recording_->calls.push_back({SdlRecording::Kind::NoClip, nullptr, {}, {}, {}, 0, 0, 0, 0});
    return;
  }
  const SDL_Rect& r = clipStack_.back();
  SDL_RenderSetClipRect(renderer_, &r);
  if (recording_) recording_->calls.push_back({SdlRecording::Kind::Clip, nullptr, r, {}, {}, 0, 0, 0, 0});
}

void SdlDrawer::DrawDrop(const DrawCommand& c, const Letterbox&, RenderStats& stats) {
  if (!c.texture) return;
  Drop& d = drops_[c.cacheKey];
  d.lastFrame = frame_;
  const bool same = d.maskId == c.texture->id() && d.maskVersion == c.texture->version() &&
                    d.params.x == c.x && d.params.y == c.y && d.params.w == c.w &&
                    d.params.h == c.h && d.params.cx == c.cx && d.params.cy == c.cy &&
                    d.params.radius == c.radius && d.params.color == c.color;
  if (!same) {
    d.params = c;
    d.maskId = c.texture->id();
    d.maskVersion = c.texture->version();
    d.visible = CompositeDrop(c, c.texture->image(), outW_, outH_, d.raster);
    d.uploaded = false;
  }
  if (!d.visible) return;
  if (directFrame_) {
    const IRect shown = IRect{d.raster.x, d.raster.y, d.raster.width, d.raster.height}.Intersect(ClipRect());
    if (shown.Empty()) return;
    SyncSdl();
    const PixelRef px{d.raster.pixels.data(), d.raster.width, d.raster.height, d.raster.width};
    SoftBlit::Copy(Target(), shown.x, shown.y, px, shown.x - d.raster.x, shown.y - d.raster.y, shown.w, shown.h,
                   {255, 255, 255, 255}, false);
    return;
  }
  if (!d.uploaded) {
    if (!d.texture || d.texW < d.raster.width || d.texH < d.raster.height) {
      if (d.texture) SDL_DestroyTexture(d.texture);
      // Room to grow: a drop expands over several frames.
      d.texW = std::max(d.raster.width, d.texW * 3 / 2);
      d.texH = std::max(d.raster.height, d.texH * 3 / 2);
      d.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, d.texW, d.texH);
      if (!d.texture) {
        d.texW = d.texH = 0;
        return;
      }
      SDL_SetTextureBlendMode(d.texture, SDL_BLENDMODE_BLEND);
    }
    SDL_Rect area{0, 0, d.raster.width, d.raster.height};
    SDL_UpdateTexture(d.texture, &area, d.raster.pixels.data(), d.raster.width * 4);
    d.uploaded = true;
    ++stats.textureUploads;
    ++stats.totalUploads;
  }
  SDL_Rect src{0, 0, d.raster.width, d.raster.height};
  SDL_FRect dst{static_cast<float>(d.raster.x), static_cast<float>(d.raster.y),
                static_cast<float>(d.raster.width), static_cast<float>(d.raster.height)};
  Copy(d.texture, src, dst, {255, 255, 255, 255});
}

bool SdlDrawer::Draw(const DrawList& list, const Letterbox& box, Color clear, RenderStats& stats, const int* area) {
  ++frame_;
  stats.textureUploads = 0;
  stats.drawCalls = 0;
  stats.commands = static_cast<int>(list.commands().size());
  ++stats.frames;
  outW_ = box.outputWidth;
  outH_ = box.outputHeight;
  for (std::uint64_t id : Texture::TakeReleased()) {
    auto it = textures_.find(id);
    if (it != textures_.end()) {
      SDL_DestroyTexture(it->second.texture);
      textures_.erase(it);
    }
    soft_.Release(id);
  }
  if (recording_) recording_->Clear();

  clipStack_.clear();
  const Color8 cc = Color8::From(clear);
  const bool bars = box.offsetX >= 0.5f || box.offsetY >= 0.5f;
  directFrame_ = directEnabled && direct_ && !recording_ &&
                 (direct_->format->format == SDL_PIXELFORMAT_ARGB8888 || direct_->format->format == SDL_PIXELFORMAT_RGB888) &&
                 !SDL_MUSTLOCK(direct_);
  // With bars, SDL draws the frame into a texture first so the bars can show the screen's own
  // edge; the direct path fills them from the pixels it drew.
  const bool filled = bars && !directFrame_ && sideFill_.Begin(box);
  sdlQueued_ = true;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  // On whole pixels, as the commands' edges are: a half-pixel edge would leave a column of the
  // bars' black inside the canvas.
  const SDL_Rect canvasPx =
      ToRect(box.offsetX, box.offsetY, box.reference.x * box.scale, box.reference.y * box.scale);
  const SDL_FRect canvasArea{static_cast<float>(canvasPx.x), static_cast<float>(canvasPx.y),
                             static_cast<float>(canvasPx.w), static_cast<float>(canvasPx.h)};
  // Everything drawn stays inside this: the canvas between bars, or the part asked for.
  std::optional<SDL_Rect> base;
  if (bars) {
    base = canvasPx;
  } else if (area && !recording_) {
    base = SDL_Rect{area[0], area[1], std::max(0, area[2] - area[0]), std::max(0, area[3] - area[1])};
  }
  if (base && !bars) {
    clipStack_.push_back(*base);
    ApplyClip();
    Fill(canvasArea, {cc.r, cc.g, cc.b, 255});
  } else {
    SDL_SetRenderDrawColor(renderer_, bars ? 0 : cc.r, bars ? 0 : cc.g, bars ? 0 : cc.b, 255);
    SDL_RenderClear(renderer_);
    if (recording_) {
      recording_->calls.push_back({SdlRecording::Kind::Clear, nullptr, {}, {},
                                   {static_cast<std::uint8_t>(bars ? 0 : cc.r),
                                    static_cast<std::uint8_t>(bars ? 0 : cc.g),
                                    static_cast<std::uint8_t>(bars ? 0 : cc.b), 255},
                                   0, 0, 0, 0});
    }
  }
  if (bars) {
    Fill(canvasArea, {cc.r, cc.g, cc.b, 255});
    clipStack_.push_back(*base);
    ApplyClip();
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  const auto& verts = list.vertices();
  const auto& idx = list.indices();
  for (const DrawCommand& c : list.commands()) {
    switch (c.op) {
      case DrawOp::Rect: {
        if (directFrame_) {
          DrawRectDirect(c, stats);
          ++stats.drawCalls;
          break;
        }
        // Edges on whole pixels, each rounded once: pieces that share an edge (the nine parts of
        // a sliced image) then meet exactly at any scale, with no background showing between.
        const float x0 = std::round(c.x), y0 = std::round(c.y);
        const SDL_FRect dst{x0, y0, std::round(c.x + c.w) - x0, std::round(c.y + c.h) - y0};
        if (!c.texture) {
          Fill(dst, c.color);
        } else if (SDL_Texture* t = Upload(*c.texture, stats)) {
          const SDL_Rect src = ToRect(c.sx, c.sy, c.sw, c.sh);
          if (src.w <= 0 || src.h <= 0) break;
          Copy(t, src, dst, c.color);
        }
        ++stats.drawCalls;
        break;
      }
      case DrawOp::Triangles: {
        if (directFrame_) {
          DrawTrianglesDirect(c, list, stats);
          ++stats.drawCalls;
          break;
        }
        SDL_Texture* t = c.texture ? Upload(*c.texture, stats) : nullptr;
        if (c.texture && !t) break;
        const auto* v = reinterpret_cast<const SDL_Vertex*>(verts.data() + c.firstVertex);
        SDL_RenderGeometry(renderer_, t, v, static_cast<int>(c.vertexCount),
                           idx.data() + c.firstIndex, static_cast<int>(c.indexCount));
        sdlQueued_ = true;
        if (recording_) {
          const auto fv = static_cast<std::uint32_t>(recording_->vertices.size());
          const auto fi = static_cast<std::uint32_t>(recording_->indices.size());
          recording_->vertices.insert(recording_->vertices.end(), verts.begin() + c.firstVertex,
                                      verts.begin() + c.firstVertex + c.vertexCount);
          recording_->indices.insert(recording_->indices.end(), idx.begin() + c.firstIndex,
                                     idx.begin() + c.firstIndex + c.indexCount);
          recording_->calls.push_back({SdlRecording::Kind::Geometry, t, {}, {}, {}, fv,
                                       c.vertexCount, fi, c.indexCount});
        }
        ++stats.drawCalls;
        break;
      }
      case DrawOp::MaskedDrop:
        DrawDrop(c, box, stats);
        ++stats.drawCalls;
        break;
      case DrawOp::ClipPush: {
        SDL_Rect r = ToRect(c.x, c.y, c.w, c.h);
        if (!clipStack_.empty()) {
          SDL_Rect out;
          if (!SDL_IntersectRect(&r, &clipStack_.back(), &out)) out = {0, 0, 0, 0};
          r = out;
        }
        // SDL treats an empty clip as "no clip"; keep a 1-pixel clip outside the output.
        if (r.w <= 0 || r.h <= 0) r = {-2, -2, 1, 1};
        clipStack_.push_back(r);
        ApplyClip();
        break;
      }
      case DrawOp::ClipPop:
        if (!clipStack_.empty()) clipStack_.pop_back();
        if (base && clipStack_.empty()) clipStack_.push_back(*base);
        ApplyClip();
        break;
    }
  }
  if (!clipStack_.empty()) {
    clipStack_.clear();
    ApplyClip();
  }
  if (filled) sideFill_.End(box);
  if (directFrame_ && bars) {
    SyncSdl();
    SideFill::FillDirect(Target(), box);
  }
  soft_.EndFrame(frame_);

  // Forget what has not been drawn for a while.
  if (frame_ % 120 == 0) {
    for (auto it = textures_.begin(); it != textures_.end();) {
      if (frame_ - it->second.lastFrame > kEvictFrames) {
        SDL_DestroyTexture(it->second.texture);
        it = textures_.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (auto it = drops_.begin(); it != drops_.end();) {
    if (it->second.lastFrame != frame_ && frame_ - it->second.lastFrame > 2) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = drops_.erase(it);
    } else {
      ++it;
    }
  }
  return base && !bars;
}

}  // namespace vx
