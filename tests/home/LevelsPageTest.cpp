#include "HomeFixture.h"

#include "home/HomeNavbar.h"
#include "home/HomeSideButton.h"
#include "home/LevelPoint.h"
#include "home/LevelsCanvas.h"
#include "home/LevelsView.h"
#include "map/ExploreCanvas.h"
#include "map/FlagPackItemLocked.h"
#include "map/FlagPackRewardModal.h"
#include "levels/LevelService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleAttractor.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "ui/BasicModal.h"

#include <gtest/gtest.h>

#include <vector>

namespace vx::test {
namespace {

std::shared_ptr<FlagPack> Pack(std::string_view id) {
  for (auto& p : FlagPack::LoadAll()) {
    if (p->id == id) return p;
  }
  return nullptr;
}

class LevelsPageTest : public HomeFixture {
 protected:
  LevelsPage* Page() {
    HomeCanvas* home = nullptr;
    UIManager::Instance()->TryGetCanvas(home);
    return home ? dynamic_cast<LevelsPage*>(home->Navbar()->loadedPages.at("LevelsPage")) : nullptr;
  }
  LevelsView* View() { return Page()->levelsCanvas->levelsView; }
  std::string Label(int i) { return View()->levelPoints[static_cast<std::size_t>(i)]->levelLabel->text; }
};

struct PathCase {
  const char* name;
  int currentLevel;
  const char* pack;  ///< active flag pack, or null
  int packLevel;
  int hidden;        ///< leading points hidden
  int firstShown;    ///< level on the first shown point
  int inactiveFrom;  ///< first deactivated point, or -1
};

class LevelPathTest : public LevelsPageTest, public testing::WithParamInterface<PathCase> {};

TEST_P(LevelPathTest, PointsProgressBarAndFocusFollowTheCurrentLevel) {
  const PathCase& c = GetParam();
  Data().SetCurrentLevel(c.currentLevel);
  if (c.pack) {
    LevelService::Instance()->activeFlagPack() = Pack(c.pack);
    LevelService::Instance()->packLevel() = c.packLevel;
  }
  EnterHome();
  LevelsView* view = View();
  const int offset = view->listIntOffset;
  const int current = c.pack ? c.packLevel : c.currentLevel;
  for (int i = 0; i < static_cast<int>(view->levelPoints.size()); ++i) {
    LevelPoint* p = view->levelPoints[static_cast<std::size_t>(i)];
    SCOPED_TRACE(i);
    if (i < c.hidden) {
      EXPECT_TRUE(p->hidden);
      EXPECT_EQ(p->background->color, Color::Clear());
      continue;
    }
    if (c.inactiveFrom >= 0 && i >= c.inactiveFrom) {
      EXPECT_FALSE(p->gameObject()->activeSelf());
      continue;
    }
    EXPECT_TRUE(p->gameObject()->activeSelf());
    EXPECT_EQ(p->levelLabel->text, std::to_string(current + i - offset));
    EXPECT_EQ(p->button->interactable, i <= offset);
    EXPECT_EQ(p->levelLabel->color, i <= offset ? Color::White() : LevelPoint::LockedLabel);
  }
  EXPECT_EQ(Label(c.hidden), std::to_string(c.firstShown));
  EXPECT_EQ(view->currentPoint()->levelLabel->text, std::to_string(current));
  EXPECT_EQ(view->currentPoint()->background->sprite, view->unlockedSprite);

  // The bar's holder sits on point (hidden + 3); the bar is the path up to the current point
  // less one step per hidden point.
  const auto& holder = view->progressVerticalFill->gameObject()->parent()->transform();
  const auto& anchor = view->levelPoints[static_cast<std::size_t>(c.hidden + 3)]->gameObject()->transform();
  EXPECT_EQ(holder.anchoredPosition.y, anchor.anchoredPosition.y);
  EXPECT_FLOAT_EQ(view->progressVerticalFill->gameObject()->transform().sizeDelta.y,
                  LevelsView::PointSpacing * static_cast<float>(offset - c.hidden));

  // The scroll view centres the current point.
  GameObject* viewport = view->scrollRect->viewportObject();
  const Rect port = RectTransformUtility::WorldRect(viewport);
  const Rect point = RectTransformUtility::WorldRect(view->currentPoint()->gameObject());
  EXPECT_NEAR(point.Center().y, port.Center().y, 1.0f);

  // A point the view shows is shown whole, clear of the play button; the line runs from the
  // first shown point to the last active one, never below level 1 or past a pack's end.
  const auto overlap = [](const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  };
  const Rect play = RectTransformUtility::WorldRect(Page()->levelsCanvas->playButton->gameObject());
  float firstShown = 0, lastShown = 0;
  for (LevelPoint* p : view->levelPoints) {
    if (p->hidden || !p->gameObject()->activeSelf()) continue;
    const Rect r = RectTransformUtility::WorldRect(p->background->gameObject());
    if (firstShown == 0) firstShown = r.Center().y;
    lastShown = r.Center().y;
    if (!overlap(r, port)) continue;
    SCOPED_TRACE(p->levelLabel->text);
    EXPECT_GE(r.y, port.y - 0.5f);
    EXPECT_LE(r.y + r.height, port.y + port.height + 0.5f);
    EXPECT_FALSE(overlap(r, play));
  }
  const Rect track = RectTransformUtility::WorldRect(view->levelListRoot->FindChild("Track"));
  EXPECT_NEAR(track.y, firstShown, 0.5f);
  EXPECT_NEAR(track.y + track.height, lastShown, 0.5f);

  // The path ends below the coin and hint counters, banner strip included.
  HomeCanvas* home = nullptr;
  UIManager::Instance()->TryGetCanvas(home);
  ASSERT_NE(home, nullptr);
  for (const Text* counter : {home->_coinsLabel, home->hintsLabel}) {
    const Rect pill = RectTransformUtility::WorldRect(counter->gameObject()->parent());
    EXPECT_LT(port.y + port.height, pill.y) << counter->gameObject()->parent()->name();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelPathTest,
    testing::Values(PathCase{"Level1", 1, nullptr, 0, 3, 1, -1}, PathCase{"Level3", 3, nullptr, 0, 1, 1, -1},
                    PathCase{"Level50", 50, nullptr, 0, 0, 47, -1},
                    PathCase{"SecondTour", 350, nullptr, 0, 0, 347, -1},
                    PathCase{"PackNearItsEnd", 80, "ca", 12, 0, 9, 5}),
    [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

TEST_F(LevelsPageTest, ReadyPointPulsesAndLaterPointsAreLocked) {
  Data().SetCurrentLevel(1);
  EnterHome();
  LevelPoint* ready = View()->currentPoint();
  Advance(0.75);
  EXPECT_NEAR(ready->gameObject()->transform().localScale.x, LevelPoint::PulseScale, 1e-3);
  Advance(0.75);
  EXPECT_NEAR(ready->gameObject()->transform().localScale.x, 1.0f, 1e-3);
  EXPECT_EQ(Label(4), "2");
  EXPECT_EQ(View()->levelPoints[4]->background->sprite, View()->lockedSprite);
  EXPECT_EQ(View()->levelPoints[4]->glowImage->color.a, 0.0f);
}

TEST_F(LevelsPageTest, ExploreIsLockedUpToItsLevelThenAnnouncedOnceAndOpens) {
  RemoteConfig::Update([&](RemoteSnapshot& v) { v.ExploreUnlockLevel = 10; });
  Data().SetCurrentLevel(10);
  EnterHome();
  LevelsPage* page = Page();
  HomeSideButton* explore = page->levelsCanvas->exploreButton;
  EXPECT_EQ(explore->label->text, "LV.10");
  EXPECT_FALSE(page->exploreUnlockModal->IsActive());
  int opened = 0;
  LevelsPage::OnOpenExplore().Add([&] { ++opened; });
  ASSERT_TRUE(Input::TapObject(explore->gameObject()));
  Frames(2);
  EXPECT_TRUE(page->exploreLockedModal->IsActive());
  EXPECT_EQ(page->explorePopupLabel->text,
            "Complete <color=#C2410C>LEVEL 10</color> to<br>unlock new flag categories!");
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(Prefs::GetInt("explore_unlock_noticed", 0), 0);

  Data().SetCurrentLevel(11);
  SceneMaster::EnterScene(GameScene::Home);
  Frames(2);
  page = Page();
  EXPECT_EQ(page->levelsCanvas->exploreButton->label->text, "EXPLORE");
  EXPECT_TRUE(page->levelsCanvas->exploreButton->unlocked());
  EXPECT_TRUE(page->exploreUnlockModal->IsActive());
  EXPECT_EQ(Prefs::GetInt("explore_unlock_noticed", 0), 1);
  EXPECT_EQ(Played("Harp1"), 1);
  EXPECT_EQ(Pulses(HapticKind::Medium), 1);

  SceneMaster::EnterScene(GameScene::Home);
  Frames(2);
  EXPECT_FALSE(Page()->exploreUnlockModal->IsActive()) << "announced once per install";
  EXPECT_EQ(Played("Harp1"), 1);

  GameObject* settings = GameObject::Find("SettingsButton");
  ASSERT_NE(settings, nullptr);
  Page()->OpenExplore();
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(Page()->levelsCanvas->Enabled());
  EXPECT_FALSE(settings->activeSelf()) << "the settings button hides while the browser is open";
  Page()->CloseExplore();
  EXPECT_TRUE(Page()->levelsCanvas->Enabled());
  EXPECT_TRUE(settings->activeSelf());
}

TEST_F(LevelsPageTest, FirstOwnedFinishedUnclaimedPackIsOfferedAfterTheAdvertCloses) {
  // "us" sorts before "ca"; both owned and finished, "us" already claimed.
  Data().OwnedPacks = {"ca", "us"};
  Data().FlagPackLevels = {{"ca", 14}, {"us", 51}};
  Data().FlagPackRewardClaimed = {{"us", true}};
  Data().Hints = 1;
  ads().IsAdOpened = true;
  HomeCanvas* home = EnterHome();
  FlagPackRewardModal* reward = Page()->flagPackRewardModal;
  ASSERT_NE(reward, nullptr);
  Advance(0.5);
  EXPECT_FALSE(reward->IsActive()) << "waits while an advert is on screen";
  ads().IsAdOpened = false;
  Advance(0.2);
  ASSERT_TRUE(reward->IsActive());
  ASSERT_NE(reward->pack, nullptr);
  EXPECT_EQ(reward->pack->id, "ca");
  EXPECT_EQ(reward->hintCounter, home->hintsLabel);

  Advance(0.6);
  reward->Claim();
  Advance(3);
  EXPECT_EQ(Data().Hints, 1 + reward->pack->hintReward);
  EXPECT_EQ(home->particleAttractor->arrivals(), reward->pack->hintReward) << "hints fly into the home counter";

  Data().FlagPackRewardClaimed = {};
  SceneMaster::EnterScene(GameScene::Home);
  Advance(0.2);
  ASSERT_TRUE(Page()->flagPackRewardModal->IsActive());
  EXPECT_EQ(Page()->flagPackRewardModal->pack->id, "us") << "one pack per start, in load order";
}

TEST_F(LevelsPageTest, CoinsSpentInTheBrowserFlyOutOfTheHomeCounterAsItRunsDown) {
  Data().SetCurrentLevel(60);
  Data().Coins = 2500;
  Prefs::SetInt("explore_unlock_noticed", 1);
  HomeCanvas* home = EnterHome();
  ASSERT_TRUE(Input::TapObject("ExploreButton"));
  Frames(2);
  ASSERT_NE(Page()->exploreCanvas, nullptr);
  EXPECT_TRUE(Page()->exploreCanvas->Enabled());
  std::vector<FlagPackItemLocked*> cards;
  Page()->exploreCanvas->gameObject()->GetComponentsInChildren(cards);
  FlagPackItemLocked* ca = nullptr;
  for (auto* c : cards) {
    if (c->flagPack && c->flagPack->id == "ca") ca = c;
  }
  ASSERT_NE(ca, nullptr);
  ca->OnUnlockClick();
  Advance(0.5);
  EXPECT_NE(home->_coinsLabel->text, "2,500");
  EXPECT_NE(home->_coinsLabel->text, "0");
  Advance(1.5);
  EXPECT_EQ(home->_coinsLabel->text, "0");
  EXPECT_EQ(Data().Coins, 0);
  EXPECT_GT(home->_reverseCoinParticleAttractor->arrivals(), 0);
  EXPECT_GT(Played("Pop"), 0);

  ASSERT_TRUE(Input::TapObject("ExploreBackButton"));
  Frames(2);
  EXPECT_FALSE(Page()->exploreCanvas->Enabled());
  EXPECT_TRUE(Page()->levelsCanvas->Enabled());
}

TEST_F(LevelsPageTest, LeavingAPackBlocksPlayWhileThePathSlidesOutThenRebuildsIt) {
  Data().SetCurrentLevel(40);
  Prefs::SetInt("explore_unlock_noticed", 1);  // no notice over the play button
  LevelService::Instance()->activeFlagPack() = Pack("ca");
  LevelService::Instance()->packLevel() = 5;
  HomeCanvas* home = EnterHome();
  LevelsCanvas* levels = Page()->levelsCanvas;
  ASSERT_TRUE(levels->worldMapButton->activeSelf());
  EXPECT_EQ(View()->currentPoint()->levelLabel->text, "5");

  ASSERT_TRUE(Input::TapObject("WorldMapButton"));
  Frames(2);
  EXPECT_EQ(LevelService::Instance()->activeFlagPack(), nullptr);
  EXPECT_FALSE(levels->worldMapButton->activeSelf());
  EXPECT_EQ(home->bgImage->sprite->name(), home->defaultBgSprite);
  EXPECT_FALSE(Data().Session.has_value()) << "the main level's set-up starts its own";

  // Two taps while the path is on its way out: neither starts a level.
  ASSERT_TRUE(Input::TapObject("PlayButton"));
  Frames(2);
  Advance(0.2);
  ASSERT_TRUE(Input::TapObject("PlayButton"));
  Frames(2);
  EXPECT_FALSE(InMain());
  EXPECT_FALSE(levels->playButton->interactable);

  Advance(0.5);
  EXPECT_TRUE(levels->playButton->interactable);
  EXPECT_EQ(View()->currentPoint()->levelLabel->text, "40");
  Advance(1.6);
  EXPECT_NEAR(levels->levelsTransform->transform().localPosition.y, 0, 1e-3);
  ASSERT_TRUE(Input::TapObject("PlayButton"));
  Frames(2);
  EXPECT_TRUE(InMain());
}

TEST_F(LevelsPageTest, PointsHiddenForAnEarlyPackLevelShowAgainOnTheMainPath) {
  for (int packLevel : {1, 2, 3}) {
    SCOPED_TRACE(packLevel);
    Data().SetCurrentLevel(40);
    Prefs::SetInt("explore_unlock_noticed", 1);
    LevelService::Instance()->activeFlagPack() = Pack("ca");
    LevelService::Instance()->packLevel() = packLevel;
    EnterHome();
    ASSERT_TRUE(View()->levelPoints[0]->hidden);
    ASSERT_TRUE(Input::TapObject("WorldMapButton"));
    Frames(2);
    Advance(2.5);
    for (int i = 0; i < View()->listIntOffset; ++i) {
      LevelPoint* p = View()->levelPoints[static_cast<std::size_t>(i)];
      SCOPED_TRACE(i);
      EXPECT_FALSE(p->hidden);
      EXPECT_EQ(p->levelLabel->text, std::to_string(37 + i));
      EXPECT_EQ(p->levelLabel->color, Color::White());
      EXPECT_NE(p->background->color.a, 0.0f);
      EXPECT_EQ(p->background->sprite, View()->completedSprite);
      EXPECT_TRUE(p->glowImage->gameObject()->activeSelf());
    }
    EXPECT_FLOAT_EQ(View()->progressVerticalFill->gameObject()->transform().sizeDelta.y,
                    LevelsView::PointSpacing * static_cast<float>(View()->listIntOffset));
  }
}

TEST_F(LevelsPageTest, LeaderboardButtonFollowsTheRemoteFlag) {
  RemoteConfig::Update([&](RemoteSnapshot& v) { v.Leaderboard = false; });
  EnterHome();
  EXPECT_FALSE(Page()->levelsCanvas->leaderboardButton->activeSelf());
  RemoteConfig::Update([&](RemoteSnapshot& v) { v.Leaderboard = true; });
  SceneMaster::EnterScene(GameScene::Home);
  Frames(2);
  ASSERT_TRUE(Page()->levelsCanvas->leaderboardButton->activeSelf());
  ASSERT_TRUE(Input::TapObject("LeaderboardButton"));
  Frames(2);
  EXPECT_NE(GameObject::Find("LeaderboardMarker"), nullptr);
}

}  // namespace
}  // namespace vx::test
