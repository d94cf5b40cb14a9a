#include "ui/ConfirmModal.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace vx {
namespace {

class ConfirmModalTest : public test::GameFixture {
 protected:
  ConfirmModal* Make() {
    GameObject* screen = GameObject::Create("Screen");
    screen->AddComponent<Canvas>();
    screen->transform().StretchToParent();
    ConfirmModal* modal = ConfirmModal::Build("Confirm", screen, "Sure?", "It cannot be undone.", "Yes");
    modal->OnConfirm = [this] { ++confirmed_; };
    modal->Show();
    Advance(0.6);
    return modal;
  }
  int confirmed_ = 0;
};

// A quick second tap, or any tap after leaving, must not run the action again.
TEST_F(ConfirmModalTest, OnlyTheConfirmButtonActsAndOnlyOnce) {
  struct Case {
    const char* name;
    const char* first;  ///< the control tapped first; then confirm is asked for twice more
    int confirmed;
  };
  for (const Case& c : {Case{"ConfirmTwice", "ConfirmButton", 1}, Case{"CancelThenConfirm", "CancelButton", 0},
                        Case{"CloseThenConfirm", "CloseButton", 0}}) {
    SCOPED_TRACE(c.name);
    confirmed_ = 0;
    ConfirmModal* modal = Make();
    ASSERT_TRUE(Input::TapObject(std::string("Confirm/Panel/") + c.first));
    Frames(1);
    EXPECT_TRUE(modal->willDismiss());
    modal->Confirm();  // what a second tap on the sliding panel would do
    Frames(1);
    Advance(0.6);
    EXPECT_FALSE(modal->IsActive());
    modal->Confirm();
    EXPECT_EQ(confirmed_, c.confirmed);
    GameObject::Destroy(modal->gameObject()->parent());
    Frames(1);
  }
}

}  // namespace
}  // namespace vx
