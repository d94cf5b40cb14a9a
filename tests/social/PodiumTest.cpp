// The game screen's podium button: signed in, it opens the leaderboard; not signed in, the same
// tap signs in and then opens it, or tells the player the sign-in failed.
#include "platform/sdk/GamesService.h"
#include "social/SocialFixture.h"
#include "ui/AlertManager.h"
#include "ui/BasicModal.h"

namespace vx::test {
namespace {

class PodiumTest : public SocialFixture {
 protected:
  void OpenGame() {
    EnterMain();
    for (int i = 0; i < 600 && !(Controller() && !Controller()->preventPlay); ++i) Frames(1);
    Advance(3);  // the intro is over
  }
  std::string AlertTitle() {
    AlertManager* alerts = AlertManager::HasInstance() ? AlertManager::Instance() : nullptr;
    if (!alerts || !alerts->modal || !alerts->modal->IsActive() || !alerts->titleLabel) return "";
    return alerts->titleLabel->text;
  }
};

TEST_F(PodiumTest, OneTapSignsInAndOpensTheLeaderboard) {
  struct Case {
    const char* name;
    bool signedIn;
    bool signInSucceeds;
    const char* scene;  ///< where the player is 3 s after the tap
    const char* alert;  ///< the alert then
  };
  const Case cases[] = {
      {"signed in already", true, true, "Leaderboard", ""},
      {"signed in by the tap", false, true, "Leaderboard", ""},
      {"a sign-in that fails", false, false, "Main", "SIGN-IN FAILED"},
  };
  int round = 0;
  SimulatedGamesService& installed = games();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A device of its own for each case: nobody signed in yet.
    SimulatedGamesOptions options = installed.options();
    options.file = dataFolder() / ("games_" + std::to_string(++round) + ".json");
    options.signInSucceeds = c.signInSucceeds;
    options.playerName = Me;
    SimulatedGamesService device(options);
    GamesService::SetCurrent(&device);
    if (c.signedIn) SignIn();
    OpenGame();
    Tap(GameObject::Find("LeaderboardButton"));
    if (!c.signedIn) {
      EXPECT_EQ(AlertTitle(), "SIGNING IN") << "the tap is answered at once";
    }
    Advance(3);
    EXPECT_EQ(ActiveScene(), c.scene);
    EXPECT_EQ(AlertTitle(), c.alert);
    if (AlertManager::HasInstance()) AlertManager::Instance()->ForceDismiss();
    Advance(1);
    GamesService::SetCurrent(&installed);
  }
}

}  // namespace
}  // namespace vx::test
