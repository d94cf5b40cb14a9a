// The game screen: the full intro and the quick start, the number label, the navigation guards
// and the score count-up.
#include "GameplayFixture.h"

#include "platform/input/Raycaster.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "ui/BasicModal.h"

namespace vx::test {
namespace {

class GameCanvasTest : public GameplayFixture {
 protected:
  GameCanvas* Canvas() { return Controller()->gameCanvas; }
  bool RegionBlocked() {
    PaintStep step;
    step.target = Area(0)->gameObject();
    step.screen = Area(0)->TapPoint();
    return !PaintPlan::Reachable(step);
  }
};

TEST_F(GameCanvasTest, TheFirstLevelOfAVisitPlaysTheIntroTheNextOnesStartAtOnce) {
  SetLevel(12);
  EnterMain();
  GameCanvas* canvas = Canvas();
  EXPECT_EQ(audio_->CountEffects("Intro"), 1);
  EXPECT_EQ(canvas->levelNumberLabel->text, "LEVEL 12");
  EXPECT_FLOAT_EQ(canvas->backdrop->alpha(), 0.85f);
  Advance(0.5);
  EXPECT_TRUE(RegionBlocked());  // the backdrop catches taps until the entrance
  EXPECT_GT(canvas->levelNameGroup->alpha, 0.5f);
  Advance(0.55);
  EXPECT_FALSE(canvas->backdrop->raycastTarget);
  EXPECT_FALSE(RegionBlocked());
  EXPECT_EQ(canvas->animator->currentState(), "Play");
  Advance(1.6);  // 2.65 s
  EXPECT_FLOAT_EQ(canvas->backdrop->alpha(), 0);
  EXPECT_FLOAT_EQ(canvas->levelNumberLabel->color.a, 0);
  // Back where the layout put it: 320 units under the top edge.
  EXPECT_EQ(canvas->levelNameGroup->gameObject()->transform().anchoredPosition, (Vec2{0, -320}));
  EXPECT_FLOAT_EQ(canvas->levelNameGroup->gameObject()->transform().localScale.x, 1);
  EXPECT_FLOAT_EQ(canvas->topSection->transform().anchoredPosition.y, -20);
  EXPECT_TRUE(GameCanvas::notFirstTime());

  // The next level of the visit.
  PaintFlag();
  Advance(Verdict + 0.05);
  ASSERT_TRUE(Continue());
  RunUntilSceneLeaves();
  audio_->ClearPlayed();
  log_.Clear();
  EnterMain();
  Frames(1);
  EXPECT_TRUE(log_.Contains("Not first time"));
  EXPECT_EQ(Canvas()->levelNumberLabel->text, "");
  EXPECT_FLOAT_EQ(Canvas()->backdrop->alpha(), 0);
  EXPECT_EQ(audio_->CountEffects("Intro"), 0);
  EXPECT_FALSE(RegionBlocked());
}

TEST_F(GameCanvasTest, QuickStartsFromLevelTwoAskForARating) {
  struct Case {
    int level;
    bool quickStart;
    bool reviewShown;
    bool asked;
  };
  for (const Case c : {Case{2, true, false, true}, Case{1, true, false, false}, Case{2, false, false, false},
                       Case{2, true, true, false}}) {
    SCOPED_TRACE(::testing::Message() << c.level << " quick " << c.quickStart << " shown " << c.reviewShown);
    Prefs::SetInt("ReviewShown", c.reviewShown ? 1 : 0);
    GameCanvas::notFirstTime() = c.quickStart;
    SetLevel(c.level);
    EnterMain();
    EXPECT_EQ(Canvas()->ratingModal->IsActive(), c.asked);
    Frames(2);  // the screen's entrance runs out before the next case sets the visit flag
  }
}

TEST_F(GameCanvasTest, TheNumberLabelShowsTheUnwrappedLevelOrThePack) {
  struct Case {
    int level;
    int packLevel;  // 0: main levels
    const char* text;
  };
  for (const Case c : {Case{230, 0, "LEVEL 230"}, Case{7, 3, "USA 3"}}) {
    SCOPED_TRACE(c.text);
    Prefs::SetInt("ProgressionFixed", 1);
    GameCanvas::notFirstTime() = false;
    LevelService::Instance()->SetFlagPack(c.packLevel ? FlagPack::Load("FlagPacks/us") : nullptr);
    LevelService::Instance()->SetPackLevel(c.packLevel);
    SetLevel(c.level);
    EnterMain();
    EXPECT_EQ(Canvas()->levelNumberLabel->text, c.text);
  }
}

TEST_F(GameCanvasTest, NavigationIsRefusedFromTheLastPaintToTheNextScene) {
  GameCanvas::notFirstTime() = true;
  SetLevel(MainLevelOf("Level_250"));
  EnterMain();
  Tap(GameObject::Find("BackButton"));
  Frames(1);
  EXPECT_EQ(ActiveScene(), "Home");

  EnterMain();
  PaintFlag();
  for (const char* button : {"BackButton", "SkinsButton", "LeaderboardButton"}) {
    Tap(GameObject::Find(button));
    Frames(1);
    EXPECT_EQ(ActiveScene(), "Main") << button;
  }
  Advance(Verdict + 0.05);
  ASSERT_TRUE(Canvas()->levelComplete->activeSelf());
  Tap(GameObject::Find("BackButton"));
  Frames(1);
  EXPECT_EQ(ActiveScene(), "Main");
}

TEST_F(GameCanvasTest, TheSkipButtonLeavesWhenTheFlagIsJudged) {
  GameCanvas::notFirstTime() = true;
  for (const bool wrong : {false, true}) {
    SCOPED_TRACE(wrong ? "lost" : "won");
    SetLevel(MainLevelOf("Level_250"));
    EnterMain();
    ASSERT_TRUE(Canvas()->skipButton->activeSelf());
    PaintFlag(wrong);
    Advance(Verdict + 0.05);
    EXPECT_FALSE(Canvas()->skipButton->activeSelf());
  }
}

TEST_F(GameCanvasTest, TheScoreCountsUpAsTrophiesLand) {
  RemoteConfig::Update([&](RemoteSnapshot& v) { v.Leaderboard = true; });
  GameManager::GameData().Score = 40;
  GameCanvas::notFirstTime() = true;
  SetLevel(MainLevelOf("Level_250"));
  EnterMain();
  EXPECT_EQ(Canvas()->scoreLabel->text, "40");
  audio_->ClearPlayed();
  PaintFlag();
  Advance(Verdict + 0.05);
  EXPECT_EQ(GameManager::GameData().Score, 45);  // stored at the win
  EXPECT_EQ(Canvas()->scoreLabel->text, "40");
  Advance(2.5);
  EXPECT_EQ(Canvas()->scoreLabel->text, "45");
  EXPECT_EQ(audio_->CountEffects("Point"), 5);

  // A label that does not read as a number skips the count-up.
  ASSERT_TRUE(Continue());
  RunUntilSceneLeaves();
  EnterMain();
  Canvas()->scoreLabel->text = "--";
  log_.Clear();
  PaintFlag();
  Advance(Verdict + 3);
  EXPECT_TRUE(log_.Contains("Return"));
  EXPECT_EQ(Canvas()->scoreLabel->text, "--");
}

}  // namespace
}  // namespace vx::test
