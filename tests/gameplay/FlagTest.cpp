// Painting regions: drops, the same-colour rule, links, hinted regions, the verdict's timeline
// and the paint kept across a visit to another screen.
#include "GameplayFixture.h"

#include "platform/ui/Image.h"
#include "platform/ui/RectTransformUtility.h"

namespace vx::test {
namespace {

int France() { return MainLevelOf("Level_250"); }  // three stripes, three colours, two decoys
int Canada() { return MainLevelOf("Level_124"); }  // red bars and the leaf linked: [0, 2, 3], white field 1

class FlagTest : public GameplayFixture {
 protected:
  void Play(int level) {
    SetLevel(level);
    GameCanvas::notFirstTime() = true;  // straight into play, no intro
    EnterMain();
    ASSERT_NE(Controller(), nullptr);
    ASSERT_NE(Controller()->ActiveFlag, nullptr);
  }
  int Drops() { return audio_->CountEffects("WaterDrop"); }
};

TEST_F(FlagTest, DropsGrowFromTheTapOverSevenTenthsAndTwoAtMostStay) {
  Play(France());
  const Vec2 offset{0, 80};  // inside the blue stripe, away from its tap point
  Paint(0, Correct(0), offset);
  DyeArea* area = Area(0);
  GameObject* first = area->fillPoint();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(area->gameObject()->childCount(), 1u);
  const Vec2 local = RectTransformUtility::WorldToLocal(area->gameObject(), area->TapPoint() + offset);
  EXPECT_NEAR(first->transform().anchoredPosition.x, local.x, 0.01);
  EXPECT_NEAR(first->transform().anchoredPosition.y, local.y, 0.01);
  EXPECT_EQ(first->GetComponent<Image>()->color, Controller()->levelData->colors[static_cast<std::size_t>(Correct(0))]);
  Advance(0.3);
  EXPECT_GT(first->transform().localScale.x, 1.0f);
  EXPECT_LT(first->transform().localScale.x, DyeArea::DropScale);
  Advance(0.4);
  EXPECT_FLOAT_EQ(first->transform().localScale.x, DyeArea::DropScale);
  EXPECT_TRUE(area->Filled());
  EXPECT_EQ(Drops(), 1);

  // Repaints: the new drop grows over the old one; the oldest of three goes.
  Paint(0, Wrong(0));
  EXPECT_EQ(area->gameObject()->childCount(), 2u);
  GameObject* second = area->fillPoint();
  const int third = 3 - Correct(0) - Wrong(0);  // the remaining flag colour
  Paint(0, third);
  EXPECT_EQ(area->gameObject()->childCount(), 2u);
  EXPECT_EQ(area->gameObject()->child(0), second);
  EXPECT_EQ(area->Color(), Controller()->levelData->colors[static_cast<std::size_t>(third)]);
  EXPECT_EQ(Drops(), 3);
  EXPECT_FALSE(Controller()->preventPlay);  // two regions still empty
}

TEST_F(FlagTest, TheColourARegionHoldsAlreadyChangesNothing) {
  Play(France());
  Paint(1, Correct(1));
  const std::size_t children = Area(1)->gameObject()->childCount();
  const int drops = Drops();
  log_.Clear();
  Input::Tap(Area(1)->TapPoint());
  Frames(2);
  EXPECT_TRUE(log_.Contains("Same color already"));
  EXPECT_EQ(Area(1)->gameObject()->childCount(), children);
  EXPECT_EQ(Drops(), drops);
}

TEST_F(FlagTest, OneTapPaintsALinkedGroupWithOneSound) {
  Play(Canada());
  Paint(0, Correct(0));
  for (int i : {0, 2, 3}) {
    EXPECT_TRUE(Area(i)->Filled()) << i;
    EXPECT_EQ(Area(i)->Color(), Area(0)->Color()) << i;
  }
  EXPECT_FALSE(Area(1)->Filled());
  EXPECT_EQ(Drops(), 1);  // three paints in one frame are heard once
}

TEST_F(FlagTest, AHintedRegionIgnoresTaps) {
  Play(France());
  Controller()->Hint();
  Frames(1);
  int hinted = -1;
  for (int i = 0; i < 3; ++i) {
    if (Area(i)->wasHinted) hinted = i;
  }
  ASSERT_GE(hinted, 0);
  const Color held = Area(hinted)->Color();
  Paint(hinted, Wrong(hinted));
  EXPECT_EQ(Area(hinted)->Color(), held);
}

TEST_F(FlagTest, TheVerdictComesOneSevenSecondsAfterTheLastPaint) {
  struct Case {
    bool correct;
  };
  for (const Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.correct ? "right colours" : "a wrong colour");
    context().play = PlayState{};
    Play(France());
    audio_->ClearPlayed();
    GameController* controller = Controller();
    const Handle<GameController> alive(controller);
    Paint(0, Correct(0));
    Paint(1, Correct(1));
    ASSERT_EQ(GameManager::GameState(), GameState::Playing);
    Paint(2, c.correct ? Correct(2) : Wrong(2));
    const double sincePaint = 2.0 / 60;

    // At once: no more play; a right flag is counted and stored before any animation.
    EXPECT_TRUE(controller->preventPlay);
    EXPECT_EQ(GameManager::GameState(), GameState::Finished);
    const int stored = c.correct ? France() + 1 : France();
    EXPECT_EQ(Prefs::GetInt("CurrentLevel"), stored);
    EXPECT_NE(ReadFile(dataFolder() / "prefs.json").find("\"CurrentLevel\": " + std::to_string(stored)),
              std::string::npos);

    Advance(Verdict - sincePaint - 0.05);
    EXPECT_FALSE(controller->isWon());
    EXPECT_EQ(audio_->CountEffects("Win") + audio_->CountEffects("Lose"), 0);
    Advance(0.1);
    GameCanvas* canvas = controller->gameCanvas;
    if (c.correct) {
      EXPECT_TRUE(controller->isWon());
      EXPECT_TRUE(canvas->levelComplete->activeSelf());
      EXPECT_EQ(audio_->CountEffects("Win"), 1);
      continue;
    }
    EXPECT_TRUE(canvas->gameOver->activeSelf());
    EXPECT_EQ(audio_->CountEffects("Lose"), 1);
    EXPECT_EQ(GameManager::GameData().CurrentFlagScore, 4);
    // The same level again, 2 s after the verdict.
    Advance(GameController::ReplayDelay - 0.1);
    EXPECT_TRUE(alive);
    Advance(0.15);
    ASSERT_FALSE(alive);
    EXPECT_EQ(ActiveScene(), "Main");
    EXPECT_EQ(Controller()->levelData->Name, "France");
    EXPECT_FALSE(Area(2)->Filled());  // the next flag starts unpainted
  }
}

TEST_F(FlagTest, PaintSurvivesAVisitToTheSkinsScreen) {
  Play(France());
  Paint(0, Correct(0));
  Paint(2, Wrong(2));
  const Color first = Area(0)->Color(), third = Area(2)->Color();
  Tap(GameObject::Find("SkinsButton"));
  Frames(1);
  ASSERT_EQ(ActiveScene(), "Skins");
  const int drops = Drops();

  EnterMain();
  Frames(1);
  EXPECT_EQ(Area(0)->Color(), first);
  EXPECT_EQ(Area(2)->Color(), third);
  EXPECT_FALSE(Area(1)->Filled());
  EXPECT_FLOAT_EQ(Area(0)->fillPoint()->transform().localScale.x, DyeArea::DropScale);  // at once
  EXPECT_EQ(Drops(), drops);  // silently
  // Finishing it judges the restored colours too: the wrong stripe loses.
  Paint(1, Correct(1));
  Advance(Verdict + 0.05);
  EXPECT_TRUE(Controller()->gameCanvas->gameOver->activeSelf());
}

TEST_F(FlagTest, OwnPaintSurvivesAVisitToTheSkinsScreenOnAHintedLevel) {
  // Entering the level again replays its hints, and each replayed paint reports to the flag
  // like a tap; the player's own paint must still come back, before and after a loss.
  GameManager::GameData().Hints = 3;
  Play(France());
  Tap(Controller()->gameCanvas->hintButton);
  ASSERT_EQ(GameManager::GameData().Session->hints.size(), 1u);
  const int hinted = GameManager::GameData().Session->hints[0];
  std::vector<int> open;  // the regions the hint left, in order
  for (int i = 0; i < 3; ++i) {
    if (Correct(i) != hinted) open.push_back(i);
  }
  ASSERT_EQ(open.size(), 2u);
  const Color hintColour = Controller()->levelData->colors[static_cast<std::size_t>(hinted)];
  const auto visitSkins = [this] {
    Tap(GameObject::Find("SkinsButton"));
    Frames(1);
    ASSERT_EQ(ActiveScene(), "Skins");
    EnterMain();
    Frames(1);
  };
  const auto expectHintShown = [&] {
    for (int i = 0; i < 3; ++i) {
      if (Correct(i) != hinted) continue;
      EXPECT_TRUE(Area(i)->wasHinted) << i;
      EXPECT_EQ(Area(i)->Color(), hintColour) << i;
    }
  };

  Paint(open[0], Wrong(open[0]));
  const Color own = Area(open[0])->Color();
  visitSkins();
  EXPECT_TRUE(Area(open[0])->Filled());
  EXPECT_EQ(Area(open[0])->Color(), own);
  EXPECT_FALSE(Area(open[0])->wasHinted);
  EXPECT_FALSE(Area(open[1])->Filled());
  expectHintShown();

  // The wrong stripe loses; the retry keeps the hint only.
  Paint(open[1], Correct(open[1]));
  Advance(Verdict + GameController::ReplayDelay + 0.1);
  Frames(1);
  ASSERT_EQ(ActiveScene(), "Main");
  EXPECT_FALSE(Area(open[0])->Filled());
  EXPECT_FALSE(Area(open[1])->Filled());
  expectHintShown();

  Paint(open[0], Correct(open[0]));
  visitSkins();
  EXPECT_EQ(Area(open[0])->Color(), Controller()->levelData->colors[static_cast<std::size_t>(Correct(open[0]))]);
  EXPECT_FALSE(Area(open[1])->Filled());
  expectHintShown();
  // The kept paint is kept again: a second visit still shows it, and it is judged with the rest.
  visitSkins();
  EXPECT_TRUE(Area(open[0])->Filled());
  Paint(open[1], Correct(open[1]));
  Advance(Verdict + 0.05);
  EXPECT_TRUE(Controller()->gameCanvas->levelComplete->activeSelf());
}

TEST_F(FlagTest, ATapInTheFirstFrameBackKeepsTheEarlierPaint) {
  // Input runs before the flag's first-frame steps: the tap is recorded before the earlier
  // paint is restored, and the restore must neither lose that paint nor leave the flag unjudged.
  Play(France());
  Paint(0, Correct(0));
  const Color first = Area(0)->Color();
  Tap(GameObject::Find("SkinsButton"));
  Frames(1);
  ASSERT_EQ(ActiveScene(), "Skins");
  SceneMaster::EnterScene(GameScene::Main);
  Frames(1);  // the scene is built, its first frame not yet run
  ASSERT_FALSE(Area(0)->Filled());
  Input::Tap(Area(2)->TapPoint());  // with the colour the palette starts on
  Frames(1);
  EXPECT_TRUE(Area(2)->Filled());
  EXPECT_EQ(Area(0)->Color(), first);
  EXPECT_FALSE(Area(1)->Filled());
  ASSERT_TRUE(GameController::SessionProgress());
  EXPECT_EQ(GameController::SessionProgress()->at(0), first);
  EXPECT_EQ(GameController::SessionProgress()->at(2), Area(2)->Color());

  const bool right =
      ColorHex::Same(Area(2)->Color(), Controller()->levelData->colors[static_cast<std::size_t>(Correct(2))]);
  Paint(1, Correct(1));
  Advance(Verdict + 0.05);
  EXPECT_EQ(Controller()->gameCanvas->levelComplete->activeSelf(), right);
  EXPECT_EQ(Controller()->gameCanvas->gameOver->activeSelf(), !right);
}

}  // namespace
}  // namespace vx::test
