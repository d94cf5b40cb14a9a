// The game screen: the full intro and the quick start, the number label, the navigation guards
// and the score count-up.
#include "GameplayFixture.h"

#include "core/LevelRequest.h"
#include "platform/input/Raycaster.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "rewards/TrophyFlag.h"
#include "services/ReviewService.h"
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

TEST_F(GameCanvasTest, OnlyALevelThatFollowsAWinAsksForARatingAndOncePerRun) {
  struct Case {
    const char* what;
    int level;
    bool quickStart;
    bool followsWin;
    bool reviewShown;
    bool asked;
  };
  for (const Case c : {Case{"after a win", 2, true, true, false, true},
                       Case{"the first level", 1, true, true, false, false},
                       Case{"from the levels page", 2, false, true, false, false},
                       Case{"after a loss", 3, true, false, false, false},
                       Case{"already answered", 2, true, true, true, false}}) {
    SCOPED_TRACE(c.what);
    GameObject::Destroy(ReviewService::Instance()->gameObject());  // a new run's service
    Frames(1);
    Prefs::SetInt("ReviewShown", c.reviewShown ? 1 : 0);
    GameCanvas::notFirstTime() = c.quickStart;
    context().play.followsWin = c.followsWin;
    SetLevel(c.level);
    EnterMain();
    EXPECT_EQ(Canvas()->ratingModal->IsActive(), c.asked);
    Frames(2);  // the screen's entrance runs out before the next case sets the visit flag
  }
}

TEST_F(GameCanvasTest, TheRatingRequestIsAskedOnceARunAndAfterAWinOnly) {
  Prefs::SetInt("ReviewShown", 0);
  SetLevel(MainLevelOf("Level_250"));
  EnterMain();
  const auto asked = [&] { return Canvas()->ratingModal->IsActive(); };
  // Lost: the replay does not ask.
  PaintFlag(true);
  Advance(Verdict + GameController::ReplayDelay + 0.5);
  ASSERT_EQ(ActiveScene(), "Main");
  EXPECT_FALSE(asked());
  // Won: the next level asks; closing it is not asked again in this run, win after win.
  PaintFlag();
  Advance(Verdict + 0.05);
  ASSERT_TRUE(Continue());
  RunUntilSceneLeaves();
  EnterMain();
  Frames(2);
  ASSERT_TRUE(asked());
  ASSERT_TRUE(Input::TapObject("RatingModal/Panel/CloseButton"));
  Advance(1);
  EXPECT_FALSE(asked());
  EXPECT_EQ(Prefs::GetInt("ReviewDismissed", 0), 1);
  PaintFlag();
  Advance(Verdict + 0.05);
  ASSERT_TRUE(Continue());
  RunUntilSceneLeaves();
  EnterMain();
  Frames(2);
  EXPECT_FALSE(asked());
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

TEST_F(GameCanvasTest, TheLeaderboardButtonShowsOnlyWithTheLeaderboardOn) {
  GameCanvas::notFirstTime() = true;
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "on" : "off");
    RemoteConfig::Update([&](RemoteSnapshot& v) { v.Leaderboard = on; });
    SetLevel(MainLevelOf("Level_250"));
    EnterMain();
    ASSERT_NE(Canvas()->leaderboardButton, nullptr);
    EXPECT_EQ(Canvas()->leaderboardButton->activeSelf(), on);
    EXPECT_EQ(Canvas()->scoreField->activeSelf(), on);
    if (!on) {
      Canvas()->OpenLeaderboard();  // a stale tap, or a call from elsewhere
      Frames(2);
      EXPECT_EQ(ActiveScene(), "Main");
    }
  }
}

TEST_F(GameCanvasTest, NavigationIsRefusedFromTheLastPaintToTheNextScene) {
  RemoteConfig::Update([&](RemoteSnapshot& v) { v.Leaderboard = true; });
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

TEST_F(GameCanvasTest, ALossShowsTheRightFlagBesideThePlayersAndBlinksItsWrongRegions) {
  GameCanvas::notFirstTime() = true;
  for (const bool wrong : {false, true}) {
    SCOPED_TRACE(wrong ? "lost" : "won");
    SetLevel(MainLevelOf("Level_250"));
    // Afresh, as the levels page plays it: the won flag's paint is not kept for the next visit.
    LevelRequest play;
    play.levels = LevelRequest::Levels::Main;
    play.afresh = true;
    context().PlayRequest(play);
    Frames(1);
    PaintFlag(wrong);
    Advance(Verdict + 0.6);
    GameObject* frame = Canvas()->rightFlag->frame;
    EXPECT_EQ(frame->activeInHierarchy(), wrong);
    if (wrong) {
      EXPECT_NE(Canvas()->rightFlag->picture->sprite, nullptr);
      EXPECT_NEAR(frame->transform().localScale.x, 1, 1e-3);
    }
    // The regions painted wrong blink, the right ones stay still.
    bool blinked = false;
    Advance(0.1);
    for (std::size_t i = 0; i < Controller()->ActiveFlag->dyeAreas.size(); ++i) {
      const float a = Area(static_cast<int>(i))->fillArea->color.a;
      blinked = blinked || a < 0.99f;
      if (!wrong) {
        EXPECT_FLOAT_EQ(a, 1) << i;
      }
    }
    EXPECT_EQ(blinked, wrong);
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
