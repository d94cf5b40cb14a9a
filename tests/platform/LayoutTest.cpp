#include "UiFixture.h"

#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"

#include <functional>

namespace vx::test {
namespace {

class LayoutTest : public UiFixture {
 protected:
  /// A group object 400 x 600 at the canvas centre with `n` children of 100 x 50.
  template <class G>
  G* Group(int n) {
    group_ = Box("Group", {0, 0}, {400, 600});
    auto* g = group_->AddComponent<G>();
    for (int i = 0; i < n; ++i) kids_.push_back(Box("Kid" + std::to_string(i), {0, 0}, {100, 50}, group_));
    return g;
  }
  /// Child rectangle in the group's space (lower-left origin at the group's lower-left).
  Rect RectOf(GameObject* kid) {
    const Rect world = RectTransformUtility::WorldRect(kid);
    return {world.x - 340, world.y - 660, world.width, world.height};
  }
  GameObject* group_ = nullptr;
  std::vector<GameObject*> kids_;
};

TEST_F(LayoutTest, VerticalGroupStacksFromTheTopWithPaddingAndSpacing) {
  auto* g = Group<VerticalLayoutGroup>(3);
  g->padding = {10, 0, 20, 0};
  g->spacing = 5;
  g->childForceExpandHeight = false;
  g->childForceExpandWidth = false;
  LayoutRebuilder::ForceRebuildLayoutImmediate(group_);
  EXPECT_EQ(RectOf(kids_[0]), (Rect{10, 530, 100, 50}));
  EXPECT_EQ(RectOf(kids_[1]), (Rect{10, 475, 100, 50}));
  EXPECT_EQ(RectOf(kids_[2]), (Rect{10, 420, 100, 50}));
}

TEST_F(LayoutTest, AlignmentExpansionAndIgnoredChildren) {
  auto* g = Group<HorizontalLayoutGroup>(3);
  g->childAlignment = TextAnchor::MiddleCenter;
  g->childForceExpandWidth = false;
  g->childForceExpandHeight = false;
  kids_[2]->AddComponent<LayoutElement>()->ignoreLayout = true;
  LayoutRebuilder::ForceRebuildLayoutImmediate(group_);
  // Two 100-wide children centred in 400: from 100 to 300, vertically centred.
  EXPECT_EQ(RectOf(kids_[0]), (Rect{100, 275, 100, 50}));
  EXPECT_EQ(RectOf(kids_[1]), (Rect{200, 275, 100, 50}));

  // Controlled sizes: preferred sizes plus flexible shares of what is left.
  g->childControlWidth = true;
  g->childControlHeight = true;
  auto* a = kids_[0]->AddComponent<LayoutElement>();
  a->preferredWidth = 100;
  a->flexibleWidth = 1;
  auto* b = kids_[1]->AddComponent<LayoutElement>();
  b->preferredWidth = 50;
  b->flexibleWidth = 3;
  b->preferredHeight = 80;
  LayoutRebuilder::ForceRebuildLayoutImmediate(group_);
  // 250 units spare: 62.5 and 187.5.
  EXPECT_FLOAT_EQ(RectOf(kids_[0]).width, 162.5f);
  EXPECT_FLOAT_EQ(RectOf(kids_[1]).width, 237.5f);
  EXPECT_FLOAT_EQ(RectOf(kids_[1]).x, 162.5f);
  EXPECT_FLOAT_EQ(RectOf(kids_[1]).height, 80);
}

TEST_F(LayoutTest, FitterSizesContentToItsLayoutEveryFrame) {
  auto* g = Group<VerticalLayoutGroup>(4);
  g->spacing = 10;
  g->padding = {0, 0, 5, 5};
  g->childForceExpandHeight = false;
  auto* fit = group_->AddComponent<ContentSizeFitter>();
  fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  Render();  // layouts run before drawing
  EXPECT_FLOAT_EQ(RectTransformUtility::Size(group_).y, 4 * 50 + 3 * 10 + 10);
  kids_[3]->SetActive(false);
  Render();
  EXPECT_FLOAT_EQ(RectTransformUtility::Size(group_).y, 3 * 50 + 2 * 10 + 10);
  LayoutSizes s = LayoutRebuilder::GetSizes(group_, 0);
  EXPECT_FLOAT_EQ(s.preferred, 100);
}

TEST_F(LayoutTest, AGroupIsArrangedAgainOnlyWhenWhatItArrangesChanged) {
  auto* g = Group<VerticalLayoutGroup>(3);
  g->childForceExpandHeight = false;
  Text* label = kids_[1]->AddComponent<Text>();
  label->font = kTestFont;
  label->text = "short";
  g->childControlHeight = true;
  LayoutRebuilder::RebuildAll();
  const int first = g->layoutCount();
  for (int i = 0; i < 5; ++i) LayoutRebuilder::RebuildAll();
  EXPECT_EQ(g->layoutCount(), first) << "still frames";

  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"a child hidden", [&] { kids_[2]->SetActive(false); }},
      {"a child shown again", [&] { kids_[2]->SetActive(true); }},
      {"a child resized", [&] { kids_[0]->transform().sizeDelta.x = 180; }},
      {"a child moved by something else", [&] { kids_[0]->transform().anchoredPosition.y += 40; }},
      {"a label's text grew a line", [&] { label->text = "a much longer text\non two lines"; }},
      {"the group resized", [&] { group_->transform().sizeDelta.y = 500; }},
      {"the spacing changed", [&] { g->spacing = 12; }},
      {"a child added", [&] { Box("Late", {0, 0}, {100, 50}, group_); }},
  };
  for (const Case& c : cases) {
    const int before = g->layoutCount();
    c.change();
    LayoutRebuilder::RebuildAll();
    LayoutRebuilder::RebuildAll();
    EXPECT_EQ(g->layoutCount(), before + 1) << c.what;
  }
  // Arranged again, the child moved by something else is back at the top of the group, whose
  // top now stands at 550 in the space RectOf measures from (the group shrank by 100, centred).
  EXPECT_NEAR(RectOf(kids_[0]).y + RectOf(kids_[0]).height, 550, 0.5f);
}

}  // namespace
}  // namespace vx::test
