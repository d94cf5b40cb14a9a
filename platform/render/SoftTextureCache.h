#pragma once
// What the software path draws from: an ARGB copy of each texture it meets (converted again only
// when the texture's version changes) and scaled copies at the size they are drawn, kept while
// they keep being drawn at that size, so a still screen never scales a picture twice.
#include "platform/render/Renderer.h"
#include "platform/render/SoftBlit.h"

#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace vx {

class Texture;

class SoftTextureCache {
 public:
  /// Scaled copies beyond this many bytes are dropped, least recently drawn first.
  static constexpr std::size_t kScaledBudget = 96u << 20;
  /// Entries not drawn for this many frames are dropped.
  static constexpr std::uint64_t kKeepFrames = 120;

  struct Source {
    std::vector<std::uint32_t> argb;
    PixelRef pixels;
    std::uint32_t version = 0;
    bool opaque = false;   ///< every alpha is 255
    bool uniform = false;  ///< every pixel is `pixel`
    std::uint32_t pixel = 0;
    std::uint64_t lastFrame = 0;
  };

  /// The ARGB copy of `tex`; null for an empty texture.
  const Source* Get(const Texture& tex, std::uint64_t frame, RenderStats& stats);
  /// The region `src` of `source` scaled bilinearly to w x h; null when it cannot be made.
  const PixelRef* Scaled(std::uint64_t textureId, const Source& source, const IRect& src, int w, int h,
                         std::uint64_t frame);
  /// Forgets a destroyed texture.
  void Release(std::uint64_t textureId);
  /// Drops what was not drawn lately and keeps the scaled copies within budget.
  void EndFrame(std::uint64_t frame);
  void Clear();
  std::size_t scaledBytes() const { return scaledBytes_; }
  std::size_t scaledCount() const { return scaled_.size(); }
  /// Scaled copies made since the start.
  std::size_t scaledMade() const { return scaledMade_; }

 private:
  struct Key {
    std::uint64_t id;
    std::uint32_t version;
    int sx, sy, sw, sh, w, h;
    auto Tie() const { return std::tie(id, version, sx, sy, sw, sh, w, h); }
    bool operator<(const Key& o) const { return Tie() < o.Tie(); }
  };
  struct ScaledCopy {
    std::vector<std::uint32_t> argb;
    PixelRef pixels;
    std::uint64_t lastFrame = 0;
  };
  std::unordered_map<std::uint64_t, Source> sources_;
  std::map<Key, ScaledCopy> scaled_;
  std::size_t scaledBytes_ = 0;
  std::size_t scaledMade_ = 0;
};

}  // namespace vx
