#include "platform/ui/Sprite.h"

#include "platform/log/Log.h"
#include "platform/storage/JsonGuard.h"
#include "platform/storage/ResourceStore.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

namespace vx {
namespace {

using Json = nlohmann::ordered_json;
// Border files are a few lines; the one bounded reading of the game keeps odd ones harmless.
constexpr std::size_t kMaxSideBytes = 1u << 20;
constexpr int kMaxSideDepth = 8;

bool ReadBorder(const Json& j, SpriteBorder& out) {
  if (!j.is_object() || !j.contains("border")) return false;
  const auto& b = j["border"];
  if (!b.is_array() || b.size() != 4) return false;
  for (const auto& v : b) {
    if (!v.is_number()) return false;
  }
  out = {b[0].get<float>(), b[3].get<float>(), b[2].get<float>(), b[1].get<float>()};
  return true;
}

// Parsed slices.json per folder ("" = the store's root), null when absent.
const Json& SlicesIn(const std::string& folder) {
  static std::map<std::string, Json> cache;
  static std::filesystem::path root;
  auto& store = ResourceStore::Instance();
  if (root != store.Root()) {
    cache.clear();
    root = store.Root();
  }
  auto it = cache.find(folder);
  if (it != cache.end()) return it->second;
  Json j;
  if (auto text = store.ReadText(folder.empty() ? "slices.json" : folder + "/slices.json")) {
    j = ParseBounded(*text, kMaxSideBytes, kMaxSideDepth, nullptr).value_or(nullptr);
  }
  return cache.emplace(folder, std::move(j)).first->second;
}

}  // namespace

Sprite::Sprite(std::string name, Bitmap image, SpriteBorder border)
    : name_(std::move(name)), texture_(std::move(image)), border_(border) {}

std::shared_ptr<Sprite> Sprite::Load(std::string_view name) {
  return ResourceStore::Instance().Load<Sprite>(name);
}

std::shared_ptr<Sprite> Sprite::LoadResource(std::string_view name) {
  auto& store = ResourceStore::Instance();
  const std::string base(name);
  auto image = store.LoadImage(base + ".png");
  if (!image) {
    Log::Warning("[Sprite] missing sprite '{}'", base);
    return nullptr;
  }
  SpriteBorder border;
  if (auto side = store.ReadText(base + ".sprite.json")) {
    const Json j = ParseBounded(*side, kMaxSideBytes, kMaxSideDepth, nullptr).value_or(nullptr);
    if (!ReadBorder(j, border)) Log::Warning("[Sprite] ignoring malformed {}.sprite.json", base);
  } else {
    // Nearest slices.json above the sprite that names it.
    std::string folder = base;
    while (true) {
      const auto slash = folder.rfind('/');
      folder = slash == std::string::npos ? std::string() : folder.substr(0, slash);
      const Json& table = SlicesIn(folder);
      if (table.is_object() && table.contains(base)) {
        if (!ReadBorder(table[base], border)) Log::Warning("[Sprite] malformed slices for {}", base);
        break;
      }
      if (folder.empty()) break;
    }
  }
  return std::make_shared<Sprite>(base, std::move(*image), border);
}

std::shared_ptr<Sprite> Sprite::FromImage(std::string name, Bitmap image, SpriteBorder border) {
  return std::make_shared<Sprite>(std::move(name), std::move(image), border);
}

std::shared_ptr<Sprite> Sprite::Circle(int diameter) {
  diameter = std::max(1, diameter);
  Bitmap img;
  img.width = img.height = diameter;
  img.pixels.assign(static_cast<std::size_t>(diameter) * diameter * 4, 255);
  const float r = diameter * 0.5f;
  for (int y = 0; y < diameter; ++y) {
    for (int x = 0; x < diameter; ++x) {
      const float dx = x + 0.5f - r, dy = y + 0.5f - r;
      const float cover = std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
      img.pixels[(static_cast<std::size_t>(y) * diameter + x) * 4 + 3] =
          static_cast<std::uint8_t>(cover * 255.0f + 0.5f);
    }
  }
  return FromImage("Circle" + std::to_string(diameter), std::move(img));
}

float Sprite::AlphaAt(float u, float v) const {
  const Bitmap& img = texture_.image();
  if (img.width <= 0 || img.height <= 0) return 0;
  const float fx = u * img.width - 0.5f;
  const float fy = (1.0f - v) * img.height - 0.5f;
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  const float tx = fx - x0, ty = fy - y0;
  auto a = [&](int x, int y) {
    x = std::clamp(x, 0, img.width - 1);
    y = std::clamp(y, 0, img.height - 1);
    return img.pixels[(static_cast<std::size_t>(y) * img.width + x) * 4 + 3] / 255.0f;
  };
  return (a(x0, y0) * (1 - tx) + a(x0 + 1, y0) * tx) * (1 - ty) +
         (a(x0, y0 + 1) * (1 - tx) + a(x0 + 1, y0 + 1) * tx) * ty;
}

}  // namespace vx
