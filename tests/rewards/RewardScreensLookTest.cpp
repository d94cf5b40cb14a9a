// The reward screens as a player sees them, drawn at the window sizes players have: what shows,
// what covers what, and nothing of the screen behind showing through.
#include "ScreenPictures.h"
#include "gameplay/GameplayFixture.h"
#include "home/HomeFixture.h"

#include "ads/AdService.h"
#include "ads/AdsFixture.h"
#include "platform/ui/RectTransformUtility.h"
#include "rewards/DailyGiftModal.h"
#include "rewards/LevelCompleteScreen.h"
#include "rewards/TrophyFlag.h"

#include <cmath>
#include <utility>

namespace vx::test {
namespace {

class LevelCompleteLookTest : public GameplayFixture {
 protected:
  void SetUp() override {
    GameplayFixture::SetUp();
    manager_ = std::make_unique<FakeDirectManager>();
    ads_ = AdService::Create(Settings::Instance());
    ads_->forceAdmob = true;
    RemoteConfig::Update([&](RemoteSnapshot& v) { v.IsReady = true; });
    RemoteConfig::Update([&](RemoteSnapshot& v) { v.CoinLevelComplete = 20; });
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
    GameCanvas::notFirstTime() = true;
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
    GameContext::Current().levelComplete.CanShowProgressBar = c.packProgress;
    GameContext::Current().levelComplete.CurrentLevel = 2;
    GameContext::Current().levelComplete.MaxLevel = 10;
    GameManager::GameData().Coins = c.packProgress ? 1234560 : 0;  // a long total too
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
      // Clear of a phone's status bar at the top (24 dp at three pixels a dp).
      EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.width <= 1080 && a.y + a.height <= 1920 - 80) << parts[i].first;
      for (std::size_t j = i + 1; j < parts.size(); ++j) {
        EXPECT_FALSE(Overlap(a, parts[j].second)) << parts[i].first << " overlaps " << parts[j].first;
      }
    }
    Input::TapObject(screen->continueButton->gameObject());
    RunUntilSceneLeaves();
  }
}

class DailyGiftLookTest : public HomeFixture {
 protected:
  void SetUp() override {
    HomeFixture::SetUp();
    DailyGiftModal::RegisterTemplate();
    RemoteConfig::Update([&](RemoteSnapshot& v) { v.DailyHint = true; });
    Data().SetCurrentLevel(12);
    Data().Hints = 2;
    StartAds();
  }
  DailyGiftModal* OpenGift() {
    EnterHome();
    GameObject* obj = GameObject::Find("DailyGiftModal");
    auto* gift = obj ? obj->GetComponent<DailyGiftModal>() : nullptr;
    if (gift) gift->gifts = {1, 2, 3};
    return gift;
  }
};

/// Share of the samples of `area` (canvas units) that are not the card's white.
float Drawn(SurfaceRenderer& surface, const Rect& area) {
  int samples = 0, drawn = 0;
  for (float y = area.y; y < area.y + area.height; y += 6) {
    for (float x = area.x; x < area.x + area.width; x += 6) {
      const Color c = surface.CanvasPixel({x, y});
      ++samples;
      if (c.r < 0.9f || c.g < 0.9f || c.b < 0.9f) ++drawn;
    }
  }
  return samples ? static_cast<float>(drawn) / static_cast<float>(samples) : 0;
}

TEST_F(DailyGiftLookTest, TheCardIsNeitherHalfEmptyBeforeThePickNorBlankAfterCollecting) {
  for (const bool twice : {false, true}) {
    SCOPED_TRACE(twice ? "collected twice over" : "collected");
    HomeCanvas::_triedGift() = false;
    Data().lastRewardTime = 0;
    DailyGiftModal* gift = OpenGift();
    ASSERT_NE(gift, nullptr);
    const std::string name = twice ? "DailyGift_x2_" : "DailyGift_";
    Advance(1.5);  // the card has slid in and the boxes have popped in
    // The card's body: inside its rim, under the title ribbon.
    Rect card = RectTransformUtility::WorldRect(gift->modal);
    card = {card.x + 60, card.y + 80, card.width - 120, card.height - 80 - 260};
    const Rect lower{card.x, card.y, card.width, card.height / 2};
    const Rect upper{card.x, card.y + card.height / 2, card.width, card.height / 2};
    auto pick = DrawScreens(name + "Pick");
    EXPECT_GT(Drawn(*pick, upper), 0.04f) << "boxes";
    EXPECT_GT(Drawn(*pick, lower), 0.04f) << "the lower half of the card before the pick";

    gift->SelectGift(2);
    Advance(4.5);  // burst, and both buttons in
    DrawScreens(name + "Collect");
    gift->Claim(twice);
    // The modal stays up for its 3.5 s; all that while the card tells what was collected.
    double at = 0;
    for (const double t : {0.8, 2.0, 3.3}) {
      Advance(t - at);
      at = t;
      ASSERT_TRUE(gift->IsActive()) << t;
      auto shown = DrawScreens(name + "Collected_" + std::to_string(static_cast<int>(t * 10)));
      EXPECT_GT(Drawn(*shown, upper), 0.04f) << t << " s after collecting";
      EXPECT_GT(Drawn(*shown, lower), 0.04f) << t << " s after collecting";
    }
    Text* amount = twice ? gift->doublePrizeLabel : gift->prizeLabel;
    EXPECT_EQ(amount->text, twice ? "6 HINTS" : "3 HINTS");
    float scale = 1;
    for (GameObject* o = amount->gameObject(); o; o = o->parent()) scale *= o->transform().localScale.x;
    EXPECT_GT(scale * amount->color.a, 0.95f) << "the collected amount stays in view";
    Advance(1);
    EXPECT_FALSE(gift->IsActive());
    GameObject::Destroy(gift->gameObject());
    Frames(1);
  }
}

TEST_F(DailyGiftLookTest, CollectedHintsFlyOverTheCardIntoTheCounter) {
  DailyGiftModal* gift = OpenGift();
  ASSERT_NE(gift, nullptr);
  Advance(1.5);
  gift->SelectGift(0);
  Advance(4.5);
  gift->Claim(false);
  Advance(0.3);
  auto flying = DrawScreens("DailyGift_HintsFlying");
  GameObject* hints = GameObject::Find("HintParticles");
  ASSERT_NE(hints, nullptr);
  hints->SetActive(false);
  auto without = DrawScreen(WindowSizes().front());
  EXPECT_GT(DifferentPixels(*flying, *without), 200) << "the hints fly where the player sees them";
}

TEST_F(DailyGiftLookTest, EveryPartSitsInsideTheCardClearOfItsEdges) {
  DailyGiftModal* gift = OpenGift();
  ASSERT_NE(gift, nullptr);
  Advance(1.5);
  const Rect card = RectTransformUtility::WorldRect(gift->modal);
  const auto inside = [&](const char* path) {
    SCOPED_TRACE(path);
    GameObject* obj = gift->modal->FindChild(path);
    ASSERT_TRUE(obj && obj->activeInHierarchy());
    const Rect r = RectTransformUtility::WorldRect(obj);
    EXPECT_GE(r.x - card.x, 40);
    EXPECT_GE(card.x + card.width - (r.x + r.width), 40);
    EXPECT_GE(r.y - card.y, 70) << "clear of the card's lower edge and its lip";
    EXPECT_LT(r.y + r.height, card.y + card.height - 100) << "under the title ribbon";
  };
  for (const char* path : {"Gift_0", "Gift_1", "Gift_2", "SelectGroup/Label", "SelectGroup/Teaser"}) inside(path);
  gift->SelectGift(1);
  Advance(4.5);
  for (const char* path : {"ClaimGroup/Prize", "ClaimGroup/PrizeLabel", "ClaimGroup/CollectButton",
                           "ClaimGroup/DoubleButton"}) {
    inside(path);
  }
  const Rect collect = RectTransformUtility::WorldRect(gift->claimButton->gameObject());
  const Rect twice = RectTransformUtility::WorldRect(gift->claimDoubleButton->gameObject());
  EXPECT_FALSE(Overlap(collect, twice));
}

}  // namespace
}  // namespace vx::test
