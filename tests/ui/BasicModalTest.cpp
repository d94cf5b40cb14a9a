#include "ui/BasicModal.h"

#include "platform/core/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vx {
namespace {

struct Step {
  enum What { Show, Hide, Wait, TimeScale, Check } what;
  double value = 0;
  int active = -1;      ///< for Check: 1 / 0 expected, -1 not checked
  int dismissing = -1;
  int toggles = -1;     ///< OnToggle calls so far
};
Step Do(Step::What w, double v = 0) { return {w, v}; }
Step Expect(bool active, bool dismissing, int toggles) {
  return {Step::Check, 0, active, dismissing, toggles};
}

struct ModalCase {
  const char* name;
  bool withPanel;
  std::vector<Step> steps;
  std::vector<bool> toggles;  ///< OnToggle arguments, in order
};

class BasicModalTest : public test::GameFixture {
 protected:
  BasicModal* Make(bool withPanel) {
    GameObject* screen = GameObject::Create("Screen");
    screen->AddComponent<Canvas>();
    GameObject* root = GameObject::Create("Modal", screen);
    root->transform().StretchToParent();
    GameObject* backdropObj = GameObject::Create("Backdrop", root);
    backdropObj->transform().StretchToParent();
    auto* backdrop = backdropObj->AddComponent<Image>();
    backdrop->color = Color{0, 0, 0, 0};
    GameObject* panel = nullptr;
    if (withPanel) {
      panel = GameObject::Create("Panel", root);
      panel->transform().sizeDelta = {800, 600};
      panel->AddComponent<Image>();
    }
    auto* modal = root->AddComponent<BasicModal>();
    modal->backdrop = backdrop;
    modal->modal = panel;
    root->SetActive(false);  // a modal starts hidden in its scene
    return modal;
  }
  void TearDown() override {
    Time::SetTimeScale(1);
    GameFixture::TearDown();
  }
};

TEST_F(BasicModalTest, StateMachineFollowsItsSequences) {
  const std::vector<ModalCase> cases = {
      {"show from hidden", true,
       {Do(Step::Show), Expect(true, false, 1), Do(Step::Wait, 1), Expect(true, false, 1)},
       {false}},
      {"hide after show deactivates after the 0.5 s exit", true,
       {Do(Step::Show), Do(Step::Wait, 1), Do(Step::Hide), Expect(true, true, 2),
        Do(Step::Wait, 0.45), Expect(true, true, 2), Do(Step::Wait, 0.1), Expect(false, false, 2)},
       {false, true}},
      {"a second hide during the exit is ignored", true,
       {Do(Step::Show), Do(Step::Wait, 1), Do(Step::Hide), Do(Step::Wait, 0.3), Do(Step::Hide),
        Do(Step::Wait, 0.25), Expect(false, false, 2)},
       {false, true}},
      {"show during the exit is ignored and the modal ends hidden", true,
       {Do(Step::Show), Do(Step::Wait, 1), Do(Step::Hide), Do(Step::Wait, 0.2), Do(Step::Show),
        Expect(true, true, 2), Do(Step::Wait, 0.4), Expect(false, false, 2)},
       {false, true}},
      {"show while shown replays the entrance", true,
       {Do(Step::Show), Do(Step::Wait, 1), Do(Step::Show), Expect(true, false, 2)},
       {false, false}},
      {"hide while hidden runs the exit and stays hidden", true,
       {Do(Step::Hide), Expect(false, true, 1), Do(Step::Show), Expect(false, true, 1),
        Do(Step::Wait, 0.6), Expect(false, false, 1), Do(Step::Show), Expect(true, false, 2)},
       {true, false}},
      {"without a panel the exit is 0.5 s", false,
       {Do(Step::Show), Do(Step::Wait, 1), Do(Step::Hide), Do(Step::Wait, 0.45),
        Expect(true, true, 2), Do(Step::Wait, 0.1), Expect(false, false, 2)},
       {false, true}},
      {"without a panel the exit runs in real time while the game is paused", false,
       {Do(Step::Show), Do(Step::Wait, 1), Do(Step::TimeScale, 0), Do(Step::Hide),
        Do(Step::Wait, 0.45), Expect(true, true, 2), Do(Step::Wait, 0.1), Expect(false, false, 2)},
       {false, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BasicModal* modal = Make(c.withPanel);
    std::vector<bool> toggles;
    modal->OnToggle = [&](bool hidden) { toggles.push_back(hidden); };
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i));
      const Step& s = c.steps[i];
      switch (s.what) {
        case Step::Show: modal->Show(); break;
        case Step::Hide: modal->Hide(); break;
        case Step::Wait: Advance(s.value); break;
        case Step::TimeScale: Time::SetTimeScale(static_cast<float>(s.value)); break;
        case Step::Check:
          EXPECT_EQ(modal->IsActive(), s.active == 1);
          EXPECT_EQ(modal->willDismiss(), s.dismissing == 1);
          EXPECT_EQ(static_cast<int>(toggles.size()), s.toggles);  // called at once, not at the end
          break;
      }
    }
    EXPECT_EQ(toggles, c.toggles);
    Time::SetTimeScale(1);
    GameObject::Destroy(modal->gameObject()->parent());
    Frames(1);
  }
}

TEST_F(BasicModalTest, ShowSlidesThePanelUpAndFadesTheBackdropIn) {
  BasicModal* modal = Make(true);
  modal->Show();
  EXPECT_FLOAT_EQ(modal->modal->transform().localPosition.y, BasicModal::OffscreenY);
  Advance(0.1);
  const float midway = modal->modal->transform().localPosition.y;
  EXPECT_GT(midway, BasicModal::OffscreenY);
  EXPECT_LT(midway, 0);
  EXPECT_GT(modal->backdrop->color.a, 0);
  EXPECT_LT(modal->backdrop->color.a, 0.5f);
  Advance(0.5);
  EXPECT_FLOAT_EQ(modal->modal->transform().localPosition.y, 0);
  EXPECT_FLOAT_EQ(modal->backdrop->color.a, 0.5f);

  modal->Show();  // replay: back down at once, up again
  EXPECT_FLOAT_EQ(modal->modal->transform().localPosition.y, BasicModal::OffscreenY);

  Advance(0.6);
  modal->Hide();
  Advance(0.45);
  EXPECT_FLOAT_EQ(modal->backdrop->color.a, 0);
  EXPECT_LT(modal->modal->transform().localPosition.y, -1000);
}

TEST_F(BasicModalTest, BackdropFadesToItsConfiguredAlpha) {
  BasicModal* modal = Make(false);
  modal->backdropAlpha = 0.8f;
  modal->Show();
  Advance(0.5);
  EXPECT_FLOAT_EQ(modal->backdrop->color.a, 0.8f);
}

}  // namespace
}  // namespace vx
