#include "map/FlagPicture.h"

#include "core/GameContext.h"
#include "levels/LevelData.h"
#include "map/MapData.h"
#include "platform/log/Log.h"
#include "platform/storage/ResourceStore.h"
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <map>
#include <set>
#include <vector>

namespace vx {
namespace {

// Filled parts are shared while drawn, and the first ones made are kept within a budget so that
// a later visit shows the finished countries at once. Once full, later parts are made again on
// each visit rather than pushing out others: the map asks for all of them in the same order
// every time, which would make a least-recently-used list miss on every one.
struct PartCache {
  std::map<std::string, std::weak_ptr<Sprite>, std::less<>> shared;
  /// Levels and parts that cannot be made, so that each is logged once.
  std::set<std::string, std::less<>> missing;
  std::vector<std::shared_ptr<Sprite>> kept;
  std::set<std::string, std::less<>> keptLevels;
  std::size_t keptBytes = 0;
};

PartCache& Parts() { return GameContext::Current().slots.Get<PartCache>(); }

void Keep(PartCache& cache, std::string_view level, const std::shared_ptr<Sprite>& sprite) {
  // A country seen up close on one visit and from afar on another would otherwise be kept
  // twice, and the kept set would go on growing with every new view of the map.
  if (cache.keptLevels.contains(level) || cache.keptLevels.size() >= FlagPicture::KeptCountries) return;
  if (cache.keptBytes + sprite->ByteSize() > FlagPicture::KeptPartBytes) return;
  cache.keptLevels.emplace(level);
  cache.keptBytes += sprite->ByteSize();
  cache.kept.push_back(sprite);
}

std::string PartKey(const MapPartData& part, std::string_view level, float density) {
  return fmt::format("{}|{}|{:.2f}", part.mask, level, density);
}

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); }

/// Source-over of a colour with coverage `a` (0..1) onto pixel `p`.
void Blend(std::uint8_t* p, float r, float g, float b, float a) {
  if (a <= 0) return;
  if (a >= 1) {  // the inside of a region
    p[0] = ToByte(r);
    p[1] = ToByte(g);
    p[2] = ToByte(b);
    p[3] = 255;
    return;
  }
  const float da = p[3] / 255.0f;
  const float oa = a + da * (1 - a);
  if (oa <= 0) return;
  auto mix = [&](std::uint8_t dst, float src) { return (src * a + dst / 255.0f * da * (1 - a)) / oa; };
  p[0] = ToByte(mix(p[0], r));
  p[1] = ToByte(mix(p[1], g));
  p[2] = ToByte(mix(p[2], b));
  p[3] = ToByte(oa);
}

/// Linear filtering along one axis: output pixel i reads source pixels lo[i] and hi[i] with
/// weight frac[i] on hi. Source indexes are clamped to the picture, so that a cropped mask does
/// not fade at its crop.
struct Axis {
  std::vector<int> lo, hi;
  std::vector<float> frac;
  /// Output pixels [first, last) whose centres map to `scale` * (i + 0.5) - offset in source
  /// pixels, over a source of `size` pixels.
  Axis(int first, int last, float scale, float offset, int size) {
    const int n = std::max(0, last - first);
    lo.resize(n);
    hi.resize(n);
    frac.resize(n);
    for (int i = 0; i < n; ++i) {
      const float x = (first + i + 0.5f) * scale - offset - 0.5f;
      const int x0 = static_cast<int>(std::floor(x));
      frac[i] = x - x0;
      lo[i] = std::clamp(x0, 0, size - 1);
      hi[i] = std::clamp(x0 + 1, 0, size - 1);
    }
  }
};

const std::uint8_t* Pixel(const Bitmap& b, int x, int y) {
  return &b.pixels[(static_cast<std::size_t>(y) * b.width + x) * 4];
}

/// Coverage (0..1) of `b` at column i of `xs` and row j of `ys`.
float Alpha(const Bitmap& b, const Axis& xs, std::size_t i, const Axis& ys, std::size_t j) {
  const float fx = xs.frac[i], fy = ys.frac[j];
  const float top = Pixel(b, xs.lo[i], ys.lo[j])[3] * (1 - fx) + Pixel(b, xs.hi[i], ys.lo[j])[3] * fx;
  const float bottom = Pixel(b, xs.lo[i], ys.hi[j])[3] * (1 - fx) + Pixel(b, xs.hi[i], ys.hi[j])[3] * fx;
  return (top * (1 - fy) + bottom * fy) / 255.0f;
}

/// Colour (straight, 0..1) and alpha of `b` there, filtered with premultiplied alpha.
void Colour(const Bitmap& b, const Axis& xs, std::size_t i, const Axis& ys, std::size_t j, float out[4]) {
  const float fx = xs.frac[i], fy = ys.frac[j];
  const std::uint8_t* p[4] = {Pixel(b, xs.lo[i], ys.lo[j]), Pixel(b, xs.hi[i], ys.lo[j]),
                              Pixel(b, xs.lo[i], ys.hi[j]), Pixel(b, xs.hi[i], ys.hi[j])};
  if ((p[0][3] | p[1][3] | p[2][3] | p[3][3]) == 0) {
    out[3] = 0;
    return;
  }
  const float w[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
  float r = 0, g = 0, bl = 0, a = 0;
  for (int k = 0; k < 4; ++k) {
    const float wa = w[k] * p[k][3];
    r += wa * p[k][0];
    g += wa * p[k][1];
    bl += wa * p[k][2];
    a += wa;
  }
  out[3] = a / 255.0f;
  if (a <= 0) return;
  out[0] = r / a / 255.0f;
  out[1] = g / a / 255.0f;
  out[2] = bl / a / 255.0f;
}

}  // namespace

Bitmap FlagPicture::Compose(const LevelData& level, int side) {
  const FlagTemplate& flag = level.flagPrefab;
  if (flag.width <= 0 || flag.height <= 0 || side <= 0) return {};
  const float unitsPerPixel = std::max(flag.width, flag.height) / static_cast<float>(side);
  return Compose(level, std::max(1, static_cast<int>(std::lround(flag.width / unitsPerPixel))),
                 std::max(1, static_cast<int>(std::lround(flag.height / unitsPerPixel))));
}

Bitmap FlagPicture::Compose(const LevelData& level, int width, int height) {
  const FlagTemplate& flag = level.flagPrefab;
  Bitmap out;
  if (flag.width <= 0 || flag.height <= 0 || width <= 0 || height <= 0) return out;
  out.width = width;
  out.height = height;
  out.pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
  // Flag units per output pixel, across and down.
  const float ux = flag.width / static_cast<float>(width), uy = flag.height / static_cast<float>(height);
  auto& store = ResourceStore::Instance();

  for (std::size_t i = 0; i < flag.dyeAreas.size(); ++i) {
    const DyeAreaData& area = flag.dyeAreas[i];
    const int colorIndex = i < level.correctOrder.size() ? level.correctOrder[i] : -1;
    if (colorIndex < 0 || colorIndex >= static_cast<int>(level.colors.size())) continue;
    const Color c = level.colors[static_cast<std::size_t>(colorIndex)];
    std::optional<Bitmap> mask = store.LoadImage(area.mask + ".png");
    if (!mask || mask->width == 0) continue;
    // Only the output pixels over the mask's box are visited.
    const float x0 = area.x / flag.maskScale, y0 = area.y / flag.maskScale;
    const int px0 = std::max(0, static_cast<int>(x0 / ux));
    const int py0 = std::max(0, static_cast<int>(y0 / uy));
    const int px1 = std::min(width, static_cast<int>(std::ceil((x0 + area.w / flag.maskScale) / ux)));
    const int py1 = std::min(height, static_cast<int>(std::ceil((y0 + area.h / flag.maskScale) / uy)));
    const Axis xs(px0, px1, ux * flag.maskScale, static_cast<float>(area.x), mask->width);
    const Axis ys(py0, py1, uy * flag.maskScale, static_cast<float>(area.y), mask->height);
    for (int py = py0; py < py1; ++py) {
      std::uint8_t* row = &out.pixels[static_cast<std::size_t>(py) * width * 4];
      for (int px = px0; px < px1; ++px) {
        const float a = Alpha(*mask, xs, static_cast<std::size_t>(px - px0), ys, static_cast<std::size_t>(py - py0));
        if (a > 0) Blend(row + static_cast<std::size_t>(px) * 4, c.r, c.g, c.b, a);
      }
    }
  }

  if (std::optional<Bitmap> outline = store.LoadImage(flag.flagLayout + ".png"); outline && outline->width > 0) {
    const Axis xs(0, width, ux * flag.outlineScale, 0, outline->width);
    const Axis ys(0, height, uy * flag.outlineScale, 0, outline->height);
    float s[4] = {};
    for (int py = 0; py < height; ++py) {
      std::uint8_t* row = &out.pixels[static_cast<std::size_t>(py) * width * 4];
      for (int px = 0; px < width; ++px) {
        Colour(*outline, xs, static_cast<std::size_t>(px), ys, static_cast<std::size_t>(py), s);
        if (s[3] > 0) Blend(row + static_cast<std::size_t>(px) * 4, s[0], s[1], s[2], s[3]);
      }
    }
  }
  return out;
}

bool FlagPicture::HasFilledPart(const MapPartData& part, std::string_view level, float density) {
  auto& shared = Parts().shared;
  auto it = shared.find(PartKey(part, level, density));
  return it != shared.end() && !it->second.expired();
}

std::shared_ptr<Sprite> FlagPicture::FilledPart(const MapPartData& part, float maskScale, std::string_view level,
                                                float density) {
  auto& cache = Parts();
  const std::string key = PartKey(part, level, density);
  if (auto it = cache.shared.find(key); it != cache.shared.end()) {
    if (auto live = it->second.lock()) return live;
  }
  if (cache.missing.contains(key) || cache.missing.contains(level)) return nullptr;
  auto data = ResourceStore::Instance().Load<LevelData>(level);
  if (!data) {
    Log::Warning("[Map] no flag for {}", level);
    cache.missing.emplace(level);
    return nullptr;
  }
  std::optional<Bitmap> mask = ResourceStore::Instance().LoadImage(part.mask + ".png");
  if (!mask || mask->width == 0 || maskScale <= 0 || density <= 0) {
    Log::Warning("[Map] no shape {}", part.mask);
    cache.missing.insert(key);
    return nullptr;
  }
  // The shape's box in map units, at the density it is drawn.
  const float perMaskPixel = density / maskScale;
  const int width = std::max(1, static_cast<int>(std::lround(mask->width * perMaskPixel)));
  const int height = std::max(1, static_cast<int>(std::lround(mask->height * perMaskPixel)));
  Bitmap out = Compose(*data, width, height);
  if (out.width != width) {
    cache.missing.insert(key);
    return nullptr;
  }
  const Axis xs(0, width, mask->width / static_cast<float>(width), 0, mask->width);
  const Axis ys(0, height, mask->height / static_cast<float>(height), 0, mask->height);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = &out.pixels[static_cast<std::size_t>(y) * width * 4];
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
      p[3] = ToByte(Alpha(*mask, xs, static_cast<std::size_t>(x), ys, static_cast<std::size_t>(y)) * p[3] / 255.0f);
    }
  }
  std::shared_ptr<Sprite> sprite = Sprite::FromImage(key, std::move(out));
  std::erase_if(cache.shared, [](const auto& e) { return e.second.expired(); });
  cache.shared.insert_or_assign(key, sprite);
  Keep(cache, level, sprite);
  return sprite;
}

void FlagPicture::Clear() { Parts() = PartCache{}; }

std::size_t FlagPicture::KeptBytes() { return Parts().keptBytes; }

}  // namespace vx
