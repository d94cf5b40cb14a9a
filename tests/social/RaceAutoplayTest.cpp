// The race autoplay's ways of failing: each stops the program with its reason.
#include "gameplay/RaceAutoplay.h"
#include "social/SocialFixture.h"

namespace vx::test {
namespace {

class RaceAutoplayTest : public SocialFixture {
 protected:
  /// A home screen whose RACE button does what `press` does.
  void HomeWithRaceButton(std::function<void()> press) {
    std::map<int, SceneInfo> list;
    RegisterMainScene(list);
    RegisterRaceScene(list);
    RegisterLeaderboardScene(list);
    list[static_cast<int>(GameScene::Home)] = {"Home", [press](Scene&) {
      GameObject* root = GameObject::Create("Screen");
      root->AddComponent<Canvas>();
      GameObject* b = GameObject::Create("RaceButton", root);
      b->transform().sizeDelta = {300, 200};
      b->AddComponent<Image>();
      b->AddComponent<Button>()->onClick.Add(press);
    }};
    engine().SetSceneList(std::move(list));
  }
  std::string Run(double seconds) {
    testing::internal::CaptureStdout();
    for (double t = 0; t < seconds && !engine().quitRequested(); t += 1.0 / 60) Frames(1);
    return testing::internal::GetCapturedStdout();
  }

  /// Plays against a home whose RACE button does nothing; what the run printed.
  std::string Stalled(bool leaderboard) {
    RemoteConfig::Update([&](RemoteSnapshot& v) { v.Leaderboard = leaderboard; });
    HomeWithRaceButton([] {});
    SceneMaster::EnterScene(GameScene::Home);
    Frames(1);
    RaceAutoplay::Start(2);
    return Run(70);
  }
};

TEST_F(RaceAutoplayTest, AGameThatDoesNotGoOnStopsTheRunWithWhereItStood) {
  const std::string out = Stalled(true);
  EXPECT_EQ(RaceAutoplay::ExitCode(), 1) << out;
  EXPECT_TRUE(engine().quitRequested());
  EXPECT_NE(out.find("autoplay: no progress for 60 s in scene Home after 0 races; pressed RaceButton"),
            std::string::npos)
      << out;
}

TEST_F(RaceAutoplayTest, WithTheLeaderboardOffThereIsNoRaceToPlay) {
  const std::string out = Stalled(false);
  EXPECT_EQ(RaceAutoplay::ExitCode(), 1) << out;
  EXPECT_NE(out.find("autoplay: no RACE entry: the remote value \"leaderboard\" is off"), std::string::npos) << out;
}

}  // namespace
}  // namespace vx::test
