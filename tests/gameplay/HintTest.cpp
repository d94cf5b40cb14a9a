// Hints: which colour is drawn, what it paints, the redraw bound, the hint button's stock and
// advert badge, and hints replayed when a level is entered again.
#include "GameplayFixture.h"

#include "core/DataManager.h"

namespace vx::test {
namespace {

int France() { return MainLevelOf("Level_250"); }  // [0, 1, 2]
int Austria() { return MainLevelOf("Level_40"); }  // [0, 1, 0]: red, white, red, nothing linked

class HintTest : public GameplayFixture {
 protected:
  /// A fresh start of `level`: no hints, no paint left from an earlier round of the test.
  void Play(int level) {
    GameManager::GameData().Session.reset();
    GameController::SessionProgress().reset();
    SetLevel(level);
    GameCanvas::notFirstTime() = true;
    EnterMain();
    ASSERT_NE(Controller(), nullptr);
  }
  const std::vector<int>& Hints() { return GameManager::GameData().Session->hints; }
};

TEST_F(HintTest, AHintRevealsAColourThatStillHasAnEmptyRegion) {
  // Austria with its first stripe painted white: red still owes the third stripe, white the
  // middle one. Whichever is drawn, all its regions end right and protected.
  bool sawRed = false, sawWhite = false;
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    Play(Austria());
    Paint(0, 1);
    audio_->ClearPlayed();
    Random::InitState(seed);
    Controller()->Hint();
    Frames(1);
    ASSERT_EQ(Hints().size(), 1u);
    const int drawn = Hints()[0];
    ASSERT_TRUE(drawn == 0 || drawn == 1);
    for (int i = 0; i < 3; ++i) {
      if (Correct(i) != drawn) continue;
      EXPECT_TRUE(Area(i)->wasHinted) << i;
      EXPECT_EQ(Area(i)->Color(), Controller()->levelData->colors[static_cast<std::size_t>(drawn)]) << i;
    }
    if (drawn == 1) {
      EXPECT_FALSE(Area(0)->wasHinted);  // the white first stripe stays the player's
    }
    EXPECT_EQ(SwatchFor(drawn), nullptr);
    EXPECT_EQ(audio_->CountEffects("Hint"), 1);
    EXPECT_NE(ReadFile(DataManager::FilePath()).find("\"hints\":[" + std::to_string(drawn) + "]"),
              std::string::npos);
    (drawn == 0 ? sawRed : sawWhite) = true;
  }
  EXPECT_TRUE(sawRed && sawWhite);
}

TEST_F(HintTest, AHintProtectsARegionThePlayerAlreadyPaintedInItsColour) {
  // Austria with its first stripe already red: a red hint paints only the third stripe, yet
  // both must refuse a later tap, or the red swatch is gone and the flag can no longer be won.
  enum class When { FirstHint, Replayed };
  for (When when : {When::FirstHint, When::Replayed}) {
    SCOPED_TRACE(when == When::FirstHint ? "first hint" : "replayed hint");
    int drawn = -1;
    for (std::uint64_t seed = 1; seed <= 16 && drawn != 0; ++seed) {
      Play(Austria());
      Paint(0, 0);
      Random::InitState(seed);
      Controller()->Hint();
      drawn = Hints().at(0);
    }
    ASSERT_EQ(drawn, 0) << "no seed drew red";
    if (when == When::Replayed) {
      Tap(GameObject::Find("SkinsButton"));
      Frames(1);
      ASSERT_EQ(ActiveScene(), "Skins");
      EnterMain();
      Frames(1);
    }
    for (int i : {0, 2}) {
      EXPECT_TRUE(Area(i)->wasHinted) << i;
      Paint(i, 1);  // white, the only swatch left
      EXPECT_EQ(ColorHex::Format(Area(i)->Color()), ColorHex::Format(Controller()->levelData->colors[0])) << i;
    }
    Paint(1, 1);
    Advance(Verdict + 0.05);
    EXPECT_TRUE(Controller()->isWon());
    RunUntilSceneLeaves();
  }
}

TEST_F(HintTest, TheLastOpenColourIsRevealedAndJudgedWithTheRest) {
  for (std::uint64_t seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE(seed);
    Play(France());
    Paint(0, Correct(2));  // blue stripe painted red: blue is complete, if wrongly
    Paint(2, Correct(2));
    ASSERT_FALSE(Controller()->preventPlay);
    Random::InitState(seed);
    Controller()->Hint();
    ASSERT_EQ(Hints().size(), 1u);
    EXPECT_EQ(Hints().back(), Correct(1));
    EXPECT_TRUE(Controller()->preventPlay);  // the hint painted the last empty region
    Advance(Verdict + 0.05);
    EXPECT_TRUE(Controller()->gameCanvas->gameOver->activeSelf());
    Advance(GameController::ReplayDelay + 0.1);
  }
}

TEST_F(HintTest, AHintNeverLosesTheLevel) {
  // Austria with white done and one red stripe painted white: the hint can only draw red, and
  // its last empty stripe must be filled after the white one is put right, or the flag is
  // judged while still wrong.
  struct Case {
    const char* name;
    int whiteStripe;  // the red stripe painted white; the other red one stays empty
  };
  for (const Case& c : {Case{"the empty stripe comes first", 2}, Case{"the empty stripe comes last", 0}}) {
    SCOPED_TRACE(c.name);
    Play(Austria());
    const int before = GameManager::GameData().CurrentLevel();
    Paint(1, 1);
    Paint(c.whiteStripe, 1);
    ASSERT_FALSE(Controller()->preventPlay);
    Controller()->Hint();
    ASSERT_EQ(Hints(), std::vector<int>{0});
    EXPECT_TRUE(Controller()->preventPlay);
    EXPECT_EQ(GameManager::GameData().CurrentLevel(), before + 1);
    Advance(Verdict + 0.05);
    EXPECT_TRUE(Controller()->isWon());
    EXPECT_FALSE(Controller()->gameCanvas->gameOver->activeSelf());
    RunUntilSceneLeaves();
  }
}

TEST_F(HintTest, TheDrawGivesUpAfterFiftyOneRedraws) {
  // Unreachable in play (a full flag refuses hints); forced here to show the bound holds.
  Play(Austria());
  Paint(0, 1);
  Paint(1, 0);
  Paint(2, 1);
  ASSERT_TRUE(Controller()->preventPlay);
  Controller()->preventPlay = false;
  Random::InitState(99);
  SeededRandom reference(99);
  log_.Clear();
  Controller()->Hint();
  for (int draw = 0; draw < 1 + GameController::HintRedrawLimit; ++draw) reference.Range(0, 2);
  EXPECT_EQ(Random::Range(0, 1 << 30), reference.Range(0, 1 << 30));  // exactly 52 draws
  EXPECT_EQ(log_.Count("Safety broken!"), 1);
  ASSERT_EQ(Hints().size(), 1u);
}

TEST_F(HintTest, TheHintButtonSpendsStockThenShowsTheAdvertBadge) {
  GameManager::GameData().Hints = 1;
  Play(France());
  GameCanvas* canvas = Controller()->gameCanvas;
  EXPECT_FALSE(canvas->hintAdIcon->activeSelf());
  EXPECT_EQ(canvas->hintLabel->text, "1");
  EXPECT_FALSE(Prefs::HasKey("HintUsed"));
  Tap(canvas->hintButton);
  EXPECT_EQ(Hints().size(), 1u);
  EXPECT_EQ(GameManager::GameData().Hints, 0);
  EXPECT_TRUE(canvas->hintAdIcon->activeSelf());
  EXPECT_TRUE(Prefs::HasKey("HintUsed"));
  EXPECT_NE(ReadFile(DataManager::FilePath()).find("\"Hints\":0"), std::string::npos);

  // No stock and no advert to show: nothing happens.
  Tap(canvas->hintButton);
  EXPECT_EQ(Hints().size(), 1u);
  EXPECT_EQ(GameManager::GameData().Hints, 0);

  // Once the flag is complete the button does nothing, stock or not.
  GameManager::GameData().Hints = 5;
  PaintFlag();
  Tap(canvas->hintButton);
  EXPECT_EQ(GameManager::GameData().Hints, 5);
  EXPECT_EQ(Hints().size(), 1u);
}

TEST_F(HintTest, HintsAreReplayedFreeWhenTheLevelIsEnteredAgain) {
  enum class Leave { Loss, Home };
  for (Leave how : {Leave::Loss, Leave::Home}) {
    SCOPED_TRACE(how == Leave::Loss ? "after a loss" : "after going home");
    GameManager::GameData().Hints = 3;
    Play(France());
    Tap(Controller()->gameCanvas->hintButton);
    const int hinted = Hints().at(0);
    if (how == Leave::Loss) {
      for (int i = 0; i < 3; ++i) {
        if (!Area(i)->Filled()) Paint(i, Wrong(i));
      }
      Advance(Verdict + GameController::ReplayDelay + 0.1);
    } else {
      Tap(GameObject::Find("BackButton"));
      Frames(1);
      ASSERT_EQ(ActiveScene(), "Home");
      audio_->ClearPlayed();
      EnterMain();
    }
    audio_->ClearPlayed();
    Frames(1);
    ASSERT_EQ(ActiveScene(), "Main");
    for (int i = 0; i < 3; ++i) {
      if (Correct(i) != hinted) continue;
      EXPECT_TRUE(Area(i)->wasHinted);
      EXPECT_FLOAT_EQ(Area(i)->fillPoint()->transform().localScale.x, DyeArea::DropScale);
    }
    EXPECT_EQ(SwatchFor(hinted), nullptr);
    EXPECT_EQ(GameManager::GameData().Hints, 2);  // spent once
    EXPECT_EQ(Hints(), std::vector<int>{hinted});
    EXPECT_EQ(audio_->CountEffects("Hint") + audio_->CountEffects("WaterDrop"), 0);
  }
}

TEST_F(HintTest, HintsBoughtInAPackAreNotReplayedOnTheMainLevelOfTheSameNumber) {
  LevelService::Instance()->SetFlagPack(FlagPack::Load("FlagPacks/ca"));
  LevelService::Instance()->SetPackLevel(5);
  Play(30);
  ASSERT_EQ(Controller()->level(), 5);
  Controller()->Hint();
  ASSERT_EQ(Hints().size(), 1u);

  // After a restart, the session read back is the pack's.
  const GameData saved = DataManager::Load();
  ASSERT_TRUE(saved.Session);
  EXPECT_EQ(saved.Session->level, 5);
  EXPECT_EQ(saved.Session->list, "ca");
  GameManager::GameData().Session = saved.Session;
  LevelService::Instance()->SetFlagPack(nullptr);
  GameController::SessionProgress().reset();
  SetLevel(5);
  EnterMain();
  ASSERT_EQ(Controller()->level(), 5);
  for (const DyeArea* area : Controller()->ActiveFlag->dyeAreas) EXPECT_FALSE(area->wasHinted);
  EXPECT_TRUE(Hints().empty());
  EXPECT_EQ(GameManager::GameData().Session->list, "");
}

}  // namespace
}  // namespace vx::test
