#include "home/DynamicImageFader.h"
#include "ui/ScrollViewFocusFunctions.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollRect.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace vx::test {
namespace {

/// Records routines' effects on a scroll view it owns.
class Host : public Component {};

class ScrollFocusTest : public GameFixture {
 protected:
  /// A vertical list `contentHeight` tall in a 1000 x 1000 viewport, scrolled to the bottom.
  ScrollRect* MakeView(float contentHeight) {
    GameObject* root = GameObject::Create("Root");
    root->transform().StretchToParent();
    root->AddComponent<Canvas>();
    GameObject* port = GameObject::Create("Viewport", root);
    port->transform().sizeDelta = {1000, 1000};
    auto* view = port->AddComponent<ScrollRect>();
    view->horizontal = false;
    view->movementType = ScrollRect::MovementType::Clamped;
    view->inertia = false;
    GameObject* content = GameObject::Create("Content", port);
    content->transform().anchorMin = content->transform().anchorMax = {0.5f, 0};
    content->transform().pivot = {0.5f, 0};
    content->transform().sizeDelta = {1000, contentHeight};
    view->content = content;
    view->viewport = port;
    host_ = root->AddComponent<Host>();
    Frames(1);
    view->SetVerticalNormalizedPosition(0);
    return view;
  }
  Host* host_ = nullptr;
};

TEST_F(ScrollFocusTest, CentresAPointClampedToTheEnds) {
  ScrollRect* view = MakeView(3000);
  struct Case {
    float focusY;
    float expected;
  };
  for (const Case& c : {Case{1500, 0.5f}, Case{500, 0}, Case{100, 0}, Case{2500, 1}, Case{2900, 1}, Case{1000, 0.25f}}) {
    SCOPED_TRACE(c.focusY);
    EXPECT_NEAR(ScrollViewFocusFunctions::CalculateFocusedScrollPosition(*view, {0, c.focusY}).y, c.expected, 1e-5);
  }
}

TEST_F(ScrollFocusTest, ContentSmallerThanTheViewportKeepsThePosition) {
  ScrollRect* view = MakeView(600);
  const Vec2 before = view->normalizedPosition();
  ScrollViewFocusFunctions::FocusAtPoint(*view, {0, 590});
  EXPECT_EQ(view->normalizedPosition().y, before.y);
}

TEST_F(ScrollFocusTest, RoutineShowsTheStartFirstThenEasesOutOntoTheTarget) {
  ScrollRect* view = MakeView(3000);
  GameObject* item = GameObject::Create("Item", view->content);
  item->transform().anchorMin = item->transform().anchorMax = {0.5f, 0};
  item->transform().anchoredPosition = {0, 2000};  // 0.75 of the way
  item->transform().sizeDelta = {100, 100};
  EXPECT_NEAR(ScrollViewFocusFunctions::CalculateFocusedScrollPosition(*view, *item, {0, 0}).y, 0.75f, 1e-4);

  host_->StartRoutine(ScrollViewFocusFunctions::FocusOnItemCoroutine(view, item, 2));
  EXPECT_NEAR(view->verticalNormalizedPosition(), 0, 1e-4) << "its first frame shows the start";
  Frames(1);
  const float t = 2.0f / 60;
  EXPECT_NEAR(view->verticalNormalizedPosition(), 0.75f * (1 - (1 - t) * (1 - t)), 1e-3);
  Advance(0.25 - 1.0 / 60);  // t = 0.5 -> eased 0.75 of the way
  EXPECT_NEAR(view->verticalNormalizedPosition(), 0.75f * 0.75f, 0.03f);
  Advance(0.5);
  EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 0.75f);
}

TEST_F(ScrollFocusTest, FaderCrossFadesNeighbouringImagesAlongTheScrollbar) {
  GameObject* root = GameObject::Create("Root");
  root->AddComponent<Canvas>();
  auto* bar = GameObject::Create("Scrol", root)->AddComponent<Scrollbar>();
  auto* fader = root->AddComponent<DynamicImageFader>();
  for (int i = 0; i < 3; ++i) fader->images.push_back(GameObject::Create("Image", root)->AddComponent<Image>());
  struct Case {
    float value;
    float alpha[3];
  };
  for (const Case& c : {Case{0, {1, 0, 0}}, Case{0.25f, {1, 0.5f, 0}}, Case{0.75f, {0, 1, 0.5f}},
                        Case{1, {0, 1, 1}}}) {
    SCOPED_TRACE(c.value);
    bar->SetValueWithoutNotify(c.value);
    Frames(1);
    ASSERT_EQ(fader->scrollbar, bar) << "found by name";
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(fader->images[static_cast<std::size_t>(i)]->color.a, c.alpha[i], 1e-5);
  }
}

}  // namespace
}  // namespace vx::test
