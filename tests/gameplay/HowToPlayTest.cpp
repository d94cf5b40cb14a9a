// The first level's guide: a hand on a swatch, then on a region, gone with the first paint and
// never shown again; it never stands between the player's finger and the game.
#include "GameplayFixture.h"

#include "gameplay/HowToPlayGuide.h"
#include "levels/FlagPack.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"

namespace vx::test {
namespace {

class HowToPlayTest : public GameplayFixture {
 protected:
  /// Level 1 as a new player enters it: the full intro.
  void EnterFirstLevel() {
    SetLevel(1);
    GameCanvas::notFirstTime() = false;
    EnterMain();
    ASSERT_NE(Controller(), nullptr);
  }
  HowToPlayGuide* Guide() { return Controller()->gameCanvas->howToPlay; }
  bool Showing() { return Guide()->gameObject()->activeInHierarchy() && Guide()->group->alpha > 0.99f; }
  /// Runs frames until the guide points at something, or `within` seconds pass.
  bool WaitForGuide(double within = 6) {
    for (double t = 0; t < within; t += 1.0 / 60) {
      if (Guide()->step() != HowToPlayGuide::Step::Waiting && Showing()) return true;
      Frames(1);
    }
    return false;
  }
  /// The fingertip's distance from where `target` is tapped.
  float Miss(Vec2 target) {
    const Vec2 tip = RectTransformUtility::WorldPosition(Guide()->hand);
    return std::hypot(tip.x - target.x, tip.y - target.y);
  }
};

TEST_F(HowToPlayTest, ANewPlayerIsShownToPickAColourThenToPaintAndNeverAgain) {
  EnterFirstLevel();
  EXPECT_FALSE(Showing());  // not during the intro
  ASSERT_TRUE(WaitForGuide());
  EXPECT_EQ(Guide()->step(), HowToPlayGuide::Step::PickColour);
  EXPECT_EQ(Guide()->label->text, "Pick a colour");
  // A swatch a region wants, with the palette in its place; never the one already ringed.
  GameObject* swatch = Guide()->target();
  ASSERT_NE(swatch, nullptr);
  const int ringed = Palette()->SelectedIndex();
  ASSERT_GE(ringed, 0);
  EXPECT_NE(swatch, Palette()->colorButtons[static_cast<std::size_t>(ringed)]->gameObject());
  EXPECT_TRUE(swatch == SwatchFor(Correct(0)) || swatch == SwatchFor(Correct(1)));
  EXPECT_LT(Miss(RectTransformUtility::WorldPosition(swatch)), 1.0f);
  // The hand presses, and the label stays clear of the flag and the palette.
  const float scale = Guide()->hand->transform().localScale.x;
  Advance(0.2);
  EXPECT_NE(Guide()->hand->transform().localScale.x, scale);
  const Rect bubble = RectTransformUtility::WorldRect(Guide()->bubble);
  const Rect flag = RectTransformUtility::WorldRect(Controller()->ActiveFlag->gameObject());
  const Rect bar = RectTransformUtility::WorldRect(Palette()->gameObject());
  EXPECT_LE(bubble.y + bubble.height, flag.y);
  EXPECT_GE(bubble.y, bar.y + bar.height);

  // Another colour picked: the hand goes to a region that wants it.
  const int other = Wrong(0);
  Tap(SwatchFor(other));
  EXPECT_EQ(Guide()->step(), HowToPlayGuide::Step::TapRegion);
  EXPECT_EQ(Guide()->label->text, "Tap to paint");
  int wants = -1;
  for (int i = 0; i < 2; ++i) {
    if (Correct(i) == other) wants = i;
  }
  ASSERT_GE(wants, 0);
  EXPECT_EQ(Guide()->target(), Area(wants)->gameObject());
  EXPECT_LT(Miss(Area(wants)->TapPoint()), 1.0f);
  EXPECT_FALSE(Prefs::HasKey("HowToPlayShown"));

  // The first paint ends it for good.
  Input::Tap(Area(wants)->TapPoint());
  Frames(2);
  EXPECT_EQ(Guide()->step(), HowToPlayGuide::Step::Done);
  EXPECT_EQ(Prefs::GetInt("HowToPlayShown", 0), 1);
  Advance(HowToPlayGuide::FadeSeconds + 0.05);
  EXPECT_FALSE(Guide()->gameObject()->activeSelf());

  // Lost and replayed: the guide stays away.
  Paint(1 - wants, Wrong(1 - wants));
  Advance(Verdict + GameController::ReplayDelay + 0.1);
  Frames(1);
  ASSERT_EQ(ActiveScene(), "Main");
  ASSERT_EQ(GameController::currentLevel(), 1);
  Advance(5);
  EXPECT_FALSE(Guide()->gameObject()->activeSelf());
}

TEST_F(HowToPlayTest, OnlyANewPlayerOnTheFirstMainLevelSeesIt) {
  struct Case {
    const char* name;
    int level;
    bool shownBefore;
    bool inPack;
    bool quickStart;
    bool shown;
  };
  for (const Case& c : {Case{"first level", 1, false, false, false, true},
                        Case{"first level, quick start", 1, false, false, true, true},
                        Case{"guide seen before", 1, true, false, false, false},
                        Case{"second level", 2, false, false, false, false},
                        Case{"first level of a pack", 1, false, true, false, false}}) {
    SCOPED_TRACE(c.name);
    if (c.shownBefore) {
      Prefs::SetInt("HowToPlayShown", 1);
    } else {
      Prefs::DeleteKey("HowToPlayShown");
    }
    if (c.inPack) {
      LevelService::Instance()->SetFlagPack(FlagPack::LoadAll().at(0));
      LevelService::Instance()->SetPackLevel(1);
    } else {
      LevelService::Instance()->activeFlagPack().reset();
    }
    SetLevel(c.level);
    GameCanvas::notFirstTime() = c.quickStart;
    EnterMain();
    EXPECT_EQ(WaitForGuide(), c.shown);
  }
}

TEST_F(HowToPlayTest, TheGuideNeverTakesATap) {
  // Painted at once without picking first, then played to the end through the input layer:
  // every tap reaches its swatch or region with the guide on screen.
  EnterFirstLevel();
  ASSERT_TRUE(WaitForGuide());
  Input::Tap(Area(0)->TapPoint());
  Frames(2);
  EXPECT_TRUE(Area(0)->Filled());
  EXPECT_EQ(Prefs::GetInt("HowToPlayShown", 0), 1);
  Prefs::DeleteKey("HowToPlayShown");
  GameManager::GameData().Session.reset();
  GameController::SessionProgress().reset();
  EnterFirstLevel();
  ASSERT_TRUE(WaitForGuide());
  PaintFlag();
  Advance(Verdict + 0.05);
  EXPECT_TRUE(Controller()->isWon());
}

TEST_F(HowToPlayTest, ASkipEndsTheGuideWithoutCountingItAsSeen) {
  // The flag is painted by the skip, not by the player: nothing more to point at.
  EnterFirstLevel();
  ASSERT_TRUE(WaitForGuide());
  Controller()->ActiveFlag->DyeAll();
  Frames(2);
  EXPECT_EQ(Guide()->step(), HowToPlayGuide::Step::Done);
  EXPECT_FALSE(Prefs::HasKey("HowToPlayShown"));
  Advance(HowToPlayGuide::FadeSeconds + 0.05);
  EXPECT_FALSE(Guide()->gameObject()->activeSelf());
}

}  // namespace
}  // namespace vx::test
