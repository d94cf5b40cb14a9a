#include "UiFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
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

/// A list as the game's screens build them: a viewport that draws nothing (only a clipping
/// mask), cards that take no taps with gaps between them, and a button on one card.
class ListTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    GameObject* view = Box("View", {0, 0}, {600, 600});
    view->AddComponent<RectMask2D>();
    scroll_ = view->AddComponent<ScrollRect>();
    scroll_->horizontal = false;
    scroll_->movementType = ScrollRect::MovementType::Clamped;
    content_ = Box("Content", {0, 0}, {600, 1800}, view);
    content_->transform().anchorMin = content_->transform().anchorMax = {0.5f, 1};
    content_->transform().pivot = {0.5f, 1};
    scroll_->content = content_;
    for (int i = 0; i < 9; ++i) {
      Image* card = Solid("Card" + std::to_string(i), {0, -100 - 200.0f * static_cast<float>(i)}, {500, 160},
                          Color::White(), content_);
      card->gameObject()->transform().anchorMin = card->gameObject()->transform().anchorMax = {0.5f, 1};
      card->raycastTarget = false;
    }
    Image* face = Solid("Button", {200, 0}, {80, 80}, Color::Black(), content_->FindChild("Card0"));
    face->gameObject()->AddComponent<Button>()->onClick.Add([this] { ++clicks_; });
  }
  float Y() const { return content_->transform().anchoredPosition.y; }
  ScrollRect* scroll_ = nullptr;
  GameObject* content_ = nullptr;
  int clicks_ = 0;
};

TEST_F(ListTest, ADragOrAWheelTurnAnywhereOverTheListMovesIt) {
  struct Case {
    const char* where;
    Vec2 at;
  };
  // The first card's centre lies 100 units under the view's top, its button 200 to the right.
  for (const Case c : {Case{"a card that takes no taps", C(0, 200)}, Case{"the gap between cards", C(0, 100)},
                       Case{"a button on a card", C(200, 200)}}) {
    SCOPED_TRACE(c.where);
    scroll_->SetVerticalNormalizedPosition(1);
    scroll_->StopMovement();
    Input::Drag(c.at, c.at + Vec2{0, 300}, 6);
    Frames(8);
    EXPECT_GT(Y(), 250);
    Frames(20);
    EXPECT_GT(Y(), 300) << "a fling carries it on";
    Frames(600);

    scroll_->SetVerticalNormalizedPosition(1);
    Input::Scroll(c.at, -2);  // towards the player: further down the list
    Frames(1);
    EXPECT_NEAR(Y(), 2 * ScrollRect::WheelStep, 1e-3);
    Input::Scroll(c.at, 1);
    Frames(1);
    EXPECT_NEAR(Y(), ScrollRect::WheelStep, 1e-3);
  }
  EXPECT_EQ(clicks_, 0);
}

TEST_F(ListTest, TheWheelStopsAtTheEndsAndTapsStillPressButtons) {
  Input::Scroll(C(0, 0), 3);  // already at the top
  Frames(1);
  EXPECT_NEAR(Y(), 0, 1e-3);
  Input::Scroll(C(0, 0), -50);
  Frames(1);
  EXPECT_NEAR(Y(), 1200, 1e-3);
  scroll_->SetVerticalNormalizedPosition(1);
  Input::Tap(C(200, 200));
  Frames(1);
  EXPECT_EQ(clicks_, 1);
}

}  // namespace
}  // namespace vx::test
