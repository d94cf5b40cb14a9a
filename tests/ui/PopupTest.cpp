#include "ui/PopupFactory.h"

#include "platform/core/GameObject.h"
#include "platform/storage/ResourceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"
#include "ui/SingleChoicePopup.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

class PopupTest : public test::GameFixture {
 protected:
  GameObject* Screen() {
    GameObject* screen = GameObject::Create("Screen");
    screen->AddComponent<Canvas>();
    return screen;
  }
};

TEST_F(PopupTest, FactoryBuildsTheTemplateUnderTheParentAndFillsIt) {
  GameObject* screen = Screen();
  int clicks = 0;
  SingleChoicePopup* popup = PopupFactory::CreateSingleChoicePopup(
      "Update", "A new version is out", "OK", [&] { ++clicks; }, screen);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(ResourceStore::Instance().HasTemplate("Popups/SingleChoicePopup"));
  EXPECT_EQ(popup->gameObject()->parent(), screen);
  EXPECT_EQ(popup->title->text, "Update");
  EXPECT_EQ(popup->content->text, "A new version is out");
  EXPECT_EQ(popup->buttonText->text, "OK");

  popup->gameObject()->FindChild("Panel/Button")->GetComponent<Button>()->Press();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  Frames(1);
  EXPECT_EQ(screen->childCount(), 1u);  // hidden, not destroyed
}

TEST_F(PopupTest, ButtonWithoutAnActionOnlyHidesAndCloseDestroys) {
  GameObject* screen = Screen();
  SingleChoicePopup* popup =
      PopupFactory::CreateSingleChoicePopup("Title", "Text", "Close", nullptr, screen);
  ASSERT_NE(popup, nullptr);
  popup->PerformButtonAction();
  EXPECT_FALSE(popup->gameObject()->activeSelf());

  Handle<GameObject> obj(popup->gameObject());
  popup->Close();
  Frames(1);
  EXPECT_FALSE(obj);
}

TEST_F(PopupTest, ARegisteredTemplateOfTheSameNameIsUsed) {
  static bool built;  // the store outlives the test
  built = false;
  ResourceStore::Instance().RegisterTemplate("Popups/SingleChoicePopup", [](GameObject* parent) {
    built = true;
    GameObject* root = GameObject::Create("Custom", parent);
    auto* popup = root->AddComponent<SingleChoicePopup>();
    popup->title = GameObject::Create("T", root)->AddComponent<Text>();
    return root;
  });
  SingleChoicePopup* popup = PopupFactory::CreateSingleChoicePopup("A", "B", "C", nullptr, Screen());
  EXPECT_TRUE(built);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->title->text, "A");
  SingleChoicePopup::RegisterTemplate();  // put the stock one back for other tests
}

}  // namespace
}  // namespace vx
