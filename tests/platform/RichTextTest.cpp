#include "platform/ui/RichText.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

struct SpanWant {
  std::string text;
  bool colored;
  float size, voffset;
  bool bold, lineBreak;
};

void Expect(const std::string& markup, const std::vector<SpanWant>& want) {
  const auto spans = ParseRichText(markup, 40);
  ASSERT_EQ(spans.size(), want.size()) << markup;
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(spans[i].text, want[i].text) << markup << " #" << i;
    EXPECT_EQ(spans[i].color.has_value(), want[i].colored) << markup << " #" << i;
    EXPECT_FLOAT_EQ(spans[i].size, want[i].size) << markup << " #" << i;
    EXPECT_FLOAT_EQ(spans[i].voffset, want[i].voffset) << markup << " #" << i;
    EXPECT_EQ(spans[i].bold, want[i].bold) << markup << " #" << i;
    EXPECT_EQ(spans[i].lineBreak, want[i].lineBreak) << markup << " #" << i;
  }
}

TEST(RichTextTest, SplitsTextIntoStyledSpans) {
  Expect("Complete <color=yellow>LEVEL 7</color> to<br>unlock new flag categories!",
         {{"Complete ", false, 0, 0, false, false},
          {"LEVEL 7", true, 0, 0, false, false},
          {" to", false, 0, 0, false, true},
          {"unlock new flag categories!", false, 0, 0, false, false}});
  Expect("<voffset=8px><size=32>+</size></voffset>120",
         {{"+", false, 32, 8, false, false}, {"120", false, 0, 0, false, false}});
  Expect("a\nb", {{"a", false, 0, 0, false, true}, {"b", false, 0, 0, false, false}});
  Expect("<b>bold</b> <size=0.5em>half</size>",
         {{"bold", false, 0, 0, true, false}, {" ", false, 0, 0, false, false},
          {"half", false, 20, 0, false, false}});
  // Unknown or malformed tags stay as text; stray closers are ignored.
  Expect("<color=nope>x</color> <i>y", {{"<color=nope>x", false, 0, 0, false, false},
                                        {" <i>y", false, 0, 0, false, false}});
  Expect("1 < 2", {{"1 < 2", false, 0, 0, false, false}});
}

TEST(RichTextTest, ColorTagValues) {
  struct Case {
    const char* value;
    bool ok;
    Color c;
  };
  const Case cases[] = {
      {"#FF8000", true, {1, 128 / 255.0f, 0, 1}},
      {"#00FF0080", true, {0, 1, 0, 128 / 255.0f}},
      {"yellow", true, {1, 1, 0, 1}},
      {"\"red\"", true, {1, 0, 0, 1}},
      {"#12345", false, {}},
      {"#GG0000", false, {}},
      {"chartreuse-ish", false, {}},
  };
  for (const Case& c : cases) {
    const auto got = ParseColorTag(c.value);
    ASSERT_EQ(got.has_value(), c.ok) << c.value;
    if (c.ok) {
      EXPECT_NEAR(got->r, c.c.r, 1e-3) << c.value;
      EXPECT_NEAR(got->g, c.c.g, 1e-3) << c.value;
      EXPECT_NEAR(got->b, c.c.b, 1e-3) << c.value;
      EXPECT_NEAR(got->a, c.c.a, 1e-3) << c.value;
    }
  }
  EXPECT_EQ(StripRichText("<color=#FF0000>3</color><br>lives"), "3\nlives");
  EXPECT_EQ(ParseRichText("<color=red>x</color>", 40, /*richText=*/false).front().text,
            "<color=red>x</color>");
}

}  // namespace
}  // namespace vx
