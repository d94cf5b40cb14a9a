#include "gameplay/ColorSymbols.h"

#include "core/GameContext.h"
#include "levels/ColorHex.h"
#include "platform/storage/Bitmap.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vx {
namespace {

constexpr float Pi = 3.14159265f;

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a, ap = p - a;
  const float len2 = ab.x * ab.x + ab.y * ab.y;
  const float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
  const Vec2 q = a + ab * t;
  return (p - q).Length();
}

/// Signed distance to a closed polygon: negative inside.
float PolygonDistance(Vec2 p, const std::vector<Vec2>& poly) {
  float d = 1e9f;
  bool inside = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    d = std::min(d, SegmentDistance(p, poly[j], poly[i]));
    const Vec2 a = poly[i], b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside ? -d : d;
}

float BoxDistance(Vec2 p, Vec2 centre, Vec2 half) {
  const float dx = std::fabs(p.x - centre.x) - half.x, dy = std::fabs(p.y - centre.y) - half.y;
  const float outside = std::sqrt(std::max(dx, 0.0f) * std::max(dx, 0.0f) + std::max(dy, 0.0f) * std::max(dy, 0.0f));
  return outside + std::min(std::max(dx, dy), 0.0f);
}

std::vector<Vec2> Star(int points, float outer, float inner) {
  std::vector<Vec2> out;
  for (int i = 0; i < 2 * points; ++i) {
    const float r = i % 2 == 0 ? outer : inner;
    const float a = -Pi / 2 + Pi * static_cast<float>(i) / static_cast<float>(points);
    out.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return out;
}

/// The shape's signed distance at `p`, in units of the picture's half width (y down).
float ShapeDistance(ColorSymbols::Shape shape, Vec2 p) {
  using S = ColorSymbols::Shape;
  switch (shape) {
    case S::Circle:
      return p.Length() - 0.62f;
    case S::Square:
      return BoxDistance(p, {0, 0}, {0.56f, 0.56f});
    case S::Triangle:
      return PolygonDistance(p, {{0, -0.72f}, {0.74f, 0.58f}, {-0.74f, 0.58f}});
    case S::Diamond:
      return PolygonDistance(p, {{0, -0.78f}, {0.62f, 0}, {0, 0.78f}, {-0.62f, 0}});
    case S::Star: {
      static const std::vector<Vec2> star = Star(5, 0.82f, 0.36f);
      return PolygonDistance({p.x, p.y - 0.06f}, star);
    }
    case S::Plus:
      return std::min(BoxDistance(p, {0, 0}, {0.7f, 0.2f}), BoxDistance(p, {0, 0}, {0.2f, 0.7f}));
    case S::Cross: {
      const float c = std::cos(Pi / 4), s = std::sin(Pi / 4);
      const Vec2 r{c * p.x - s * p.y, s * p.x + c * p.y};
      return std::min(BoxDistance(r, {0, 0}, {0.76f, 0.19f}), BoxDistance(r, {0, 0}, {0.19f, 0.76f}));
    }
    case S::Ring:
      return std::fabs(p.Length() - 0.52f) - 0.17f;
    case S::Bars:
      return std::min(BoxDistance(p, {0, -0.3f}, {0.66f, 0.16f}), BoxDistance(p, {0, 0.3f}, {0.66f, 0.16f}));
    case S::Chevron:
      return PolygonDistance(p, {{-0.78f, -0.56f}, {-0.26f, -0.56f}, {0, -0.22f}, {0.26f, -0.56f}, {0.78f, -0.56f},
                                 {0, 0.62f}});
  }
  return 1;
}

}  // namespace

bool ColorSymbols::Enabled() { return Prefs::GetInt(PrefKey, 0) != 0; }

void ColorSymbols::SetEnabled(bool on) { Prefs::SetInt(PrefKey, on ? 1 : 0); }

int ColorSymbols::SymbolOf(const std::vector<Color>& levelColors, Color color) {
  for (std::size_t i = 0; i < levelColors.size(); ++i) {
    // As the palette compares colours: by their hexadecimal form.
    if (ColorHex::Format(levelColors[i]) == ColorHex::Format(color)) return static_cast<int>(i);
  }
  return -1;
}

Bitmap ColorSymbols::Draw(Shape shape) {
  Bitmap image;
  image.width = image.height = PictureSize;
  image.pixels.assign(static_cast<std::size_t>(PictureSize) * PictureSize * 4, 0);
  const float half = PictureSize / 2.0f;
  const float pixel = 1 / half;  // one pixel in shape units
  const float rim = 0.12f;       // the dark rim around the white shape
  constexpr float Ink[3] = {0x26, 0x26, 0x2E};
  for (int y = 0; y < PictureSize; ++y) {
    for (int x = 0; x < PictureSize; ++x) {
      const Vec2 p{(static_cast<float>(x) + 0.5f - half) * pixel, (static_cast<float>(y) + 0.5f - half) * pixel};
      const float d = ShapeDistance(shape, p * (1 + rim));
      const float fill = std::clamp(0.5f - d / pixel, 0.0f, 1.0f);
      const float outer = std::clamp(0.5f - (d - rim) / pixel, 0.0f, 1.0f);
      std::uint8_t* px = &image.pixels[(static_cast<std::size_t>(y) * PictureSize + x) * 4];
      if (outer <= 0) continue;
      // White over the rim's ink, straight alpha.
      for (int c = 0; c < 3; ++c) {
        const float v = (255.0f * fill + Ink[c] * (outer - fill)) / outer;
        px[c] = static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
      }
      px[3] = static_cast<std::uint8_t>(std::lround(outer * 255));
    }
  }
  return image;
}

std::shared_ptr<Sprite> ColorSymbols::Picture(int index) {
  if (index < 0) return nullptr;
  const int i = index % Count;
  auto& kept = GameContext::Current().slots.Get<ColorSymbols>().pictures_[static_cast<std::size_t>(i)];
  if (!kept) kept = Sprite::FromImage("ColorSymbol_" + std::to_string(i), Draw(static_cast<Shape>(i)));
  return kept;
}

}  // namespace vx
