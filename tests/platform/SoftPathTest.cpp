// The software path's own loops against SDL's software renderer: the same draw list rasterised
// both ways must give the same picture, and a still picture is scaled once.
#include "platform/render/DrawList.h"
#include "platform/render/SdlDrawer.h"
#include "platform/render/SoftBlit.h"
#include "platform/render/SurfaceRenderer.h"
#include "platform/render/Texture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace vx::test {
namespace {

constexpr int kW = 270, kH = 480;  // the reference canvas at a quarter

/// A picture with an alpha ramp and colour in every channel, so blending and filtering show.
std::unique_ptr<Texture> Picture(int w, int h, bool opaque) {
  Bitmap b{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &b.pixels[(static_cast<std::size_t>(y) * w + x) * 4];
      p[0] = static_cast<std::uint8_t>(255 * x / std::max(1, w - 1));
      p[1] = static_cast<std::uint8_t>(255 * y / std::max(1, h - 1));
      p[2] = static_cast<std::uint8_t>((x / 4 + y / 4) % 2 ? 200 : 40);
      p[3] = opaque ? 255 : static_cast<std::uint8_t>((x + y) * 255 / std::max(1, w + h - 2));
    }
  }
  return std::make_unique<Texture>(std::move(b));
}

std::unique_ptr<Texture> Uniform(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  Bitmap bm{4, 4, {}};
  for (int i = 0; i < 16; ++i) bm.pixels.insert(bm.pixels.end(), {r, g, b, a});
  return std::make_unique<Texture>(std::move(bm));
}

struct Diff {
  int max = 0;
  double over8 = 0;  ///< share of pixels off by more than 8 in some channel
};

Diff Compare(SurfaceRenderer& a, SurfaceRenderer& b) {
  a.Flush();
  b.Flush();
  Diff d;
  long over = 0;
  for (int y = 0; y < kH; ++y) {
    const auto* ra = reinterpret_cast<const std::uint32_t*>(static_cast<std::uint8_t*>(a.surface()->pixels) + y * a.surface()->pitch);
    const auto* rb = reinterpret_cast<const std::uint32_t*>(static_cast<std::uint8_t*>(b.surface()->pixels) + y * b.surface()->pitch);
    for (int x = 0; x < kW; ++x) {
      int m = 0;
      for (int s = 0; s < 24; s += 8) m = std::max(m, std::abs(static_cast<int>((ra[x] >> s) & 255) - static_cast<int>((rb[x] >> s) & 255)));
      d.max = std::max(d.max, m);
      over += m > 8;
    }
  }
  d.over8 = static_cast<double>(over) / (kW * kH);
  return d;
}

/// Renders `list` through SDL alone and through the direct path.
Diff RenderBoth(const DrawList& list) {
  SurfaceRenderer sdl(kW, kH), direct(kW, kH);
  SdlDrawer::directEnabled = false;
  sdl.Render(list, {0.2f, 0.3f, 0.4f, 1});
  SdlDrawer::directEnabled = true;
  direct.Render(list, {0.2f, 0.3f, 0.4f, 1});
  return Compare(sdl, direct);
}

Vertex V(float x, float y, float u, float v, Color8 c) { return {x, y, c, u, v}; }

TEST(SoftPathTest, DrawsWhatSdlDraws) {
  auto clear = Picture(64, 48, false);
  auto solid = Picture(40, 30, true);
  auto dim = Uniform(255, 255, 255, 255);
  const Color8 white{255, 255, 255, 255};
  struct Case {
    const char* name;
    std::function<void(DrawList&)> build;
    int maxDiff;       // at most this far off anywhere
    double edgeShare;  // and at most this share of pixels off by more than 8
  };
  const Case cases[] = {
      {"copy at its size, tinted", [&](DrawList& l) { l.AddRect(clear.get(), 10, 20, 64, 48, 0, 0, 64, 48, {200, 150, 90, 170}); }, 3, 0},
      {"copy of part of a picture", [&](DrawList& l) { l.AddRect(clear.get(), 100, 50, 20, 16, 30, 10, 20, 16, white); }, 3, 0},
      {"opaque copy", [&](DrawList& l) { l.AddRect(solid.get(), 5, 5, 40, 30, 0, 0, 40, 30, white); }, 0, 0},
      {"scaled up", [&](DrawList& l) { l.AddRect(clear.get(), 10, 100, 160, 120, 0, 0, 64, 48, white); }, 6, 0.01},
      {"scaled down, translucent", [&](DrawList& l) { l.AddRect(solid.get(), 30, 30, 25, 19, 0, 0, 40, 30, {255, 255, 255, 120}); }, 12, 0.05},
      // Far past the output's edges, as the world map's background under its camera.
      // A crop lands on whole pixels: sharp edges may move by half a pixel.
      {"scaled past every edge", [&](DrawList& l) { l.AddRect(solid.get(), -300, -200, 900, 700, 0, 0, 40, 30, white); }, 64, 0.05},
      {"scaled inside a clip", [&](DrawList& l) {
         l.PushClip(40, 60, 100, 80);
         l.AddRect(clear.get(), 0, 0, 250, 300, 0, 0, 64, 48, white);
         l.PopClip();
       }, 64, 0.05},
      {"one-coloured picture stretched over the screen", [&](DrawList& l) { l.AddRect(dim.get(), 0, 0, kW, kH, 0, 0, 4, 4, {0, 0, 0, 153}); }, 2, 0},
      {"opaque and translucent fills", [&](DrawList& l) {
         l.AddSolidRect(20, 20, 100, 60, {250, 10, 10, 255});
         l.AddSolidRect(60, 40, 100, 60, {10, 250, 10, 100});
       }, 2, 0},
      {"rotated picture", [&](DrawList& l) {
         const Color8 c{255, 220, 120, 160};
         const float cx = 130, cy = 200, r = 110, a = 0.5f;
         const float ca = std::cos(a), sa = std::sin(a);
         auto at = [&](float dx, float dy) { return std::pair{cx + dx * ca - dy * sa, cy + dx * sa + dy * ca}; };
         const auto [x0, y0] = at(-r, -r);
         const auto [x1, y1] = at(r, -r);
         const auto [x2, y2] = at(r, r);
         const auto [x3, y3] = at(-r, r);
         const Vertex q[4] = {V(x0, y0, 0, 0, c), V(x1, y1, 1, 0, c), V(x2, y2, 1, 1, c), V(x3, y3, 0, 1, c)};
         l.AddQuad(clear.get(), q);
       }, 255, 0.08},  // nearest texels on both sides, chosen a little differently at their edges
      {"untextured quad with corners of different colours", [&](DrawList& l) {
         const Vertex q[4] = {V(10, 300, 0, 0, {255, 0, 0, 255}), V(200, 300, 0, 0, {0, 255, 0, 255}),
                              V(200, 400, 0, 0, {0, 0, 255, 255}), V(10, 400, 0, 0, {255, 255, 255, 255})};
         l.AddQuad(nullptr, q);
       }, 0, 0},
  };
  for (const Case& c : cases) {
    DrawList list;
    c.build(list);
    const Diff d = RenderBoth(list);
    EXPECT_LE(d.max, c.maxDiff) << c.name;
    EXPECT_LE(d.over8, c.edgeShare) << c.name;
  }
}

TEST(SoftPathTest, AStillPictureIsScaledOnceAndAMovingOneKeepsOnlyItsLatestCopy) {
  auto pic = Picture(64, 48, true);
  SurfaceRenderer r(kW, kH);
  const SoftTextureCache& cache = r.drawer().softCache();
  DrawList list;
  list.AddRect(pic.get(), 10, 10, 200, 150, 0, 0, 64, 48, {255, 255, 255, 255});
  for (int i = 0; i < 5; ++i) r.Render(list, {0, 0, 0, 1});
  EXPECT_EQ(cache.scaledMade(), 1u);
  EXPECT_EQ(r.stats().textureUploads, 0);
  // Panned one pixel a frame past the left edge: a new crop every frame, one copy kept.
  for (int i = 0; i < 30; ++i) {
    list.Clear();
    list.AddRect(pic.get(), -100.0f - i, 10, 600, 450, 0, 0, 64, 48, {255, 255, 255, 255});
    r.Render(list, {0, 0, 0, 1});
  }
  EXPECT_EQ(cache.scaledCount(), 1u);
  EXPECT_LE(cache.scaledBytes(), static_cast<std::size_t>(kW + 40) * (kH + 40) * 4);
}

TEST(SoftPathTest, BlendRowMatchesThePixelFormula) {
  // Every alpha against a mid-grey, with and without a tint, across the vector loop and its tail.
  std::vector<std::uint32_t> src(256), dst(256, 0xFF808080u);
  for (std::uint32_t a = 0; a < 256; ++a) src[a] = (a << 24) | 0x00F04010u;
  for (const Color8 tint : {Color8{255, 255, 255, 255}, Color8{128, 255, 64, 200}}) {
    std::vector<std::uint32_t> out = dst;
    SoftBlit::BlendRow(out.data(), src.data(), 255, tint);
    for (int i = 0; i < 255; ++i) {
      const double a = (src[i] >> 24) / 255.0 * tint.a / 255.0;
      const double r = 0xF0 * tint.r / 255.0 * a + 0x80 * (1 - a);
      const double b = 0x10 * tint.b / 255.0 * a + 0x80 * (1 - a);
      EXPECT_NEAR(static_cast<double>((out[i] >> 16) & 255), r, 1.01) << i;
      EXPECT_NEAR(static_cast<double>(out[i] & 255), b, 1.01) << i;
      EXPECT_EQ(out[i] >> 24, 255u) << i;
    }
    EXPECT_EQ(out[255], dst[255]);
  }
}

}  // namespace
}  // namespace vx::test
