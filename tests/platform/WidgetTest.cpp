#include "UiFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace vx::test {
namespace {

using WidgetTest = UiFixture;

TEST_F(WidgetTest, ButtonPressTintsAndClicksOnlyWhenInteractable) {
  Image* img = Solid("Button", {0, 0}, {200, 100}, Color::White());
  auto* b = img->gameObject()->AddComponent<Button>();
  int clicks = 0;
  b->onClick.Add([&] { ++clicks; });
  Input::PointerDown(C(0, 0));
  Frames(10);
  EXPECT_TRUE(b->isPressed());
  EXPECT_NEAR(img->transitionTint.r, b->colors.pressedColor.r, 0.01f);
  Input::PointerUp(C(0, 0));
  Frames(10);
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(img->transitionTint.r, 1, 0.01f);
  EXPECT_FLOAT_EQ(img->color.r, 1);  // the tint never touches the colour itself

  b->interactable = false;
  Input::Tap(C(0, 0));
  Frames(10);
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(img->transitionTint.a, b->colors.disabledColor.a, 0.01f);
  b->interactable = true;
  b->transition = Selectable::Transition::Scale;
  Input::PointerDown(C(0, 0));
  Frames(1);
  EXPECT_FLOAT_EQ(b->gameObject()->transform().localScale.x, b->pressedScale);
  Input::PointerUp(C(0, 0));
  Frames(1);
  EXPECT_FLOAT_EQ(b->gameObject()->transform().localScale.x, 1);
}

TEST_F(WidgetTest, SliderFollowsTheFingerAndDrivesItsFill) {
  GameObject* bar = Solid("Bar", {0, 0}, {400, 40}, Color::White())->gameObject();
  auto* s = bar->AddComponent<Slider>();
  GameObject* area = Box("FillArea", {0, 0}, {0, 0}, bar);
  area->transform().StretchToParent();
  s->fillRect = Box("Fill", {0, 0}, {0, 0}, area);
  float reported = -1;
  s->onValueChanged.Add([&](float v) { reported = v; });
  Input::Drag(C(-200, 0), C(100, 0), 4);  // 300 of 400 units
  Frames(6);
  EXPECT_NEAR(s->value(), 0.75f, 0.01f);
  EXPECT_NEAR(reported, 0.75f, 0.01f);
  EXPECT_NEAR(RectTransformUtility::Size(s->fillRect).x, 300, 1);
  s->maxValue = 10;
  s->wholeNumbers = true;
  s->SetValue(3.4f);
  EXPECT_FLOAT_EQ(s->value(), 3);
  s->SetValue(99);
  EXPECT_FLOAT_EQ(s->value(), 10);
}

TEST_F(WidgetTest, InputFieldTakesTypedTextUpToItsLimit) {
  GameObject* obj = Solid("Name", {0, 0}, {400, 80}, Color::White())->gameObject();
  auto* field = obj->AddComponent<InputField>();
  field->textComponent = Box("Text", {0, 0}, {400, 80}, obj)->AddComponent<Text>();
  field->characterLimit = 5;
  std::vector<std::string> changes, ends;
  field->onValueChanged.Add([&](const std::string& t) { changes.push_back(t); });
  field->onEndEdit.Add([&](const std::string& t) { ends.push_back(t); });
  Input::TypeText("ignored");  // not focused yet
  Input::Tap(C(0, 0));
  Frames(1);
  EXPECT_TRUE(field->isFocused());
  Input::TypeText("Zoë");
  Input::TypeText("12345");
  Input::PressKey(Input::Key::Backspace);
  Frames(1);
  EXPECT_EQ(field->text(), "Zoë1");
  EXPECT_EQ(field->textComponent->text, "Zoë1");
  EXPECT_EQ(changes, (std::vector<std::string>{"Zoë", "Zoë12", "Zoë1"}));
  Input::Tap(C(300, 300));  // a tap elsewhere ends the edit
  Frames(1);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, std::vector<std::string>{"Zoë1"});
}

TEST_F(WidgetTest, FadeTweensRunOnGraphicsAndGroups) {
  Image* img = Solid("Backdrop", {0, 0}, {100, 100}, Color::White());
  auto* group = Box("Group", {0, 0}, {100, 100})->AddComponent<CanvasGroup>();
  DOFade(img, 0.5f, 0.4f);
  DOFade(group, 0, 0.4f);
  Frames(30);
  EXPECT_NEAR(img->color.a, 0.5f, 1e-3);
  EXPECT_NEAR(group->alpha, 0, 1e-3);
}

}  // namespace
}  // namespace vx::test
