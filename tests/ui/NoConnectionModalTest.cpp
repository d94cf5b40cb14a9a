#include "ui/NoConnectionModal.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

class NoConnectionModalTest : public test::GameFixture {
 protected:
  NoConnectionModal* Make() {
    GameObject* screen = GameObject::Create("Screen");
    screen->AddComponent<Canvas>();
    GameObject::Create("Other", screen);
    return NoConnectionModal::Build(screen);
  }
};

TEST_F(NoConnectionModalTest, ShowingResetsTheMessagesAndDrawsOnTop) {
  NoConnectionModal* modal = Make();
  modal->waitingText->transform().localScale = {0, 0, 0};
  modal->connectedText->SetActive(true);
  modal->gameObject()->SetAsFirstSibling();
  modal->Show();
  Frames(1);
  EXPECT_TRUE(modal->IsActive());
  EXPECT_FLOAT_EQ(modal->waitingText->transform().localScale.x, 1);
  EXPECT_FALSE(modal->connectedText->activeSelf());
  GameObject* parent = modal->gameObject()->parent();
  EXPECT_EQ(parent->child(parent->childCount() - 1), modal->gameObject());
}

TEST_F(NoConnectionModalTest, ReconnectionPopsTheMessageThenHidesAfterOneAndAHalfSeconds) {
  NoConnectionModal* modal = Make();
  modal->Show();
  Advance(1.0);
  modal->OnConnected();
  EXPECT_TRUE(modal->connectedText->activeSelf());
  Advance(0.5);
  EXPECT_NEAR(modal->connectedText->transform().localScale.x, 1, 1e-4);
  EXPECT_NEAR(modal->waitingText->transform().localScale.x, 0, 1e-4);
  EXPECT_FALSE(modal->willDismiss());
  Advance(1.05);
  EXPECT_TRUE(modal->willDismiss()) << "Hide runs 1.5 s after the reconnection";
  Advance(0.6);
  EXPECT_FALSE(modal->IsActive());
}

}  // namespace
}  // namespace vx
