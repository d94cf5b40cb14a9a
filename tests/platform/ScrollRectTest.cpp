#include "UiFixture.h"

#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/ScrollRect.h"

namespace vx::test {
namespace {

/// A 600 x 600 vertical scroll view at the canvas centre with 600 x 1800 content whose top
/// starts at the viewport's top (normalised position 1).
class ScrollRectTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    GameObject* view = Solid("View", {0, 0}, {600, 600}, Color::White())->gameObject();
    scroll_ = view->AddComponent<ScrollRect>();
    scroll_->horizontal = false;
    content_ = Box("Content", {0, 0}, {600, 1800}, view);
    content_->transform().anchorMin = content_->transform().anchorMax = {0.5f, 1};
    content_->transform().pivot = {0.5f, 1};
    scroll_->content = content_;
  }
  float Y() const { return content_->transform().anchoredPosition.y; }
  ScrollRect* scroll_ = nullptr;
  GameObject* content_ = nullptr;
};

TEST_F(ScrollRectTest, NormalizedPositionMapsToContentOffset) {
  EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 1, 1e-4);
  scroll_->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(Y(), 1200, 1e-3);
  scroll_->SetVerticalNormalizedPosition(0.25f);
  EXPECT_NEAR(Y(), 900, 1e-3);
  EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 0.25f, 1e-4);
}

TEST_F(ScrollRectTest, DragMovesContentAndInertiaCarriesItOnUntilItStops) {
  scroll_->movementType = ScrollRect::MovementType::Clamped;
  Input::Drag(C(0, -200), C(0, 200), 8);  // 400 units up over 8 frames
  Frames(10);
  const float afterDrag = Y();
  EXPECT_GT(afterDrag, 350);
  EXPECT_GT(scroll_->velocity().y, 100);
  Frames(30);
  const float coasted = Y();
  EXPECT_GT(coasted, afterDrag + 50);
  Frames(600);
  EXPECT_EQ(scroll_->velocity().y, 0);
  EXPECT_LE(Y(), 1200 + 1e-3);
  // Clamped never shows past the end.
  Input::Drag(C(0, -200), C(0, 250), 3);
  Frames(200);
  EXPECT_NEAR(Y(), 1200, 1e-3);
}

TEST_F(ScrollRectTest, ElasticOverscrollSpringsBack) {
  scroll_->inertia = false;
  Input::Drag(C(0, 0), C(0, -300), 6);  // pull down past the top
  Frames(7);
  const float pulled = Y();
  EXPECT_LT(pulled, 0);
  EXPECT_GT(pulled, -300);  // rubber band: less than the finger moved
  Frames(60);
  EXPECT_NEAR(Y(), 0, 0.5f);
  EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 1, 1e-3);
}

TEST_F(ScrollRectTest, ContentSmallerThanTheViewStaysPut) {
  content_->transform().sizeDelta = {600, 300};
  Input::Drag(C(0, 0), C(0, 200), 4);
  Frames(80);
  EXPECT_NEAR(Y(), 0, 0.5f);
  scroll_->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(Y(), 0, 0.5f);
}

}  // namespace
}  // namespace vx::test
