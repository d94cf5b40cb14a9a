#include "UiFixture.h"

#include "platform/render/Display.h"
#include "platform/render/SideFill.h"
#include "platform/ui/AlphaMask.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Sprite.h"

#include <SDL_image.h>

#include <filesystem>

namespace vx::test {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};

using SurfaceRenderTest = UiFixture;

TEST_F(SurfaceRenderTest, ImageCoversItsRectangleOnly) {
  Solid("Red", {0, 0}, {200, 100}, kRed);
  Render();
  EXPECT_TRUE(Near(Pixel(C(0, 0)), kRed));
  EXPECT_TRUE(Near(Pixel(C(-96, 46)), kRed));
  EXPECT_TRUE(Near(Pixel(C(-106, 0)), kBlack));
  EXPECT_TRUE(Near(Pixel(C(0, 56)), kBlack));
}

TEST_F(SurfaceRenderTest, AnchorsPlaceChildrenInTheirParent) {
  GameObject* panel = Solid("Panel", {0, 0}, {400, 400}, kBlue)->gameObject();
  Image* corner = Solid("Corner", {0, 0}, {100, 100}, kRed, panel);
  corner->gameObject()->transform().anchorMin = corner->gameObject()->transform().anchorMax = {1, 1};
  corner->gameObject()->transform().pivot = {1, 1};
  Render();
  EXPECT_TRUE(Near(Pixel(C(150, 150)), kRed));   // upper-right corner of the panel
  EXPECT_TRUE(Near(Pixel(C(-150, 150)), kBlue));
}

TEST_F(SurfaceRenderTest, LaterSiblingsAndHigherCanvasesDrawOnTop) {
  Solid("Under", {0, 0}, {300, 300}, kRed);
  Solid("Over", {100, 0}, {300, 300}, kGreen);
  GameObject* top = GameObject::Create("Top");
  top->AddComponent<Canvas>()->sortingOrder = 5;
  Solid("TopImage", {-100, 0}, {100, 100}, kBlue, top);
  // A canvas with a lower order made later still draws underneath.
  GameObject* low = GameObject::Create("Low");
  low->AddComponent<Canvas>()->sortingOrder = -1;
  Solid("LowImage", {0, 300}, {100, 100}, kWhite, low);
  Solid("Cover", {0, 300}, {300, 300}, kRed);
  Render();
  EXPECT_TRUE(Near(Pixel(C(40, 0)), kGreen));
  EXPECT_TRUE(Near(Pixel(C(-120, 0)), kBlue));
  EXPECT_TRUE(Near(Pixel(C(0, 300)), kRed));
}

TEST_F(SurfaceRenderTest, CanvasGroupAlphaMultipliesChildren) {
  GameObject* group = Box("Group", {0, 0}, {400, 400});
  auto* cg = group->AddComponent<CanvasGroup>();
  GameObject* inner = Box("Inner", {0, 0}, {400, 400}, group);
  inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Solid("White", {0, 0}, {200, 200}, kWhite, inner);
  cg->alpha = 1;
  Render();
  EXPECT_TRUE(Near(Pixel(C(0, 0)), {0.5f, 0.5f, 0.5f, 1}, 0.05f)) << Str(Pixel(C(0, 0)));
  cg->alpha = 0.5f;
  Render();
  EXPECT_TRUE(Near(Pixel(C(0, 0)), {0.25f, 0.25f, 0.25f, 1}, 0.05f)) << Str(Pixel(C(0, 0)));
  canvas_->SetEnabled(false);
  Render();
  EXPECT_TRUE(Near(Pixel(C(0, 0)), kBlack));
}

TEST_F(SurfaceRenderTest, FilledImagesShowTheirFillAmount) {
  struct Case {
    Image::FillMethod method;
    int origin;
    float amount;
    Vec2 filled, empty;  // offsets from the image's centre
  };
  const Case cases[] = {
      {Image::FillMethod::Horizontal, Image::Left, 0.5f, {-50, 0}, {50, 0}},
      {Image::FillMethod::Horizontal, Image::Right, 0.25f, {80, 0}, {20, 0}},
      {Image::FillMethod::Vertical, Image::Bottom, 0.5f, {0, -50}, {0, 50}},
      {Image::FillMethod::Vertical, Image::Top, 0.3f, {0, 80}, {0, 0}},
      // Radial from the bottom, clockwise: half fills the left side.
      {Image::FillMethod::Radial360, 0, 0.5f, {-50, 10}, {50, 10}},
      {Image::FillMethod::Radial360, 0, 0.25f, {-50, -40}, {-50, 40}},
  };
  for (const Case& c : cases) {
    Image* img = Solid("Fill", {0, 0}, {200, 200}, kRed);
    img->type = Image::Type::Filled;
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillAmount = c.amount;
    Render();
    EXPECT_TRUE(Near(Pixel(C(c.filled.x, c.filled.y)), kRed)) << static_cast<int>(c.method) << " " << c.amount;
    EXPECT_TRUE(Near(Pixel(C(c.empty.x, c.empty.y)), kBlack)) << static_cast<int>(c.method) << " " << c.amount;
    img->gameObject()->SetActive(false);
  }
}

TEST_F(SurfaceRenderTest, SlicedImageKeepsItsBorders) {
  // 30 x 30 sprite: a 10-pixel green frame around a red middle.
  Bitmap bmp;
  bmp.width = bmp.height = 30;
  bmp.pixels.resize(30 * 30 * 4);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 30; ++x) {
      const bool frame = x < 10 || y < 10 || x >= 20 || y >= 20;
      std::uint8_t* p = &bmp.pixels[(y * 30 + x) * 4];
      p[0] = frame ? 0 : 255;
      p[1] = frame ? 255 : 0;
      p[2] = 0;
      p[3] = 255;
    }
  }
  Image* img = Solid("Sliced", {0, 0}, {400, 200}, kWhite);
  img->sprite = Sprite::FromImage("Frame", std::move(bmp), {10, 10, 10, 10});
  img->type = Image::Type::Sliced;
  Render();
  EXPECT_TRUE(Near(Pixel(C(-195, 0)), kGreen));  // inside the 10-unit left border
  EXPECT_TRUE(Near(Pixel(C(-180, 0)), kRed));    // a simple stretch would still be green here
  EXPECT_TRUE(Near(Pixel(C(0, 95)), kGreen));
  EXPECT_TRUE(Near(Pixel(C(0, 80)), kRed));
}

TEST_F(SurfaceRenderTest, RotatedAndScaledImages) {
  Image* img = Solid("Bar", {0, 0}, {400, 40}, kRed);
  img->gameObject()->transform().rotation = 90;
  Render();
  EXPECT_TRUE(Near(Pixel(C(0, 150)), kRed));
  EXPECT_TRUE(Near(Pixel(C(150, 0)), kBlack));
  img->gameObject()->transform().rotation = 0;
  img->gameObject()->transform().localScale = {0.5f, 2, 1};
  Render();
  EXPECT_TRUE(Near(Pixel(C(0, 30)), kRed));
  EXPECT_TRUE(Near(Pixel(C(150, 0)), kBlack));
}

TEST_F(SurfaceRenderTest, MaskClipsChildrenToItsRectangle) {
  GameObject* viewport = Box("Viewport", {0, 0}, {200, 200});
  viewport->AddComponent<RectMask2D>();
  Solid("Content", {0, 0}, {600, 600}, kGreen, viewport);
  Render();
  EXPECT_TRUE(Near(Pixel(C(0, 0)), kGreen));
  EXPECT_TRUE(Near(Pixel(C(150, 0)), kBlack));
  EXPECT_TRUE(Near(Pixel(C(0, -150)), kBlack));
}

TEST_F(SurfaceRenderTest, DropsAreClippedByTheRegionMaskWithSmoothEdges) {
  // Region: a 100 x 100 mask whose left half is opaque.
  Bitmap mask;
  mask.width = mask.height = 100;
  mask.pixels.assign(100 * 100 * 4, 255);
  for (int y = 0; y < 100; ++y) {
    for (int x = 50; x < 100; ++x) mask.pixels[(y * 100 + x) * 4 + 3] = 0;
  }
  Image* region = Solid("Region", {0, 0}, {400, 400}, kWhite);
  region->sprite = Sprite::FromImage("RegionMask", std::move(mask));
  region->gameObject()->AddComponent<AlphaMask>();
  // The drop: a disc inscribed in a 10 x 10 rectangle scaled 15 times = radius 75, centred
  // 100 units left of the region's centre.
  Image* drop = Solid("Drop", {-100, 0}, {10, 10}, kBlue, region->gameObject());
  drop->gameObject()->transform().localScale = {15, 15, 1};
  Render();
  EXPECT_TRUE(Near(Pixel(C(-100, 0)), kBlue));    // inside disc and mask
  EXPECT_TRUE(Near(Pixel(C(-100, 150)), kWhite));  // outside the disc: the region
  EXPECT_TRUE(Near(Pixel(C(10, 0)), kBlack));      // inside the disc, outside the mask
  // The disc's edge is smooth: the pixel on the boundary is a blend of blue over white.
  int mixed = 0;
  for (float x = -180; x <= -170; x += 2) {
    const Color p = Pixel(C(x, 0));
    if (p.r > 0.1f && p.r < 0.9f) ++mixed;
  }
  EXPECT_GE(mixed, 1);
  // Growing the drop changes the picture (cache invalidated by its parameters).
  drop->gameObject()->transform().localScale = {40, 40, 1};
  Render();
  EXPECT_TRUE(Near(Pixel(C(-100, 150)), kBlue));
}

TEST_F(SurfaceRenderTest, SlicedPiecesMeetWithoutSeamsAtAnyScale) {
  // An all-red sliced sprite on a blue clear colour: any gap between its nine pieces shows blue.
  Bitmap bmp;
  bmp.width = bmp.height = 30;
  bmp.pixels.assign(30 * 30 * 4, 255);
  for (std::size_t i = 0; i < bmp.pixels.size(); i += 4) bmp.pixels[i + 1] = bmp.pixels[i + 2] = 0;
  Image* img = Solid("Sliced", {13.3f, 7.7f}, {401.7f, 203.3f}, kWhite);
  img->sprite = Sprite::FromImage("Red", std::move(bmp), {10, 10, 10, 10});
  img->type = Image::Type::Sliced;
  for (const auto& [w, h] : {std::pair{600, 1000}, std::pair{800, 600}, std::pair{337, 599}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    SurfaceRenderer surface(w, h);
    const Letterbox box = surface.letterbox({1080, 1920});
    CanvasDrawer::Build(list_, box);
    surface.Render(list_, kBlue);
    surface.Flush();
    // Every pixel a pixel inside the image's edges is red.
    const Vec2 lo = box.CanvasToPixels().Apply({540 + 13.3f - 200.85f, 960 + 7.7f + 101.65f});
    const Vec2 hi = box.CanvasToPixels().Apply({540 + 13.3f + 200.85f, 960 + 7.7f - 101.65f});
    int seams = 0;
    for (int y = static_cast<int>(lo.y) + 2; y < static_cast<int>(hi.y) - 1; ++y) {
      for (int x = static_cast<int>(lo.x) + 2; x < static_cast<int>(hi.x) - 1; ++x) {
        if (!Near(surface.PixelAt(x, y), kRed)) ++seams;
      }
    }
    EXPECT_EQ(seams, 0);
  }
}

// The bars beside (or above and below) the canvas continue its own edge, darkened, instead of
// black; the canvas itself is drawn as without bars.
TEST_F(SurfaceRenderTest, LetterboxBarsContinueTheScreensEdge) {
  // Red left half and green right half, with a blue band along the top and a white one along
  // the bottom: each bar must take the colour of the edge it continues.
  Solid("Left", {-270, 0}, {540, 1920}, kRed);
  Solid("Right", {270, 0}, {540, 1920}, kGreen);
  Solid("Top", {0, 930}, {1080, 60}, kBlue);
  Solid("Bottom", {0, -930}, {1080, 60}, kWhite);
  const float k = SideFill::Shade / 255.0f;
  auto shaded = [k](Color c) { return Color{c.r * k, c.g * k, c.b * k, 1}; };
  struct Case {
    int w, h;
    bool fill;
    // A pixel in each bar (x, y) and the colour expected there.
    std::pair<int, int> first, second;
    Color firstColor, secondColor;
  };
  const Case cases[] = {
      {1280, 720, true, {100, 360}, {1180, 360}, shaded(kRed), shaded(kGreen)},
      {700, 960, true, {5, 480}, {695, 480}, shaded(kRed), shaded(kGreen)},
      {540, 1400, true, {270, 20}, {270, 1380}, shaded(kBlue), shaded(kWhite)},
      {1280, 720, false, {100, 360}, {1180, 360}, kBlack, kBlack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (c.fill ? "" : " without the fill"));
    SideFill::enabled = c.fill;
    SurfaceRenderer surface(c.w, c.h);
    const Letterbox box = surface.letterbox({1080, 1920});
    CanvasDrawer::Build(list_, box);
    surface.Render(list_, kBlack);
    surface.Flush();
    SideFill::enabled = true;
    const Color a = surface.PixelAt(c.first.first, c.first.second);
    const Color b = surface.PixelAt(c.second.first, c.second.second);
    EXPECT_TRUE(Near(a, c.firstColor, 0.06f)) << Str(a);
    EXPECT_TRUE(Near(b, c.secondColor, 0.06f)) << Str(b);
    // The canvas is untouched: full colour right inside its left and right edges.
    EXPECT_TRUE(Near(surface.CanvasPixel({3, 960}), kRed));
    EXPECT_TRUE(Near(surface.CanvasPixel({1077, 960}), kGreen));
  }
}

TEST_F(SurfaceRenderTest, ClearColourFillsTheCanvasToItsOutermostPixels) {
  // 1280 x 720: the canvas spans 437.5 to 842.5 pixels; its edges land on whole pixels as the
  // commands' edges do, with no column of the bars' black left inside.
  SurfaceRenderer surface(1280, 720);
  CanvasDrawer::Build(list_, surface.letterbox({1080, 1920}));
  surface.Render(list_, kBlue);
  surface.Flush();
  for (int x : {438, 640, 842}) EXPECT_TRUE(Near(surface.PixelAt(x, 360), kBlue)) << x << " " << Str(surface.PixelAt(x, 360));
}

TEST_F(SurfaceRenderTest, TexturesUploadOnceAndTextOnlyWhenChanged) {
  Image* img = Solid("Sprite", {0, 0}, {100, 100}, kWhite);
  img->sprite = Sprite::Circle(64);
  Render();
  EXPECT_EQ(surface_.stats().textureUploads, 1);
  Render();
  EXPECT_EQ(surface_.stats().textureUploads, 0);
  img->sprite->texture().MarkChanged();
  Render();
  EXPECT_EQ(surface_.stats().textureUploads, 1);
}

TEST_F(SurfaceRenderTest, PngScreenshotHasTheOutputSize) {
  Solid("Red", {0, 0}, {200, 200}, kRed);
  Render();
  const auto file = std::filesystem::temp_directory_path() / "vx_surface_test.png";
  ASSERT_TRUE(surface_.SavePng(file));
  SDL_Surface* s = IMG_Load(file.string().c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 540);
  EXPECT_EQ(s->h, 960);
  SDL_FreeSurface(s);
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace vx::test
