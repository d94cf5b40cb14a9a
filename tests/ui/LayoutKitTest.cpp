#include "ui/LayoutKit.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Letterbox.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Image.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace vx {
namespace {

using namespace LayoutKit;

class LayoutKitTest : public test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    parent_ = GameObject::Create("Parent");
  }
  GameObject* parent_ = nullptr;
};

TEST_F(LayoutKitTest, PictureWithoutASpriteStaysBlankAndUntinted) {
  Image* art = Picture("Art", parent_, "UI/Coin", {0, 0}, {80, 80}, Gold);
  ASSERT_NE(art->sprite, nullptr);
  EXPECT_EQ(art->color, Gold);

  // Filled in later (a pack's flag); the tint must not colour the empty frame meanwhile.
  Image* blank = Picture("Blank", parent_, "", {0, 0}, {80, 80}, Gold);
  EXPECT_EQ(blank->sprite, nullptr);
  EXPECT_EQ(blank->color, Color::White());
  EXPECT_FALSE(blank->raycastTarget);
}

// What is tied to an edge keeps its distance to it on a longer or wider screen, what grows keeps
// its distances to both; on the design canvas nothing moves.
TEST_F(LayoutKitTest, PinnedAndGrowingObjectsKeepTheirDistancesToTheEdges) {
  struct Case {
    Vec2 canvas;
    Rect top, bottom, left, right, tall;  ///< world rectangles of the five objects
  };
  const Case cases[] = {
      {{1080, 1920}, {470, 1720, 140, 140}, {240, 265, 600, 190}, {70, 870, 180, 180},
       {850, 870, 180, 180}, {0, 455, 1080, 1110}},
      {{1080, 2400}, {470, 2200, 140, 140}, {240, 265, 600, 190}, {70, 1110, 180, 180},
       {850, 1110, 180, 180}, {0, 455, 1080, 1590}},
      {{1440, 1920}, {650, 1720, 140, 140}, {420, 265, 600, 190}, {70, 870, 180, 180},
       {1210, 870, 180, 180}, {180, 455, 1080, 1110}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.canvas.x) + "x" + std::to_string(c.canvas.y));
    engine().SetReferenceSize(c.canvas);
    GameObject* screen = GameObject::Create("Screen");
    screen->AddComponent<Canvas>();
    GameObject* objects[] = {PinTop(Child("Top", screen, {0, 830}, {140, 140})),
                             PinBottom(Child("Bottom", screen, {0, -600}, {600, 190})),
                             PinLeft(Child("Left", screen, {-380, 0}, {180, 180})),
                             PinRight(Child("Right", screen, {400, 0}, {180, 180})),
                             GrowTall(Child("Tall", screen, {0, 50}, {1080, 1110}))};
    const Rect want[] = {c.top, c.bottom, c.left, c.right, c.tall};
    for (std::size_t i = 0; i < std::size(objects); ++i) {
      SCOPED_TRACE(objects[i]->name());
      const Rect r = RectTransformUtility::WorldRect(objects[i]);
      EXPECT_NEAR(r.x, want[i].x, 0.01f);
      EXPECT_NEAR(r.y, want[i].y, 0.01f);
      EXPECT_NEAR(r.width, want[i].width, 0.01f);
      EXPECT_NEAR(r.height, want[i].height, 0.01f);
    }
    GameObject::Destroy(screen);
    Frames(1);
  }
  engine().SetReferenceSize(Letterbox::Design);
}

}  // namespace
}  // namespace vx
