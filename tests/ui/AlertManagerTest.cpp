#include "ui/AlertManager.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"
#include "ui/BasicModal.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

class AlertManagerTest : public test::GameFixture {
 protected:
  AlertManager* Alerts() { return AlertManager::Instance(); }
  bool Visible(Component* c) { return c && c->gameObject()->activeInHierarchy(); }
  bool Open() { return Alerts()->modal && Alerts()->modal->IsActive(); }
};

TEST_F(AlertManagerTest, BusyAlertShowsTheSpinnerAndIgnoresTheUsersClose) {
  AlertManager* a = Alerts();
  a->ShowAlert("PROCESSING", "Preparing the reward", true);
  ASSERT_NE(a->modal, nullptr);
  EXPECT_TRUE(Open());
  EXPECT_TRUE(a->loadingIcon->activeInHierarchy());
  EXPECT_FALSE(a->iconImg->gameObject()->activeSelf());
  EXPECT_FALSE(a->canDismiss);
  EXPECT_TRUE(Visible(a->titleLabel));
  EXPECT_EQ(a->titleLabel->text, "PROCESSING");
  EXPECT_EQ(a->messageLabel->text, "Preparing the reward");

  a->Dismiss();
  Advance(1);
  EXPECT_TRUE(Open());

  a->ForceDismiss();
  Advance(0.6);
  EXPECT_FALSE(Open());
}

TEST_F(AlertManagerTest, ResultAlertShowsItsIconAndCloses) {
  AlertManager* a = Alerts();
  a->ShowAlert("ERROR", "Failed to load ad", AlertIcon::Error);
  EXPECT_TRUE(Open());
  EXPECT_FALSE(a->loadingIcon->activeSelf());
  EXPECT_TRUE(a->canDismiss);
  EXPECT_TRUE(Visible(a->iconImg));
  EXPECT_EQ(a->iconImg->sprite, a->icons[static_cast<int>(AlertIcon::Error)]);
  ASSERT_NE(a->iconImg->sprite, nullptr);  // the art is shipped under UI/Alert

  a->Dismiss();
  Advance(0.6);
  EXPECT_FALSE(Open());
}

TEST_F(AlertManagerTest, EachIconShowsItsOwnSprite) {
  AlertManager* a = Alerts();
  for (AlertIcon icon : {AlertIcon::Success, AlertIcon::Error, AlertIcon::Reward}) {
    a->ShowAlert("T", "M", icon);
    EXPECT_EQ(a->iconImg->sprite, a->icons[static_cast<int>(icon)]);
  }
  EXPECT_NE(a->icons[0], a->icons[1]);
  EXPECT_NE(a->icons[1], a->icons[2]);
}

TEST_F(AlertManagerTest, EmptyTitleHidesTheTitleLineWhichTheResultFormLeavesAlone) {
  AlertManager* a = Alerts();
  a->ShowAlert("", "Loading privacy options", false);
  EXPECT_FALSE(a->titleBar->activeSelf());
  EXPECT_TRUE(a->canDismiss);  // the plain form may be closed

  a->ShowAlert("SUCCESS", "The Europe flag pack is unlocked!", AlertIcon::Success);
  EXPECT_FALSE(a->titleBar->activeSelf());
  EXPECT_EQ(a->titleLabel->text, "SUCCESS");

  a->ShowAlert("PROCESSING", "Loading privacy options", true);
  EXPECT_TRUE(a->titleBar->activeSelf());
}

TEST_F(AlertManagerTest, CloseControlsCallDismiss) {
  AlertManager* a = Alerts();
  a->ShowAlert("PROCESSING", "Preparing the reward", true);
  EXPECT_FALSE(a->closeControl->activeSelf());  // nothing to press while busy
  a->modal->gameObject()->FindChild("Backdrop")->GetComponent<Button>()->Press();
  Advance(0.6);
  EXPECT_TRUE(Open());

  a->ShowAlert("ERROR", "Failed to load ad", AlertIcon::Error);
  ASSERT_TRUE(a->closeControl->activeSelf());
  a->closeControl->GetComponent<Button>()->Press();
  Advance(0.6);
  EXPECT_FALSE(Open());
}

TEST_F(AlertManagerTest, BusyAlertStaysOpenOverASceneChange) {
  engine().SetSceneList({{0, {"A", [](Scene&) {}}}, {1, {"B", [](Scene&) {}}}});
  engine().LoadScene(0);
  engine().ProcessSceneRequests();
  Alerts()->ShowAlert("PROCESSING", "Loading privacy options", true);
  engine().LoadScene(1);
  Advance(0.5);
  EXPECT_TRUE(Open());
  EXPECT_EQ(Alerts()->gameObject()->scene(), engine().KeepAliveScene());
}

TEST_F(AlertManagerTest, AlertControllerIsASingletonOfItsOwn) {
  AlertController* c = AlertController::Instance();
  EXPECT_EQ(c->gameObject()->name(), "AlertController");
  EXPECT_EQ(AlertController::Instance(), c);
}

}  // namespace
}  // namespace vx
