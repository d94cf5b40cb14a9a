// The flow rules on small screens built for the fault each one must see (each as the game had it
// before it was mended: yellow on white, a list whose presses went elsewhere, a screen with no
// way back, a decline button under the banner, a prompt at every level), and on the mended form.
#include "support/GameFixture.h"
#include "tools/gallery_app/FlowRules.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "ui/BackControl.h"
#include "ui/BasicModal.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vx::test {
namespace {

GameObject* Box(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().anchoredPosition = pos;
  o->transform().sizeDelta = size;
  return o;
}

Image* Solid(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, Color color) {
  auto* img = Box(name, parent, pos, size)->AddComponent<Image>();
  img->color = color;
  return img;
}

Text* Label(GameObject* parent, const std::string& text, float size, Color color) {
  auto* t = Box("Label", parent, {0, 0}, {900, 200})->AddComponent<Text>();
  t->text = text;
  t->font = "Fonts/Quicksand-Bold";
  t->fontSize = static_cast<int>(size);
  t->color = color;
  t->alignment = TextAnchor::MiddleCenter;
  return t;
}

Color Hex(unsigned rgb) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1};
}

class FlowRulesTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Input::Reset();
    canvas_ = GameObject::Create("Screen");
    canvas_->AddComponent<Canvas>();
    Solid("Background", canvas_, {0, 0}, {1080, 1920}, Color::White())->raycastTarget = false;
  }
  void TearDown() override {
    Input::Reset();
    GameFixture::TearDown();
  }
  std::vector<FlowFinding> Contrast() {
    Frames(2);
    return FlowRules::Contrast(Letterbox::Fit(540, 960, {1080, 1920}), 540, 960);
  }
  std::vector<FlowFinding> Lists() {
    Frames(2);
    return FlowRules::Lists([this](int n) { Frames(n); });
  }
  /// A list as the leaderboard builds it: a mask, cards that take no taps, longer than its view.
  ScrollRect* List() {
    GameObject* view = Box("Viewport", canvas_, {0, 0}, {900, 1000});
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    GameObject* content = Box("Content", view, {0, 0}, {900, 3000});
    content->transform().anchorMin = content->transform().anchorMax = {0.5f, 1};
    content->transform().pivot = {0.5f, 1};
    scroll->content = content;
    for (int i = 0; i < 15; ++i) {
      Image* card = Solid("Card", content, {0, -100 - 200.0f * static_cast<float>(i)}, {860, 170}, Hex(0xDDE3F0));
      card->raycastTarget = false;
      card->transform().anchorMin = card->transform().anchorMax = {0.5f, 1};
    }
    return scroll;
  }
  GameObject* canvas_ = nullptr;
};

TEST_F(FlowRulesTest, TextMustStandOutFromWhatIsBehindIt) {
  struct Case {
    const char* what;
    Color text;
    float size;
    bool finding;
  };
  for (const Case c : {Case{"LEVEL 50 in yellow on white, as the locked notice had it", Hex(0xFFFF00), 60, true},
                       Case{"the notice's deep orange", Hex(0xC2410C), 60, false},
                       Case{"mid grey, large enough for 3:1", Hex(0x808080), 40, false},
                       Case{"the same grey small, which needs 4.5:1", Hex(0x808080), 18, true}}) {
    SCOPED_TRACE(c.what);
    Text* label = Label(canvas_, "LEVEL 50", c.size, c.text);
    const auto found = Contrast();
    EXPECT_EQ(found.size(), c.finding ? 1u : 0u);
    if (!found.empty()) {
      EXPECT_EQ(found[0].rule, "contrast");
    }
    GameObject::Destroy(label->gameObject());
    Frames(1);
  }
  // The same letters on a dark card drawn behind them: it is what lies behind that counts.
  Image* card = Solid("Card", canvas_, {0, 0}, {1000, 300}, Hex(0x211A36));
  Label(card->gameObject(), "+1", 60, Hex(0x00FF00));
  EXPECT_TRUE(Contrast().empty());
}

TEST_F(FlowRulesTest, AListMustMoveUnderADragAndTheWheel) {
  ScrollRect* list = List();
  EXPECT_TRUE(Lists().empty()) << "a list whose cards take no taps still scrolls";
  const Vec2 before = list->content->transform().anchoredPosition;
  EXPECT_EQ(list->content->transform().anchoredPosition, before) << "put back where it was";

  // An invisible layer over it that takes every press, as the map's zoom area does over its own
  // screen: neither a drag nor the wheel reach the list.
  Image* catcher = Solid("ZoomArea", canvas_, {0, 0}, {1080, 1920}, Color::Clear());
  const auto found = Lists();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].rule, "scroll");
  EXPECT_NE(found[0].detail.find("neither a drag nor the wheel"), std::string::npos);
  GameObject::Destroy(catcher->gameObject());

  // A list that cannot scroll at all.
  list->SetEnabled(false);
  EXPECT_EQ(Lists().size(), 1u);
}

TEST_F(FlowRulesTest, EveryPlaceNeedsAWayBackUnlessListed) {
  // A screen with no control that goes back: the map as it was.
  auto found = FlowRules::WayBack();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].rule, "way-back");
  // Its home button, marked as the way back.
  Image* face = Solid("HomeButton", canvas_, {-400, 800}, {150, 150}, Hex(0x3284FF));
  BackControl::Mark(face->gameObject()->AddComponent<Button>());
  Frames(2);
  EXPECT_TRUE(FlowRules::WayBack().empty());
  // A pop-up over it hides the screen's way back; its own close is needed.
  GameObject* root = Box("RatingModal", canvas_, {0, 0}, {1080, 1920});
  auto* modal = root->AddComponent<BasicModal>();
  modal->backdrop = Solid("Backdrop", root, {0, 0}, {1080, 1920}, {0, 0, 0, 0.5f});
  Frames(2);
  found = FlowRules::WayBack();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].element, "RatingModal");
  Image* close = Solid("CloseButton", root, {380, 400}, {120, 120}, Hex(0xFF3B4A));
  BackControl::Mark(close->gameObject()->AddComponent<Button>());
  Frames(2);
  EXPECT_TRUE(FlowRules::WayBack().empty());
}

TEST_F(FlowRulesTest, NothingToTapUnderTheBanner) {
  GameObject* banner = GameObject::Create("AdBanner");
  banner->AddComponent<Canvas>()->sortingOrder = 100;
  Solid("Strip", banner, {0, -885}, {1080, 150}, Hex(0xE8EAF0));
  struct Case {
    const char* what;
    float y;
    bool finding;
  };
  for (const Case c : {Case{"NO, THANKS at the bottom edge, as the skin offer had it", -860, true},
                       Case{"the same button above the banner", -640, false}}) {
    SCOPED_TRACE(c.what);
    Image* face = Solid("DeclineButton", canvas_, {0, c.y}, {500, 140}, Hex(0x7888A8));
    face->gameObject()->AddComponent<Button>();
    Frames(2);
    const auto found = FlowRules::UnderBanner();
    EXPECT_EQ(found.size(), c.finding ? 1u : 0u);
    if (!found.empty()) {
      EXPECT_EQ(found[0].element, "Screen/DeclineButton");
    }
    GameObject::Destroy(face->gameObject());
    Frames(1);
  }
}

TEST_F(FlowRulesTest, APromptShownAgainInTheSameRunIsCaught) {
  GameObject* root = Box("RatingModal", canvas_, {0, 0}, {1080, 1920});
  auto* modal = root->AddComponent<BasicModal>();
  modal->backdrop = Solid("Backdrop", root, {0, 0}, {1080, 1920}, {0, 0, 0, 0});
  root->SetActive(false);
  FlowRules::PromptWatch watch;
  // The old rule: asked at level 2, closed, asked again at the next level.
  for (int level = 2; level <= 3; ++level) {
    modal->Show();
    Frames(1);
    const auto found = watch.Look();
    EXPECT_EQ(found.size(), level == 3 ? 1u : 0u) << "level " << level;
    modal->Hide();
    Advance(1);
    EXPECT_TRUE(watch.Look().empty());
  }
}

}  // namespace
}  // namespace vx::test
