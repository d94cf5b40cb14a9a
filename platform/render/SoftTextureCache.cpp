#include "platform/render/SoftTextureCache.h"

#include "platform/log/Log.h"
#include "platform/render/Texture.h"

#include <SDL.h>

#include <algorithm>

namespace vx {

const SoftTextureCache::Source* SoftTextureCache::Get(const Texture& tex, std::uint64_t frame, RenderStats& stats) {
  const Bitmap& img = tex.image();
  if (img.width <= 0 || img.height <= 0) return nullptr;
  auto [it, inserted] = sources_.try_emplace(tex.id());
  Source& s = it->second;
  s.lastFrame = frame;
  if (!inserted && s.version == tex.version()) return &s;
  s.argb.resize(static_cast<std::size_t>(img.width) * img.height);
  SDL_ConvertPixels(img.width, img.height, SDL_PIXELFORMAT_RGBA32, img.pixels.data(), img.width * 4,
                    SDL_PIXELFORMAT_ARGB8888, s.argb.data(), img.width * 4);
  s.pixels = {s.argb.data(), img.width, img.height, img.width};
  s.version = tex.version();
  s.pixel = s.argb.front();
  s.opaque = true;
  s.uniform = true;
  for (std::uint32_t p : s.argb) {
    s.opaque = s.opaque && (p >> 24) == 255;
    s.uniform = s.uniform && p == s.pixel;
    if (!s.opaque && !s.uniform) break;
  }
  ++stats.textureUploads;
  ++stats.totalUploads;
  return &s;
}

const PixelRef* SoftTextureCache::Scaled(std::uint64_t id, const Source& source, const IRect& src, int w, int h,
                                         std::uint64_t frame) {
  if (w <= 0 || h <= 0 || src.Empty()) return nullptr;
  const Key key{id, source.version, src.x, src.y, src.w, src.h, w, h};
  auto it = scaled_.find(key);
  if (it != scaled_.end()) {
    it->second.lastFrame = frame;
    return &it->second.pixels;
  }
  ScaledCopy entry;
  entry.argb.resize(static_cast<std::size_t>(w) * h);
  entry.pixels = {entry.argb.data(), w, h, w};
  entry.lastFrame = frame;
  // Same format, no blending: SDL's linear stretch writes straight into the copy.
  SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(source.pixels.data),
                                                         source.pixels.width, source.pixels.height, 32,
                                                         source.pixels.stride * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(entry.argb.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
  bool ok = from && to;
  if (ok) {
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_Rect s{src.x, src.y, src.w, src.h};
    SDL_Rect d{0, 0, w, h};
    ok = SDL_SoftStretchLinear(from, &s, to, &d) == 0;
    if (!ok) Log::Warning("[Render] scaled copy {}x{} failed: {}", w, h, SDL_GetError());
  }
  if (from) SDL_FreeSurface(from);
  if (to) SDL_FreeSurface(to);
  if (!ok) return nullptr;
  scaledBytes_ += entry.argb.size() * 4;
  ++scaledMade_;
  auto [pos, _] = scaled_.emplace(key, std::move(entry));
  // The vector moved with its buffer; the view still points at it.
  return &pos->second.pixels;
}

void SoftTextureCache::Release(std::uint64_t id) {
  sources_.erase(id);
  for (auto it = scaled_.lower_bound(Key{id, 0, 0, 0, 0, 0, 0, 0}); it != scaled_.end() && it->first.id == id;) {
    scaledBytes_ -= it->second.argb.size() * 4;
    it = scaled_.erase(it);
  }
}

void SoftTextureCache::EndFrame(std::uint64_t frame) {
  // A copy not drawn this frame is stale when its picture was drawn otherwise (moved under a
  // crop, or resized): a picture in motion keeps only its latest copies.
  std::vector<std::uint64_t> drawn;
  for (const auto& [key, entry] : scaled_) {
    if (entry.lastFrame == frame && (drawn.empty() || drawn.back() != key.id)) drawn.push_back(key.id);
  }
  for (auto it = scaled_.begin(); it != scaled_.end();) {
    const bool current = it->second.lastFrame == frame;
    const bool superseded = !current && std::binary_search(drawn.begin(), drawn.end(), it->first.id);
    if (superseded || frame - it->second.lastFrame > kKeepFrames || (scaledBytes_ > kScaledBudget && !current)) {
      scaledBytes_ -= it->second.argb.size() * 4;
      it = scaled_.erase(it);
    } else {
      ++it;
    }
  }
  if (frame % 120 == 0) {
    for (auto it = sources_.begin(); it != sources_.end();) {
      it = frame - it->second.lastFrame > kKeepFrames * 5 ? sources_.erase(it) : std::next(it);
    }
  }
}

void SoftTextureCache::Clear() {
  sources_.clear();
  scaled_.clear();
  scaledBytes_ = 0;
}

}  // namespace vx
