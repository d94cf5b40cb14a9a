// The hint tutorial on its level: the dark layer, the lifted hint button, the end.
#include "GameplayFixture.h"

#include "gameplay/TutorialController.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"

namespace vx::test {
namespace {

constexpr int kTutorialLevel = 4;  // the main lists' hintTutorialLevel

class TutorialTest : public GameplayFixture {
 protected:
  TutorialController* Tutorial() { return Controller()->gameCanvas->tutorialController; }
  bool Reachable(GameObject* target, Vec2 at) {
    PaintStep step;
    step.target = target;
    step.screen = at;
    return PaintPlan::Reachable(step);
  }
};

TEST_F(TutorialTest, TheTutorialWaitsForTheHintButtonAndEndsForGood) {
  SetLevel(kTutorialLevel);
  EnterMain();
  Advance(2.5);
  TutorialController* tutorial = Tutorial();
  ASSERT_TRUE(tutorial->gameObject()->activeInHierarchy());
  EXPECT_TRUE(tutorial->tutorialContent->activeSelf());
  EXPECT_EQ(tutorial->infoLabel->text, "USE HINT TO REVEAL A COLOR");
  EXPECT_NEAR(tutorial->backdropImage->color.a, 0.8f, 1e-4);
  GameObject* hint = Controller()->gameCanvas->hintButton;
  EXPECT_FALSE(Reachable(Area(0)->gameObject(), Area(0)->TapPoint()));
  EXPECT_TRUE(Reachable(hint, RectTransformUtility::WorldRect(hint).Center()));
  // The hand pulses until the tap.
  const float a = tutorial->cursor->transform().localScale.x;
  Advance(0.2);
  EXPECT_NE(tutorial->cursor->transform().localScale.x, a);

  Tap(hint);
  Frames(1);
  EXPECT_FALSE(tutorial->gameObject()->activeSelf());
  EXPECT_EQ(Prefs::GetInt("TutorialLevel"), -1);
  EXPECT_TRUE(Prefs::HasKey("HintUsed"));
  EXPECT_EQ(GameManager::GameData().Hints, 2);
  EXPECT_EQ(hint->GetComponent<Canvas>(), nullptr);
  EXPECT_TRUE(Reachable(Area(0)->gameObject(), Area(0)->TapPoint()) || Area(0)->wasHinted);
}

TEST_F(TutorialTest, TheTutorialStartsOnlyOnItsLevelBeforeTheHintButtonWasUsed) {
  struct Case {
    int level;
    bool hintUsed;
    bool quickStart;
    bool shown;
  };
  for (const Case c : {Case{kTutorialLevel, false, false, true}, Case{kTutorialLevel, false, true, true},
                       Case{kTutorialLevel, true, false, false}, Case{kTutorialLevel - 1, false, false, false},
                       Case{kTutorialLevel + 1, false, false, false}}) {
    SCOPED_TRACE(::testing::Message() << c.level << " used " << c.hintUsed << " quick " << c.quickStart);
    if (c.hintUsed) {
      Prefs::SetInt("HintUsed", 1);
    } else {
      Prefs::DeleteKey("HintUsed");
    }
    GameCanvas::notFirstTime() = c.quickStart;
    SetLevel(c.level);
    EnterMain();
    Advance(2.5);
    EXPECT_EQ(Tutorial()->gameObject()->activeInHierarchy(), c.shown);
  }
}

}  // namespace
}  // namespace vx::test
