// Escape or a phone's back key on each screen of the real game: the top dialog closes, a screen
// with a back control goes back one screen, and the rest stay as they are.
#include "ads/PlayerFixture.h"
#include "app/GameApp.h"
#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/SceneMaster.h"
#include "gameplay/GameCanvas.h"
#include "home/HomeCanvas.h"
#include "home/LevelsPage.h"
#include "map/ExploreCanvas.h"
#include "platform/app/Application.h"
#include "platform/input/Input.h"
#include "platform/storage/Prefs.h"
#include "rewards/LevelCompleteEventSystem.h"
#include "social/LeaderboardCanvas.h"
#include "ui/BasicModal.h"
#include "ui/UIManager.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace vx::test {
namespace {

class BackKeyTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    if (!std::getenv("VEXALOO_TEST_LOG")) Log::SetConsoleLevel(LogLevel::Error);
    engine().SetSceneList(GameApp::SceneList());
    // No daily gift, rating request or first-time intro in the way; the flag-pack browser open
    // at level 20.
    HomeCanvas::_triedGift() = true;
    Prefs::SetInt(PrefKey::ReviewShown, 1);
    GameCanvas::notFirstTime() = true;
    RemoteConfig::Update([&](RemoteSnapshot& v) {
      v.ExploreUnlockLevel = 10;
      v.FlagPackCoinMap = {{"coin_us_pack", 2000}, {"coin_ca_pack", 2500}};
    });
    Prefs::SetInt(PrefKey::ExploreUnlockNoticed, 1);
    GameManager::Instance();
    GameManager::GameData().SetCurrentLevel(20);
    Frames(1);
  }
  void TearDown() override {
    PlayerFixture::TearDown();
    if (!std::getenv("VEXALOO_TEST_LOG")) Log::SetConsoleLevel(LogLevel::Warning);
  }

  static LevelsPage* Page() {
    GameObject* obj = GameObject::Find("LevelsPage");
    return obj ? obj->GetComponent<LevelsPage>() : nullptr;
  }
  /// The dialog on the named object is up and not leaving.
  static bool Open(const char* name) {
    GameObject* obj = GameObject::Find(name);
    BasicModal* modal = obj ? obj->GetComponent<BasicModal>() : nullptr;
    return modal && modal->IsActive() && !modal->willDismiss();
  }
  static ExploreCanvas* Explore() { return Page() ? dynamic_cast<ExploreCanvas*>(Page()->exploreCanvas) : nullptr; }
  static bool ExploreOpen() { return Page() && Page()->exploreCanvas && Page()->exploreCanvas->Enabled(); }
};

TEST_F(BackKeyTest, EachScreenClosesItsTopDialogGoesBackOrStays) {
  struct Case {
    const char* name;
    GameScene scene;
    std::function<void()> arrange;
    GameScene after;
    std::function<bool()> check;  ///< what else holds after the press
    bool pressed;                 ///< a back control was pressed
    bool toBackground = false;    ///< the game left for the phone's home screen
  };
  const auto nothing = [] {};
  const auto yes = [] { return true; };
  const auto tap = [](const char* name) { return [name] { ASSERT_TRUE(Input::TapObject(name)); }; };
  const std::vector<Case> cases = {
      {"home: nothing to go back to, the game leaves for the background", GameScene::Home, nothing, GameScene::Home,
       yes, false, true},
      {"home, settings open: they close", GameScene::Home, tap("SettingsButton"), GameScene::Home,
       [] { return !Open("SettingsModal"); }, true},
      {"home, the flag-pack browser open: it closes", GameScene::Home, [] { Page()->OpenExplore(); },
       GameScene::Home, [] { return !ExploreOpen(); }, true},
      {"home, a dialog over the browser: the dialog closes, the browser stays", GameScene::Home,
       [] {
         Page()->OpenExplore();
         Explore()->notEnoughCoinsModal->Show();
       },
       GameScene::Home, [] { return !Open("NotEnoughCoinsModal") && ExploreOpen(); }, true},
      {"game screen: back to home", GameScene::Main, nothing, GameScene::Home, yes, true},
      {"game screen, the rating request open: it closes", GameScene::Main, [] { UIManager::Instance()->GetCanvas<GameCanvas>()->ShowRatingModal(); },
       GameScene::Main, [] { return !Open("RatingModal"); }, true},
      {"game screen under the level-complete screen: nothing", GameScene::Main,
       [] { LevelCompleteEventSystem::CallOpenLevelCompleteScreen(10); }, GameScene::Main, yes, false},
      {"skins: back to painting", GameScene::Skins, nothing, GameScene::Main, yes, true},
      // Each case enters its scene from the one the case before left.
      {"leaderboard opened from the game screen: back to painting", GameScene::Leaderboard, nothing, GameScene::Main,
       yes, true},
      {"home again: nothing to go back to, the game leaves for the background", GameScene::Home, nothing,
       GameScene::Home, yes, false, true},
      {"leaderboard opened from home: back home", GameScene::Leaderboard, nothing, GameScene::Home, yes, true},
      {"world map: its home button", GameScene::Map, nothing, GameScene::Home, yes, true},
  };
  int leftForBackground = 0;
  Application::SetMoveToBackHandler([&] { ++leftForBackground; });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    leftForBackground = 0;
    SceneMaster::EnterScene(c.scene);
    Advance(5);  // past every entrance and intro
    ASSERT_TRUE(SceneMaster::CompareScene(c.scene));
    c.arrange();
    Advance(2);
    log_.Clear();
    Input::PressKey(Input::Key::Back);
    Advance(1);
    EXPECT_TRUE(SceneMaster::CompareScene(c.after)) << "in scene " << SceneMaster::ActiveSceneIndex();
    EXPECT_TRUE(c.check());
    EXPECT_EQ(log_.Contains("[UIManager] back:"), c.pressed);
    EXPECT_EQ(leftForBackground, c.toBackground ? 1 : 0);
  }
  Application::SetMoveToBackHandler({});
}

// The climb after a level hides its back: the key does nothing while the player's row moves.
TEST_F(BackKeyTest, TheClimbIgnoresBack) {
  GameData& data = GameManager::GameData();
  data.UserName = std::string("Me");
  const auto row = [](std::int64_t score, int rank, const std::string& name) {
    LeaderboardData r;
    r.score = score;
    r.rank = rank;
    r.id = "id-" + name;
    r.username = name;
    return r;
  };
  data.SavedUsers = {row(100, 5, "A"), row(90, 6, "B"), row(80, 7, "C"), row(70, 8, "Me")};
  data.OldScore = 70;
  data.Score = 95;
  SceneMaster::SetSceneParams({LeaderboardCanvas::TransitionParam});
  SceneMaster::EnterScene(GameScene::Leaderboard);
  Frames(3);
  ASSERT_TRUE(SceneMaster::CompareScene(GameScene::Leaderboard));
  log_.Clear();
  Input::PressKey(Input::Key::Back);
  Frames(2);
  EXPECT_TRUE(SceneMaster::CompareScene(GameScene::Leaderboard));
  EXPECT_FALSE(log_.Contains("[UIManager] back:"));
}

TEST_F(BackKeyTest, TheLoadingSceneIgnoresBack) {
  SceneMaster::EnterScene(GameScene::Loading);
  Frames(3);
  Input::PressKey(Input::Key::Back);
  Frames(2);
  EXPECT_TRUE(SceneMaster::CompareScene(GameScene::Loading));
  EXPECT_FALSE(log_.Contains("[UIManager] back:"));
}

}  // namespace
}  // namespace vx::test
