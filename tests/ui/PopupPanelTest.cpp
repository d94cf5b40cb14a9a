// The one pop-up look: the title in capitals on the ribbon, the corner close control clear of
// the ribbon's tails at every panel width the game uses.
#include "support/GameFixture.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "ui/BackControl.h"
#include "ui/LayoutKit.h"

#include <gtest/gtest.h>

namespace vx::test {
namespace {

using PopupPanelTest = GameFixture;

TEST_F(PopupPanelTest, TitleInCapitalsOnTheRibbonAndTheCloseClearOfItsTails) {
  GameObject* root = GameObject::Create("Screen");
  root->transform().StretchToParent();
  root->AddComponent<Canvas>();
  for (const float width : {860.0f, 880.0f, 900.0f, 920.0f}) {
    SCOPED_TRACE(width);
    const Vec2 size{width, 800};
    Text* title = nullptr;
    GameObject* ribbon = nullptr;
    GameObject* panel = LayoutKit::PopupPanel(root, size, "Reset all progress?", &title, &ribbon);
    Button* close = LayoutKit::PopupClose(panel, size);
    Frames(1);
    EXPECT_EQ(title->text, "RESET ALL PROGRESS?");
    EXPECT_EQ(title->gameObject()->parent(), ribbon);
    EXPECT_NE(close->GetComponent<BackControl>(), nullptr);
    const Rect band = RectTransformUtility::WorldRect(ribbon);
    const Rect x = RectTransformUtility::WorldRect(close->gameObject());
    const Rect box = RectTransformUtility::WorldRect(panel);
    EXPECT_GE(x.x, band.x + band.width) << "right of the ribbon's tail";
    EXPECT_LE(x.x + x.width, box.x + box.width) << "inside the panel";
    EXPECT_LE(x.y + x.height, box.y + box.height);
    GameObject::Destroy(panel);
    Frames(1);
  }
  // No title, no ribbon.
  GameObject* ribbon = nullptr;
  LayoutKit::PopupPanel(root, {860, 700}, "", nullptr, &ribbon);
  EXPECT_FALSE(ribbon->activeSelf());
}

}  // namespace
}  // namespace vx::test
