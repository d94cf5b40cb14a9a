#include "HomeFixture.h"

#include "home/HomeNavbar.h"
#include "home/NavbarItem.h"
#include "levels/LevelService.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleAttractor.h"
#include "platform/ui/Text.h"
#include "platform/ui/Canvas.h"
#include "rewards/DailyGiftModal.h"
#include "rewards/ScreenPoint.h"

#include <gtest/gtest.h>

namespace vx::test {
namespace {

class HomeSceneTest : public HomeFixture {};

TEST_F(HomeSceneTest, CountersShowCoinsAndHintsAndThePlayButtonEntersTheGame) {
  Data().Coins = 12345;
  Data().Hints = 1234;
  Data().SetCurrentLevel(7);
  HomeCanvas* home = EnterHome();
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->_coinsLabel->text, "12,345");
  EXPECT_EQ(home->hintsLabel->text, "1,234");
  EXPECT_EQ(GameObject::Find("PlayButton")->FindChild("Label")->GetComponent<Text>()->text, "LEVEL 7");

  home->SetCoinsLabel(9876543);
  home->SetHintsLabel(0);
  EXPECT_EQ(home->_coinsLabel->text, "9,876,543");
  EXPECT_EQ(home->hintsLabel->text, "0");
  Data().Hints = 5;
  home->UpdateView();
  EXPECT_EQ(home->hintsLabel->text, "5");

  ASSERT_TRUE(Input::TapObject("PlayButton"));
  Frames(2);
  EXPECT_TRUE(InMain());
  EXPECT_FALSE(GameCanvas::notFirstTime());
  EXPECT_EQ(Played("Button"), 1);
}

TEST_F(HomeSceneTest, TabsSwitchPagesWithSoundExceptTheFirstAndKeepEachPage) {
  HomeCanvas* home = EnterHome();
  HomeNavbar* bar = home->Navbar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->activeTab, 1);
  EXPECT_EQ(Played("TabSelect"), 0) << "the first tab opens silently";
  HomePage* levels = bar->activePage;
  ASSERT_NE(levels, nullptr);
  EXPECT_NE(dynamic_cast<LevelsPage*>(levels), nullptr);
  EXPECT_TRUE(bar->items[1]->isActive);

  bar->SwitchTab(1);
  EXPECT_EQ(Played("TabSelect"), 0) << "the current tab does nothing";

  ASSERT_TRUE(Input::TapObject(bar->items[2]->gameObject()));
  Frames(2);
  EXPECT_EQ(bar->activeTab, 2);
  EXPECT_EQ(Played("TabSelect"), 1);
  EXPECT_EQ(Pulses(HapticKind::Light), 1);
  EXPECT_FALSE(levels->gameObject()->activeSelf());
  ASSERT_NE(bar->activePage, nullptr);
  EXPECT_TRUE(bar->activePage->gameObject()->activeSelf());
  EXPECT_TRUE(bar->items[2]->isActive);
  EXPECT_FALSE(bar->items[1]->isActive);
  Advance(0.5);
  EXPECT_FALSE(bar->items[1]->label->gameObject()->activeSelf());
  EXPECT_NEAR(bar->items[2]->icon->transform().localScale.x, 1.2f, 1e-3);
  EXPECT_NEAR(bar->items[2]->icon->transform().localPosition.y, 50, 1e-3);

  bar->SwitchTab(1);
  EXPECT_EQ(bar->activePage, levels) << "the same page instance comes back";
  EXPECT_TRUE(levels->gameObject()->activeSelf());
  EXPECT_EQ(bar->loadedPages.size(), 2u);

  bar->SwitchTab(7);
  EXPECT_TRUE(log_.Contains("[HomeNavbar] SwitchTab: tab index 7 is out of range"));
  EXPECT_EQ(bar->activePage, levels) << "no page change";
  EXPECT_FALSE(bar->items[1]->isActive);
  EXPECT_FALSE(bar->items[2]->isActive);
}

TEST_F(HomeSceneTest, RewardParticlesLandOnTheirCounterAndOnlyTheLatestListenerCounts) {
  HomeCanvas* home = EnterHome();
  int first = 0;
  int second = 0;
  home->SpawnHintParticles(3, [&] { ++first; }, 0.075f);
  Advance(2);
  EXPECT_EQ(first, 3);
  const Vec2 icon = ScreenPoint::Of(home->_hintsIcon->gameObject());
  const Vec2 target = ScreenPoint::Of(home->particleAttractor->gameObject());
  EXPECT_NEAR(target.x, icon.x, 0.5f);
  EXPECT_NEAR(target.y, icon.y, 0.5f);

  home->SpawnCoinParticles(4, [&] { ++second; }, 0.03f);
  home->SpawnCoinParticlesReversed({100, 200, 0}, 2, [&] { ++second; }, 0.03f);
  Advance(2);
  EXPECT_EQ(first, 3);
  EXPECT_EQ(second, 6);
  const Vec2 out = ScreenPoint::Of(home->_reverseCoinParticleAttractor->gameObject());
  EXPECT_NEAR(out.x, 100, 0.5f);
  EXPECT_NEAR(out.y, 200, 0.5f);
}

TEST_F(HomeSceneTest, BackgroundIsThePacksWhileOneIsActiveAndCrossFadesToTheDefault) {
  std::shared_ptr<FlagPack> ca;
  for (auto& p : FlagPack::LoadAll()) {
    if (p->id == "ca") ca = p;
  }
  ASSERT_NE(ca, nullptr);
  LevelService::Instance()->activeFlagPack() = ca;
  LevelService::Instance()->packLevel() = 2;
  HomeCanvas* home = EnterHome();
  ASSERT_NE(home->bgImage->sprite, nullptr);
  EXPECT_EQ(home->bgImage->sprite->name(), ca->homeBgSprite);

  home->BackgroundCrossFade(std::nullopt);
  EXPECT_EQ(home->bgImage->sprite->name(), home->defaultBgSprite);
  GameObject* fade = home->bgImage->gameObject()->parent()->FindChild("BackgroundFade");
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->GetComponent<Image>()->sprite->name(), ca->homeBgSprite);
  Advance(1.25);
  EXPECT_NEAR(fade->GetComponent<Image>()->color.a, 0.25f, 0.03f) << "halfway along the default out-quad";
  Advance(1.4);
  EXPECT_EQ(home->bgImage->gameObject()->parent()->FindChild("BackgroundFade"), nullptr);
}

TEST_F(HomeSceneTest, DailyGiftIsOfferedAtMostOncePerRun) {
  static int made = 0;
  static bool buildable = true;
  made = 0;
  buildable = true;
  ResourceStore::Instance().RegisterTemplate("DailyGiftModal", [](GameObject* parent) -> GameObject* {
    if (!buildable) return nullptr;
    ++made;
    return GameObject::Create("StubGift", parent);
  });

  RemoteConfig::Update([&](RemoteSnapshot& v) { v.DailyHint = false; });  // not offered: the start's try is spent anyway
  HomeCanvas* home = EnterHome();
  EXPECT_TRUE(HomeCanvas::_triedGift());
  RemoteConfig::Update([&](RemoteSnapshot& v) { v.DailyHint = true; });
  EXPECT_EQ(home->TryShowDailyGift(), nullptr);
  EXPECT_EQ(made, 0);

  HomeCanvas::_triedGift() = false;  // a new run of the app
  SceneMaster::EnterScene(GameScene::Home);
  Frames(2);
  EXPECT_EQ(made, 1);
  EXPECT_NE(GameObject::Find("StubGift"), nullptr);
  SceneMaster::EnterScene(GameScene::Home);
  Frames(2);
  EXPECT_EQ(made, 1) << "once per run";

  HomeCanvas::_triedGift() = false;
  buildable = false;  // a template that builds nothing is no crash
  SceneMaster::EnterScene(GameScene::Home);
  Frames(2);
  EXPECT_EQ(made, 1);
  DailyGiftModal::RegisterTemplate();
}

TEST_F(HomeSceneTest, DailyGiftHintsFlyIntoTheHomeCounter) {
  DailyGiftModal::RegisterTemplate();
  RemoteConfig::Update([&](RemoteSnapshot& v) { v.DailyHint = true; });
  Data().Hints = 2;
  HomeCanvas* home = EnterHome();
  GameObject* obj = GameObject::Find("DailyGiftModal");
  ASSERT_NE(obj, nullptr);
  auto* gift = obj->GetComponent<DailyGiftModal>();
  ASSERT_NE(gift, nullptr);
  EXPECT_TRUE(obj->GetComponentInParent<Canvas>() != nullptr);
  gift->gifts = {3, 3, 3};
  Advance(1.5);
  gift->SelectGift(0);
  Advance(3.5);
  gift->Claim(false);
  Advance(0.3);
  EXPECT_EQ(Data().Hints, 2) << "credited as the hints land, not at once";
  Advance(2);
  EXPECT_EQ(Data().Hints, 5);
  EXPECT_EQ(home->hintsLabel->text, "5");
  EXPECT_EQ(home->particleAttractor->arrivals(), 3);
}

}  // namespace
}  // namespace vx::test
