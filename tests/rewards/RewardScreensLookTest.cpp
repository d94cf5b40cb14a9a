// The reward screens as a player sees them, drawn at the window sizes players have: what shows,
// what covers what, and nothing of the screen behind showing through.
#include "ScreenPictures.h"
#include "gameplay/GameplayFixture.h"

#include "ads/AdService.h"
#include "ads/AdsFixture.h"
#include "platform/ui/RectTransformUtility.h"
#include "rewards/LevelCompleteScreen.h"
#include "rewards/TrophyFlag.h"

#include <cmath>
#include <utility>

namespace vx::test {
namespace {

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class LevelCompleteLookTest : public GameplayFixture {
 protected:
  void SetUp() override {
    GameplayFixture::SetUp();
    manager_ = std::make_unique<FakeDirectManager>();
    ads_ = AdService::Create(Settings::Instance());
    ads_->forceAdmob = true;
    RemoteConfig::IsReady = true;
    RemoteConfig::CoinLevelComplete = 20;
    Frames(3);  // the service wires the manager
  }
  void TearDown() override {
    DirectAdsManager::SetInstance(nullptr);
    GameplayFixture::TearDown();
    manager_.reset();
  }
  /// Plays `level` of the main list to its win and waits until the level-complete screen
  /// offers both buttons.
  LevelCompleteScreen* WinLevel(int level) {
    SetLevel(level);
    GameCanvas::notFirstTime = true;
    EnterMain();
    PaintFlag();
    Advance(Verdict + 0.05);
    for (int i = 0; i < 10 * 60; ++i) {
      GameObject* obj = GameObject::Find("LevelCompleteScreen");
      if (obj && obj->activeInHierarchy()) {
        auto* screen = obj->GetComponent<LevelCompleteScreen>();
        Advance(screen->continueButtonActivationSeconds + LevelCompleteScreen::ContinueRevealDuration + 0.1);
        return screen;
      }
      Frames(1);
    }
    return nullptr;
  }
  /// Canvas rectangle of the screen's part at `path`; empty when absent or hidden.
  static std::pair<std::string, Rect> Part(LevelCompleteScreen* screen, const std::string& path) {
    GameObject* obj = screen->gameObject()->FindChild(path);
    if (!obj || !obj->activeInHierarchy()) return {path, {}};
    return {path, RectTransformUtility::WorldRect(obj)};
  }

  std::unique_ptr<FakeDirectManager> manager_;
  AdService* ads_ = nullptr;
};

TEST_F(LevelCompleteLookTest, TheGameScreenDoesNotShowThroughAndThePaintedFlagIsTheTrophy) {
  LevelCompleteScreen* screen = WinLevel(1);  // Japan: a red disc on white
  ASSERT_NE(screen, nullptr);
  auto shown = DrawScreens("LevelComplete_Offer");

  // The game's own "WELL DONE!" ribbon lies under the reward buttons: it must leave no trace.
  GameObject* ribbon = GameObject::Find("LevelCompletePanel");
  ASSERT_NE(ribbon, nullptr);
  ribbon->SetActive(false);
  auto without = DrawScreen(WindowSizes().front());
  EXPECT_EQ(DifferentPixels(*shown, *without), 0) << "the game screen shows through the level-complete screen";

  ASSERT_NE(screen->trophy, nullptr);
  GameObject* picture = screen->trophy->picture ? screen->trophy->picture->gameObject() : nullptr;
  ASSERT_TRUE(picture && picture->activeInHierarchy()) << "the painted flag is on show";
  const Rect r = RectTransformUtility::WorldRect(picture);
  EXPECT_NEAR(r.width / r.height, 1.5f, 0.01f) << "the flag keeps its proportions";
  const Color disc = shown->CanvasPixel(r.Center());
  const Color field = shown->CanvasPixel({r.x + r.width * 0.1f, r.y + r.height * 0.5f});
  EXPECT_TRUE(disc.r > 0.6f && disc.g < 0.15f && disc.b < 0.3f) << "red disc, got " << Str(disc);
  EXPECT_TRUE(field.r > 0.95f && field.g > 0.95f && field.b > 0.95f) << "white field, got " << Str(field);
  EXPECT_EQ(screen->trophy->nameLabel->text, "Japan");

  Input::TapObject(screen->continueButton->gameObject());
  Advance(0.8);
  DrawScreens("LevelComplete_Collecting");
}

TEST_F(LevelCompleteLookTest, TitleCounterTrophyAndButtonsStayApartForEveryFlagShape) {
  struct Case {
    int level;
    const char* flag;
    bool packProgress;
  };
  for (const Case c : {Case{1, "Japan", false}, Case{8, "Switzerland", true}, Case{42, "Bosnia and Herzegovina", false},
                       Case{55, "Nepal", true}}) {
    SCOPED_TRACE(c.flag);
    LevelCompleteState::CanShowProgressBar = c.packProgress;
    LevelCompleteState::CurrentLevel = 2;
    LevelCompleteState::MaxLevel = 10;
    LevelCompleteScreen* screen = WinLevel(c.level);
    ASSERT_NE(screen, nullptr);
    DrawScreens(std::string("LevelComplete_") + (c.packProgress ? "Pack_" : "") + c.flag);

    std::vector<std::pair<std::string, Rect>> parts;
    for (const char* path : {"CoinCounter", "Title", "Trophy/Frame", "CountryName", "ProgressBar", "RewardedAdButton",
                             "ContinueButton"}) {
      parts.push_back(Part(screen, path));
    }
    EXPECT_GT(parts[2].second.width, 0) << "the trophy shows";
    EXPECT_EQ(parts[4].second.width > 0, c.packProgress);
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const Rect& a = parts[i].second;
      if (a.width <= 0) continue;
      EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.width <= 1080 && a.y + a.height <= 1920) << parts[i].first;
      for (std::size_t j = i + 1; j < parts.size(); ++j) {
        EXPECT_FALSE(Overlap(a, parts[j].second)) << parts[i].first << " overlaps " << parts[j].first;
      }
    }
    Input::TapObject(screen->continueButton->gameObject());
    RunUntilSceneLeaves();
  }
}

}  // namespace
}  // namespace vx::test
