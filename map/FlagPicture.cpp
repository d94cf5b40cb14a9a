#include "map/FlagPicture.h"

#include "levels/LevelData.h"
#include "map/MapData.h"
#include "platform/log/Log.h"
#include "platform/storage/ResourceStore.h"
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace vx {
namespace {

// Flags are only a step towards filled parts, so they live while a part is being made.
std::map<std::string, std::weak_ptr<const Bitmap>, std::less<>>& Flags() {
  static std::map<std::string, std::weak_ptr<const Bitmap>, std::less<>> cache;
  return cache;
}

// Filled parts are shared while drawn, and the first ones made are kept within a budget so that
// a later visit shows the finished countries at once. Once full, later parts are made again on
// each visit rather than pushing out others: the map asks for all of them in the same order
// every time, which would make a least-recently-used list miss on every one.
struct PartCache {
  std::map<std::string, std::weak_ptr<Sprite>, std::less<>> shared;
  /// Flags and parts that cannot be made, so that each is logged once.
  std::set<std::string, std::less<>> missing;
  std::vector<std::shared_ptr<Sprite>> kept;
  std::size_t keptBytes = 0;
};

PartCache& Parts() {
  static PartCache cache;
  return cache;
}

void Keep(PartCache& cache, const std::shared_ptr<Sprite>& sprite) {
  if (cache.keptBytes + sprite->ByteSize() > FlagPicture::KeptPartBytes) return;
  cache.keptBytes += sprite->ByteSize();
  cache.kept.push_back(sprite);
}

std::string PartKey(const MapPartData& part, std::string_view level) {
  std::string key = part.mask;
  key += '|';
  key += level;
  return key;
}

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

/// Source-over of a colour with coverage `a` (0..1) onto pixel `p`.
void Blend(std::uint8_t* p, float r, float g, float b, float a) {
  if (a <= 0) return;
  const float da = p[3] / 255.0f;
  const float oa = a + da * (1 - a);
  if (oa <= 0) return;
  auto mix = [&](std::uint8_t dst, float src) { return (src * a + dst / 255.0f * da * (1 - a)) / oa; };
  p[0] = ToByte(mix(p[0], r));
  p[1] = ToByte(mix(p[1], g));
  p[2] = ToByte(mix(p[2], b));
  p[3] = ToByte(oa);
}

}  // namespace

Bitmap FlagPicture::Compose(const LevelData& level, int side) {
  const FlagTemplate& flag = level.flagPrefab;
  Bitmap out;
  if (flag.width <= 0 || flag.height <= 0) return out;
  const float unitsPerPixel = std::max(flag.width, flag.height) / static_cast<float>(side);
  out.width = std::max(1, static_cast<int>(std::lround(flag.width / unitsPerPixel)));
  out.height = std::max(1, static_cast<int>(std::lround(flag.height / unitsPerPixel)));
  out.pixels.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
  auto& store = ResourceStore::Instance();

  for (std::size_t i = 0; i < flag.dyeAreas.size(); ++i) {
    const DyeAreaData& area = flag.dyeAreas[i];
    const int colorIndex = i < level.correctOrder.size() ? level.correctOrder[i] : -1;
    if (colorIndex < 0 || colorIndex >= static_cast<int>(level.colors.size())) continue;
    const Color c = level.colors[static_cast<std::size_t>(colorIndex)];
    std::optional<Bitmap> mask = store.LoadImage(area.mask + ".png");
    if (!mask || mask->width == 0) continue;
    // Only the output pixels over the mask's box are visited; each samples the mask's centre.
    const float x0 = area.x / flag.maskScale, y0 = area.y / flag.maskScale;
    const int px0 = std::max(0, static_cast<int>(x0 / unitsPerPixel));
    const int py0 = std::max(0, static_cast<int>(y0 / unitsPerPixel));
    const int px1 = std::min(out.width, static_cast<int>(std::ceil((x0 + area.w / flag.maskScale) / unitsPerPixel)));
    const int py1 = std::min(out.height, static_cast<int>(std::ceil((y0 + area.h / flag.maskScale) / unitsPerPixel)));
    for (int py = py0; py < py1; ++py) {
      for (int px = px0; px < px1; ++px) {
        const float ux = (px + 0.5f) * unitsPerPixel, uy = (py + 0.5f) * unitsPerPixel;
        const int mx = static_cast<int>(ux * flag.maskScale) - area.x;
        const int my = static_cast<int>(uy * flag.maskScale) - area.y;
        const std::uint8_t a = mask->AlphaAt(mx, my);
        if (a == 0) continue;
        Blend(&out.pixels[(static_cast<std::size_t>(py) * out.width + px) * 4], c.r, c.g, c.b, a / 255.0f);
      }
    }
  }

  if (std::optional<Bitmap> outline = store.LoadImage(flag.flagLayout + ".png"); outline && outline->width > 0) {
    for (int py = 0; py < out.height; ++py) {
      for (int px = 0; px < out.width; ++px) {
        const int ox = static_cast<int>((px + 0.5f) * unitsPerPixel * flag.outlineScale);
        const int oy = static_cast<int>((py + 0.5f) * unitsPerPixel * flag.outlineScale);
        if (ox >= outline->width || oy >= outline->height) continue;
        const std::uint8_t* s = &outline->pixels[(static_cast<std::size_t>(oy) * outline->width + ox) * 4];
        if (s[3] == 0) continue;
        Blend(&out.pixels[(static_cast<std::size_t>(py) * out.width + px) * 4], s[0] / 255.0f, s[1] / 255.0f,
              s[2] / 255.0f, s[3] / 255.0f);
      }
    }
  }
  return out;
}

std::shared_ptr<const Bitmap> FlagPicture::Flag(std::string_view level) {
  auto& cache = Flags();
  if (auto it = cache.find(level); it != cache.end()) {
    if (auto live = it->second.lock()) return live;
  }
  auto& missing = Parts().missing;
  if (missing.contains(level)) return nullptr;
  std::shared_ptr<const Bitmap> picture;
  if (auto data = ResourceStore::Instance().Load<LevelData>(level)) {
    picture = std::make_shared<const Bitmap>(Compose(*data, PictureSide));
  } else {
    Log::Warning("[Map] no flag for {}", level);
    missing.emplace(level);
    return nullptr;
  }
  std::erase_if(cache, [](const auto& e) { return e.second.expired(); });
  cache.insert_or_assign(std::string(level), picture);
  return picture;
}

bool FlagPicture::HasFilledPart(const MapPartData& part, std::string_view level) {
  auto& shared = Parts().shared;
  auto it = shared.find(PartKey(part, level));
  return it != shared.end() && !it->second.expired();
}

std::shared_ptr<Sprite> FlagPicture::FilledPart(const MapPartData& part, std::string_view level) {
  auto& cache = Parts();
  const std::string key = PartKey(part, level);
  if (auto it = cache.shared.find(key); it != cache.shared.end()) {
    if (auto live = it->second.lock()) return live;
  }
  if (cache.missing.contains(key)) return nullptr;
  std::shared_ptr<const Bitmap> flag = Flag(level);
  std::optional<Bitmap> mask = ResourceStore::Instance().LoadImage(part.mask + ".png");
  if (!mask || mask->width == 0) Log::Warning("[Map] no shape {}", part.mask);
  if (!flag || flag->width <= 0 || !mask || mask->width == 0) {
    cache.missing.insert(key);
    return nullptr;
  }
  Bitmap out = std::move(*mask);
  for (int y = 0; y < out.height; ++y) {
    const int fy = std::min(flag->height - 1, y * flag->height / out.height);
    for (int x = 0; x < out.width; ++x) {
      std::uint8_t* p = &out.pixels[(static_cast<std::size_t>(y) * out.width + x) * 4];
      const int fx = std::min(flag->width - 1, x * flag->width / out.width);
      const std::uint8_t* f = &flag->pixels[(static_cast<std::size_t>(fy) * flag->width + fx) * 4];
      p[0] = f[0];
      p[1] = f[1];
      p[2] = f[2];
      p[3] = static_cast<std::uint8_t>(p[3] * f[3] / 255);
    }
  }
  std::shared_ptr<Sprite> sprite = Sprite::FromImage(key, std::move(out));
  std::erase_if(cache.shared, [](const auto& e) { return e.second.expired(); });
  cache.shared.insert_or_assign(key, sprite);
  Keep(cache, sprite);
  return sprite;
}

void FlagPicture::Clear() {
  Flags().clear();
  Parts() = PartCache{};
}

}  // namespace vx
