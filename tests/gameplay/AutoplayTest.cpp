#include "GameplayFixture.h"

#include "gameplay/Autoplay.h"
#include "platform/time/Time.h"

namespace vx::test {
namespace {

class AutoplayTest : public GameplayFixture {
 protected:
  /// Runs until the player stops the engine (or `seconds` of game time pass); its output.
  std::string Run(double seconds) {
    testing::internal::CaptureStdout();
    Advance(seconds);
    return testing::internal::GetCapturedStdout();
  }
};

TEST_F(AutoplayTest, PlaysLevelsThroughTheScreensBetweenThemAndStops) {
  // Level 4 holds the hint tutorial, which waits for the hint button before anything else.
  SetLevel(3);
  Prefs::SetInt("ReviewShown", 0);  // quick starts ask for a rating, which it closes
  SceneWithButton(GameScene::Map, "PlayButton");
  Autoplay::Start(3);
  EnterMain();
  const std::string out = Run(300);
  EXPECT_EQ(Autoplay::ExitCode(), 0) << out;
  EXPECT_TRUE(engine().quitRequested());
  EXPECT_NE(out.find("autoplay: won level 3 (Bangladesh)\n"), std::string::npos) << out;
  EXPECT_NE(out.find("autoplay: won level 4 ("), std::string::npos) << out;
  EXPECT_NE(out.find("autoplay: won level 5 ("), std::string::npos) << out;
  EXPECT_EQ(out.find("autoplay: won level 6"), std::string::npos) << out;
  EXPECT_EQ(GameManager::GameData().CurrentLevel(), 6);
  EXPECT_EQ(Prefs::GetInt("TutorialLevel"), -1);
  EXPECT_EQ(GameManager::GameData().Hints, 2);  // the tutorial's hint
}

TEST_F(AutoplayTest, GivesUpWithAReasonWhenNothingMovesForAMinute) {
  SetLevel(1);
  Autoplay::Start(2);
  EnterMain();
  const std::string out = Run(200);  // the map stand-in has no button
  EXPECT_EQ(Autoplay::ExitCode(), 1);
  EXPECT_NE(out.find("autoplay: won level 1 ("), std::string::npos) << out;
  EXPECT_NE(out.find("autoplay: no progress for 60 s in scene Map after 1 won levels"), std::string::npos) << out;
  // Gave up a minute after the map appeared, not later.
  EXPECT_LT(Time::unscaledTime(), 80);
}

TEST_F(AutoplayTest, GivesUpOnAScreenLoopThatWinsNothing) {
  // Home's play button leads into a main scene that goes straight back home: the scenes change
  // for ever and no level is won.
  std::map<int, SceneInfo> list;
  list[static_cast<int>(GameScene::Home)] = {"Home", ButtonScene("PlayButton")};
  list[static_cast<int>(GameScene::Main)] = {"Main", [](Scene&) { SceneMaster::EnterScene(GameScene::Home); }};
  engine().SetSceneList(std::move(list));
  Autoplay::Start(2);
  SceneMaster::EnterScene(GameScene::Home);
  const std::string out = Run(200);
  EXPECT_EQ(Autoplay::ExitCode(), 1) << out;
  EXPECT_NE(out.find("scenes loaded without a won level"), std::string::npos) << out;
  EXPECT_LT(Time::unscaledTime(), 60) << "long before a minute without any change";
}

}  // namespace
}  // namespace vx::test
