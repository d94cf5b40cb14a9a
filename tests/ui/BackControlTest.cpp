#include "ui/BackControl.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "support/GameFixture.h"
#include "ui/AlertManager.h"
#include "ui/BasicModal.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace vx {
namespace {

/// A screen with its back button and a dialog with its close, each counting its presses.
struct World {
  GameObject* screen = nullptr;
  Canvas* screenCanvas = nullptr;
  Button* screenBack = nullptr;
  BasicModal* dialog = nullptr;
  Button* dialogClose = nullptr;
  int screenPresses = 0;
  int closePresses = 0;
};

Button* MarkedButton(const char* name, GameObject* parent, Vec2 position, int& presses) {
  GameObject* obj = GameObject::Create(name, parent);
  obj->transform().sizeDelta = {140, 140};
  obj->transform().anchoredPosition = position;
  obj->AddComponent<Image>();
  auto* button = obj->AddComponent<Button>();
  button->onClick.Add([&presses] { ++presses; });
  return BackControl::Mark(button);
}

class BackControlTest : public test::GameFixture {
 protected:
  void TearDown() override {
    Input::Reset();
    GameFixture::TearDown();
  }

  void Build(World& w) {
    GameObject* screen = w.screen = GameObject::Create("Screen");
    w.screenCanvas = screen->AddComponent<Canvas>();
    w.screenBack = MarkedButton("ScreenBack", screen, {-430, 820}, w.screenPresses);

    // A dialog over it, on a layer of its own as the game's dialogs are.
    GameObject* dialog = GameObject::Create("Dialog", screen);
    dialog->transform().StretchToParent();
    auto* layer = dialog->AddComponent<Canvas>();
    layer->overrideSorting = true;
    layer->sortingOrder = 10;
    GameObject* backdropObj = GameObject::Create("Backdrop", dialog);
    backdropObj->transform().StretchToParent();
    auto* backdrop = backdropObj->AddComponent<Image>();
    backdrop->color = Color{0, 0, 0, 0};
    GameObject* panel = GameObject::Create("Panel", dialog);
    panel->transform().sizeDelta = {800, 600};
    panel->AddComponent<Image>();
    w.dialogClose = MarkedButton("DialogClose", panel, {330, 230}, w.closePresses);
    w.dialog = dialog->AddComponent<BasicModal>();
    w.dialog->backdrop = backdrop;
    w.dialog->modal = panel;
    dialog->SetActive(false);
  }

  void PressBack() {
    Input::PressKey(Input::Key::Back);
    Frames(1);
  }
};

TEST_F(BackControlTest, BackPressesTheControlATapCouldReachTopFirst) {
  struct Case {
    const char* name;
    std::function<void(World&)> arrange;
    int screenPresses, closePresses;
  };
  const std::vector<Case> cases = {
      {"nothing over the screen: its back", [](World&) {}, 1, 0},
      {"a dialog open, still sliding in: its close, not the screen's back", [](World& w) { w.dialog->Show(); }, 0,
       1},
      {"a dialog with no way out: nothing",
       [](World& w) {
         w.dialog->Show();
         w.dialogClose->gameObject()->SetActive(false);
       },
       0, 0},
      {"the dialog's close not interactable: nothing, not the screen beneath",
       [](World& w) {
         w.dialog->Show();
         w.dialogClose->interactable = false;
       },
       0, 0},
      {"the screen hidden: nothing", [](World& w) { w.screenCanvas->SetEnabled(false); }, 0, 0},
      {"the back under a picture that takes taps: nothing",
       [](World& w) {
         GameObject* cover = GameObject::Create("Cover", w.screenCanvas->gameObject());
         cover->transform().StretchToParent();
         cover->AddComponent<Image>();
       },
       0, 0},
      {"the back under a picture that lets taps through: the back",
       [](World& w) {
         GameObject* cover = GameObject::Create("Glow", w.screenCanvas->gameObject());
         cover->transform().StretchToParent();
         cover->AddComponent<Image>()->raycastTarget = false;
       },
       1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    Build(w);
    c.arrange(w);
    Frames(2);
    PressBack();
    EXPECT_EQ(w.screenPresses, c.screenPresses);
    EXPECT_EQ(w.closePresses, c.closePresses);
    GameObject::Destroy(w.screen);
    Frames(1);
  }
}

TEST_F(BackControlTest, OnePressOneStepAndTheLatestShownScreenFirst) {
  World w;
  Build(w);
  w.dialogClose->onClick.Add([&w] { w.dialog->Hide(); });
  Frames(1);
  w.dialog->Show();
  Advance(1);
  PressBack();
  EXPECT_EQ(w.closePresses, 1);
  EXPECT_EQ(w.screenPresses, 0);
  Advance(1);  // the dialog's exit is over
  PressBack();
  EXPECT_EQ(w.screenPresses, 1);
  EXPECT_EQ(w.closePresses, 1);

  // A second screen shown over the first, with a back at the same place: the latest goes.
  int second = 0;
  GameObject* over = GameObject::Create("Over");
  over->AddComponent<Canvas>()->sortingOrder = 5;
  MarkedButton("OverBack", over, {-430, 820}, second);
  Frames(1);
  PressBack();
  EXPECT_EQ(second, 1);
  EXPECT_EQ(w.screenPresses, 1);
  EXPECT_TRUE(log_.Contains("[UIManager] back: OverBack"));
}

TEST_F(BackControlTest, TheAlertClosesOnBackOnlyWhenThePlayerMayCloseIt) {
  World w;
  Build(w);
  AlertManager* alerts = AlertManager::Instance();
  alerts->ShowAlert("PROCESSING", "Preparing the reward", true);
  Advance(1);
  PressBack();
  Advance(1);
  EXPECT_TRUE(alerts->modal->IsActive()) << "a busy alert stays";
  EXPECT_EQ(w.screenPresses, 0) << "and nothing beneath it goes back";

  alerts->ShowAlert("ERROR", "Failed to load ad", AlertIcon::Error);
  Advance(1);
  PressBack();
  Advance(1);
  EXPECT_FALSE(alerts->modal->IsActive());
  EXPECT_EQ(w.screenPresses, 0);
}

TEST_F(BackControlTest, AControlThatStopsShowingLeavesTheList) {
  World w;
  Build(w);
  Frames(1);
  const auto& list = UIManager::Instance()->backControls();
  auto* mark = w.screenBack->gameObject()->GetComponent<BackControl>();
  EXPECT_EQ(std::count(list.begin(), list.end(), mark), 1);
  w.screenBack->gameObject()->SetActive(false);
  EXPECT_EQ(std::count(list.begin(), list.end(), mark), 0);
  w.screenBack->gameObject()->SetActive(true);
  EXPECT_EQ(list.back(), mark) << "shown again, it is the latest";
  GameObject::Destroy(w.screen);
  Frames(1);
  EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace vx
