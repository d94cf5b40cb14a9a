#include "UiFixture.h"

#include "platform/log/Log.h"
#include "platform/storage/ResourceStore.h"
#include "platform/ui/Font.h"
#include "platform/ui/Text.h"

namespace vx::test {
namespace {

class TextTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    ResourceStore::Instance().SetRoot(VEXALOO_ASSETS_DIR);
  }
  Text* Label(const std::string& s, Vec2 pos, Vec2 size, Color c = Color::White()) {
    auto* t = Box("Label", pos, size)->AddComponent<Text>();
    t->text = s;
    t->font = "Fonts/Quicksand-Bold";
    t->fontSize = 80;
    t->color = c;
    return t;
  }
  struct Ink {
    int count = 0;
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  };
  /// Pixels matching `pred` inside a canvas rectangle (lower-left x, y, width, height).
  template <class P>
  Ink Scan(Rect area, P pred) {
    Ink ink;
    for (float y = area.y; y < area.y + area.height; y += 2) {
      for (float x = area.x; x < area.x + area.width; x += 2) {
        if (!pred(Pixel({x, y}))) continue;
        ++ink.count;
        ink.minX = std::min(ink.minX, x);
        ink.maxX = std::max(ink.maxX, x);
        ink.minY = std::min(ink.minY, y);
        ink.maxY = std::max(ink.maxY, y);
      }
    }
    return ink;
  }
  static bool IsGreen(Color c) { return c.g > 0.8f && c.r < 0.2f && c.b < 0.2f; }
};

TEST_F(TextTest, LabelDrawsInItsColourInsideItsRectangle) {
  Label("HELLO", {0, 0}, {600, 120}, {0, 1, 0, 1});
  Render();
  const Ink inside = Scan({240, 900, 600, 120}, IsGreen);
  EXPECT_GT(inside.count, 100);
  EXPECT_EQ(Scan({0, 600, 1080, 250}, IsGreen).count, 0);
}

TEST_F(TextTest, ColourTagsColourTheirSpan) {
  Label("AAA<color=#FF0000>BBB</color>", {0, 0}, {800, 120});
  Render();
  const Rect area{140, 900, 800, 120};
  const Ink white = Scan(area, [](Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; });
  const Ink red = Scan(area, [](Color c) { return c.r > 0.9f && c.g < 0.1f && c.b < 0.1f; });
  EXPECT_GT(white.count, 50);
  EXPECT_GT(red.count, 50);
  EXPECT_LT(white.maxX, red.minX + 10);  // the red span follows the white one
}

TEST_F(TextTest, AlignmentMovesTheInk) {
  Text* t = Label("Hi", {0, 0}, {800, 400}, {0, 1, 0, 1});
  const Rect area{140, 760, 800, 400};
  struct Case {
    TextAnchor a;
    bool right, top;
  };
  for (const Case& c : {Case{TextAnchor::UpperLeft, false, true}, Case{TextAnchor::LowerRight, true, false},
                        Case{TextAnchor::MiddleCenter, false, false}}) {
    t->alignment = c.a;
    Render();
    const Ink ink = Scan(area, IsGreen);
    ASSERT_GT(ink.count, 10);
    const float cx = (ink.minX + ink.maxX) / 2, cy = (ink.minY + ink.maxY) / 2;
    if (c.a == TextAnchor::MiddleCenter) {
      EXPECT_NEAR(cx, 540, 40);
      EXPECT_NEAR(cy, 960, 40);
    } else {
      EXPECT_EQ(cx > 540, c.right);
      EXPECT_EQ(cy > 960, c.top);
    }
  }
}

TEST_F(TextTest, LaysOutAgainOnlyWhenSomethingShapingItChanges) {
  Text* plain = Label("123", {0, 200}, {400, 120});
  Text* rich = Label("<color=red>1</color>23", {0, -200}, {400, 120});
  Render();
  EXPECT_EQ(plain->layoutCount(), 1);
  EXPECT_EQ(rich->layoutCount(), 1);
  Render();
  plain->color = {0, 0, 1, 0.5f};  // a plain label is tinted, not laid out again
  rich->color.a = 0.5f;            // alpha never needs a new raster
  Render();
  EXPECT_EQ(plain->layoutCount(), 1);
  EXPECT_EQ(rich->layoutCount(), 1);
  rich->color = {0, 0, 1, 1};  // the untagged part of a tagged label is baked in
  plain->text = "124";
  Render();
  EXPECT_EQ(plain->layoutCount(), 2);
  EXPECT_EQ(rich->layoutCount(), 2);
  plain->gameObject()->transform().sizeDelta = {500, 120};
  Render();
  EXPECT_EQ(plain->layoutCount(), 3);
}

TEST_F(TextTest, PreferredSizeOfAWrappingLabelFollowsItsWidth) {
  Text* t = Label("one two three four five six seven eight", {0, 0}, {300, 100});
  const Vec2 narrow = t->PreferredSize();
  t->gameObject()->transform().sizeDelta = {3000, 100};
  const Vec2 wide = t->PreferredSize();
  // The measure is kept between calls; a new width must measure again, not hand out the old one.
  EXPECT_LT(wide.y, narrow.y / 2) << "one line where there were several";
  EXPECT_EQ(wide.x, narrow.x) << "the unwrapped width does not depend on the rectangle";
  t->gameObject()->transform().sizeDelta = {300, 100};
  EXPECT_EQ(t->PreferredSize().y, narrow.y);
}

TEST_F(TextTest, WrappingBestFitAndVerticalOffset) {
  Text* t = Label("one two three four five six seven eight", {0, 0}, {300, 100});
  const Vec2 wrapped = t->PreferredSize();
  t->horizontalOverflow = Text::Wrap::Overflow;
  const Vec2 single = t->PreferredSize();
  EXPECT_GT(wrapped.y, single.y * 2);
  EXPECT_GT(single.x, 300);

  t->horizontalOverflow = Text::Wrap::Wrap;
  t->resizeTextForBestFit = true;
  t->resizeTextMinSize = 10;
  t->resizeTextMaxSize = 80;
  Render();
  EXPECT_LT(t->usedFontSize(), 40);
  EXPECT_GE(t->usedFontSize(), 10);

  t->resizeTextForBestFit = false;
  t->color = {0, 1, 0, 1};
  t->alignment = TextAnchor::LowerLeft;
  t->gameObject()->transform().sizeDelta = {600, 300};
  t->text = "I  <voffset=40>I</voffset>";
  Render();
  const Ink ink = Scan({240, 810, 600, 300}, IsGreen);
  ASSERT_GT(ink.count, 10);
  const float mid = (ink.minX + ink.maxX) / 2;
  const Ink first = Scan({240, 810, mid - 240, 300}, IsGreen);
  const Ink second = Scan({mid, 810, 840 - mid, 300}, IsGreen);
  EXPECT_NEAR(second.minY - first.minY, 40, 6) << first.minY << " " << first.maxY << " " << second.minY << " " << second.maxY << " mid " << mid;
}

TEST_F(TextTest, MissingFontLogsAndDrawsNothing) {
  LogCapture logs;
  Text* t = Label("x", {0, 0}, {100, 100});
  t->font = "Fonts/NoSuchFont";
  Render();
  EXPECT_TRUE(logs.Contains("missing font 'Fonts/NoSuchFont'"));
  EXPECT_EQ(list_.DrawCallCount(), 0);
}

}  // namespace
}  // namespace vx::test
