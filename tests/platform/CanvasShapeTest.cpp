// The canvas follows the screen's shape: whole at 9:16, taller on a longer phone, wider on a
// squarer one, bars only past 22:9 and 4:3; the safe insets keep a screen's rectangle off the
// notch and the gesture bar while a bleed rectangle still reaches the screen's edges.
#include "UiFixture.h"

#include "platform/render/Letterbox.h"
#include "platform/ui/RectTransformUtility.h"

#include <string>

namespace vx::test {
namespace {

using CanvasShapeTest = UiFixture;

TEST(CanvasShape, TheCanvasGrowsAlongOneSideWithinTheShapesItFollows) {
  struct Case {
    int w, h;
    Vec2 canvas;
    bool bars;
  };
  const Case cases[] = {
      {1080, 1920, {1080, 1920}, false},  // 9:16, the design canvas itself
      {720, 1280, {1080, 1920}, false},
      {1080, 2400, {1080, 2400}, false},  // 20:9
      {1440, 3200, {1080, 2400}, false},
      {1170, 2532, {1080, 2337}, false},  // 19.5:9
      {1600, 2560, {1200, 1920}, false},  // a 10:16 tablet: wider, not shorter
      {1536, 2048, {1440, 1920}, false},  // 3:4
      {1080, 2800, {1080, 2640}, true},   // past 22:9: bars above and below
      {2208, 1840, {1440, 1920}, true},   // an unfolded foldable: bars at the sides
      {1280, 720, {1440, 1920}, true},    // the desktop's landscape window
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const Letterbox box = Letterbox::Adapt(c.w, c.h);
    EXPECT_EQ(box.reference.x, c.canvas.x);
    EXPECT_EQ(box.reference.y, c.canvas.y);
    // Uniform scale, never stretched; a bar is more than the rounding of a whole unit.
    EXPECT_EQ(box.offsetX > 1 || box.offsetY > 1, c.bars) << box.offsetX << " " << box.offsetY;
  }
}

TEST(CanvasShape, InsetsInPixelsBecomeCanvasUnitsAndABarTakesItsShare) {
  // A notch and a gesture bar on a 19.5:9 phone: 1170 pixels for 1080 units.
  const Letterbox phone = Letterbox::Adapt(1170, 2532);
  const Insets notch = phone.InsetsOnCanvas({141, 0, 102, 0});
  EXPECT_NEAR(phone.scale, 1170 / 1080.0f, 0.001f);
  EXPECT_NEAR(notch.top, (141 - phone.offsetY) / phone.scale, 0.01f);
  EXPECT_NEAR(notch.bottom, (102 - phone.offsetY) / phone.scale, 0.01f);
  EXPECT_EQ(notch.left, 0);
  // In landscape the canvas stands between bars 370 pixels wide: an inset narrower than the bar
  // takes nothing off the canvas, a wider one only what reaches past the bar.
  const Letterbox wide = Letterbox::Adapt(1280, 720);
  const Insets side = wide.InsetsOnCanvas({0, 100, 0, 400});
  EXPECT_EQ(side.right, 0);
  EXPECT_NEAR(side.left, (400 - wide.offsetX) / wide.scale, 0.01f);
}

TEST_F(CanvasShapeTest, AScreenKeepsToTheSafeAreaAndABleedReachesTheEdges) {
  engine_->SetReferenceSize({1080, 2400});
  engine_->SetSafeInsets({130, 0, 94, 0});
  GameObject* top = Box("Top", {0, -100}, {200, 100});
  top->transform().anchorMin = top->transform().anchorMax = {0.5f, 1};
  GameObject* bottom = Box("Bottom", {0, 50}, {200, 100});
  bottom->transform().anchorMin = bottom->transform().anchorMax = {0.5f, 0};
  GameObject* backdrop = GameObject::Create("Backdrop", canvasObj_);
  backdrop->transform().StretchToParent();
  backdrop->transform().bleed = true;

  EXPECT_NEAR(RectTransformUtility::WorldPosition(top).y, 2400 - 130 - 100, 1e-3);
  EXPECT_NEAR(RectTransformUtility::WorldPosition(bottom).y, 94 + 50, 1e-3);
  const Rect all = RectTransformUtility::WorldRect(backdrop);
  EXPECT_NEAR(all.y, 0, 1e-3);
  EXPECT_NEAR(all.height, 2400, 1e-3);
  EXPECT_NEAR(all.width, 1080, 1e-3);
  const Rect safe = RectTransformUtility::WorldRect(canvasObj_);
  EXPECT_NEAR(safe.y, 94, 1e-3);
  EXPECT_NEAR(safe.height, 2400 - 130 - 94, 1e-3);
}

}  // namespace
}  // namespace vx::test
