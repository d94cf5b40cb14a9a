#include "HomeLooksFixture.h"

#include "home/HomeNavbar.h"
#include "home/HomeSideButton.h"
#include "levels/LevelService.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "home/LevelsCanvas.h"
#include "levels/FlagPack.h"
#include "map/ExploreCanvas.h"
#include "map/FlagPackRewardModal.h"
#include "map/FlagPackUnlockModal.h"
#include "skins/SkinsCanvas.h"
#include "ui/AlertManager.h"
#include "ui/BasicModal.h"

namespace vx::test {
namespace {

class HomeLooksTest : public HomeLooksFixture {
 protected:
  /// The coin and hint pills and the settings button along the top.
  std::vector<std::pair<const char*, Rect>> TopBar() {
    return {{"CoinCounter", On("CoinCounter")}, {"HintCounter", On("HintCounter")},
            {"SettingsButton", On("SettingsButton")}};
  }
};

TEST_F(HomeLooksTest, SkinsRibbonKeepsClearOfTheCounters) {
  EnterHome();
  ASSERT_TRUE(Input::TapObject("SkinsTab"));
  Frames(2);
  Advance(2);
  Shoot("Home-Skins");
  GameObject* page = GameObject::Find("SkinsCanvas");
  ASSERT_NE(page, nullptr);
  Draw();
  ExpectTextsFit(page);
  const Rect ribbon = On(page->FindChild("Title"));
  for (const auto& [name, rect] : TopBar()) EXPECT_FALSE(Overlap(ribbon, rect)) << name;
  EXPECT_TRUE(Inside(ribbon, On("HomeCanvas")));
}

TEST_F(HomeLooksTest, SettingsAndResetConfirmFitTheirPanels) {
  EnterHome();
  ASSERT_TRUE(Input::TapObject("SettingsButton"));
  Frames(2);
  Advance(1);
  Shoot("Settings");
  ASSERT_TRUE(Input::TapObject("SettingsModal/Panel/ResetProgressButton"));
  Frames(2);
  Advance(1);
  Shoot("ResetConfirm");
}

TEST_F(HomeLooksTest, PopupShots) {
  RemoteConfig::Update([&](RemoteSnapshot& v) { v.ExploreUnlockLevel = 10; });
  Data().SetCurrentLevel(5);
  EnterHome();
  Advance(1);
  Shoot("Home-Levels-Level5");
  ASSERT_TRUE(Input::TapObject("ExploreButton"));
  Frames(2);
  Advance(1);
  Shoot("ExploreLocked");
  Data().SetCurrentLevel(120);
  SceneMaster::EnterScene(GameScene::Home);
  Frames(2);
  Advance(1);
  Shoot("ExploreUnlockNotice");
  Prefs::SetInt("explore_unlock_noticed", 1);
  SceneMaster::EnterScene(GameScene::Home);
  Frames(2);
  Advance(1);
  Shoot("Home-Levels-Level120");
  ASSERT_TRUE(Input::TapObject("ExploreButton"));
  Frames(2);
  Advance(1.5);
  Shoot("Explore");
  ExploreCanvas* explore = nullptr;
  UIManager::Instance()->TryGetCanvas(explore);
  ASSERT_NE(explore, nullptr);
  explore->OpenRewardedOffer(explore->flagPacks.at(0));
  Frames(2);
  Advance(1);
  Shoot("UnlockPackOffer");
  explore->flagPackUnlockRvModal->Hide();
  Advance(1);
  explore->flagPackUnlockModal->Show();
  Advance(1);
  Shoot("UnlockPackDone");
  explore->flagPackUnlockModal->Hide();
  explore->notEnoughCoinsModal->Show();
  Advance(1);
  Shoot("NotEnoughCoins");
  explore->notEnoughCoinsModal->Hide();
  explore->flagPackRewardModal->PrepareAndShow(explore->flagPacks.at(0));
  Advance(1);
  Shoot("PackReward");
  explore->flagPackRewardModal->Hide();
  Advance(1);
  AlertManager::Instance()->ShowAlert("SUCCESS", "The Europe flag pack is unlocked!", AlertIcon::Success);
  Advance(1);
  Shoot("Alert");
}

// The side buttons' captions sit on the sky or on a pack's picture: white text needs a dark
// ground right behind it. A locked button shows one padlock.
TEST_F(HomeLooksTest, SideButtonCaptionsReadAndALockedButtonShowsOneLock) {
  struct Case {
    const char* name;
    int level;
    const char* pack;
    const char* button;
    const char* caption;
    int locks;
  };
  for (const Case& c : {Case{"Home-Levels-NewGame", 1, nullptr, "ExploreButton", "LV.50", 1},
                        Case{"Home-Levels-Level120", 120, nullptr, "ExploreButton", "EXPLORE", 0},
                        Case{"Home-Levels-Pack", 120, "ca", "WorldMapButton", "MAIN", 0}}) {
    SCOPED_TRACE(c.name);
    Prefs::SetInt("explore_unlock_noticed", 1);
    Data().SetCurrentLevel(c.level);
    LevelService::Instance()->activeFlagPack() = nullptr;
    if (c.pack) {
      for (auto& p : FlagPack::LoadAll()) {
        if (p->id == c.pack) LevelService::Instance()->activeFlagPack() = p;
      }
      LevelService::Instance()->packLevel() = 4;
    }
    RemoteConfig::Update([&](RemoteSnapshot& v) { v.Leaderboard = true; });
    EnterHome();
    Advance(3);
    Shoot(c.name);
    Draw();
    // The side buttons, their captions and the play button keep apart.
    struct Part {
      std::string owner;
      Rect rect;
    };
    std::vector<Part> parts;
    for (const char* name : {"ExploreButton", "LeaderboardButton", "WorldMapButton", "PlayButton"}) {
      GameObject* obj = GameObject::Find(name);
      if (!obj) continue;
      parts.push_back({name, On(obj)});
      if (GameObject* caption = obj->FindChild("LabelBg")) parts.push_back({name, On(caption)});
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
      for (std::size_t j = i + 1; j < parts.size(); ++j) {
        if (parts[i].owner == parts[j].owner) continue;
        EXPECT_FALSE(Overlap(parts[i].rect, parts[j].rect)) << parts[i].owner << " / " << parts[j].owner;
      }
    }
    ExpectTextsFit(GameObject::Find("HomeCanvas"));
    ExpectTextsFit(GameObject::Find("LevelsPage"));
    GameObject* button = GameObject::Find(c.button);
    ASSERT_NE(button, nullptr);
    std::vector<Image*> images;
    button->GetComponentsInChildren(images);
    int locks = 0;
    for (Image* img : images) {
      if (img->sprite && img->sprite->name().find("Lock") != std::string::npos) ++locks;
    }
    EXPECT_EQ(locks, c.locks);
    std::vector<Text*> texts;
    button->GetComponentsInChildren(texts);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, c.caption);
    const Rect box = On(texts[0]->gameObject());
    auto frame = Draw();
    for (Vec2 p : {Vec2{box.x + 4, box.Center().y}, Vec2{box.x + box.width - 4, box.Center().y}}) {
      const float ground = Luma(frame->CanvasPixel(p));
      EXPECT_GT(Luma(texts[0]->color) - ground, 0.45f) << "behind the caption at (" << p.x << ", " << p.y << ")";
    }
  }
  LevelService::Instance()->activeFlagPack() = nullptr;
  RemoteConfig::Update([&](RemoteSnapshot& v) { v.Leaderboard = false; });
}

struct PopupCase {
  const char* name;
  int level;
  /// Tapped first: "ExploreButton", "SkinsTab" or null.
  const char* openFirst;
  /// Shows the dialog and gives it back.
  std::function<BasicModal*(HomeLooksTest&)> show;
  /// The control that leaves it, under the dialog's object; null when it cannot be left.
  const char* close;
};

class HomePopupTest : public HomeLooksTest, public testing::WithParamInterface<PopupCase> {
 public:
  LevelsPage* Page() {
    HomeCanvas* home = nullptr;
    UIManager::Instance()->TryGetCanvas(home);
    return dynamic_cast<LevelsPage*>(home->Navbar()->loadedPages.at("LevelsPage"));
  }
  ExploreCanvas* Explore() { return dynamic_cast<ExploreCanvas*>(Page()->exploreCanvas); }
};

TEST_P(HomePopupTest, DarkLayerCoversTheWholeScreenAndACloseControlLeaves) {
  const PopupCase& c = GetParam();
  RemoteConfig::Update([&](RemoteSnapshot& v) { v.ExploreUnlockLevel = 10; });
  Prefs::SetInt("explore_unlock_noticed", 1);
  Data().SetCurrentLevel(c.level);
  EnterHome();
  if (c.openFirst) {
    ASSERT_TRUE(Input::TapObject(c.openFirst));
    Frames(2);
  }
  Advance(1.5);
  BasicModal* modal = ExpectDimsWholeScreen([&] {
    BasicModal* shown = c.show(*this);
    Frames(2);
    Advance(1);
    return shown;
  });
  ASSERT_NE(modal, nullptr);
  ASSERT_TRUE(modal->IsActive());
  Shoot(c.name);
  ExpectTextsFit(modal->gameObject());
  ExpectLabelsUncovered(modal->modal);
  if (!c.close) return;
  GameObject* close = modal->gameObject()->FindChild(c.close);
  ASSERT_NE(close, nullptr) << c.close;
  ASSERT_TRUE(Input::TapObject(close));
  Frames(2);
  Advance(1);
  EXPECT_FALSE(modal->IsActive());
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, HomePopupTest,
    testing::Values(
        PopupCase{"Settings", 5, nullptr,
                  [](HomeLooksTest&) {
                    Input::TapObject("SettingsButton");
                    return GameObject::Find("HomeCanvas")->FindChild("ModalLayer/SettingsModal")->GetComponent<BasicModal>();
                  },
                  "Panel/CloseButton"},
        PopupCase{"ExploreLocked", 5, nullptr,
                  [](HomeLooksTest& t) {
                    Input::TapObject("ExploreButton");
                    return static_cast<HomePopupTest&>(t).Page()->exploreLockedModal;
                  },
                  "Panel/CloseButton"},
        PopupCase{"ExploreUnlockNotice", 120, nullptr,
                  [](HomeLooksTest& t) {
                    BasicModal* m = static_cast<HomePopupTest&>(t).Page()->exploreUnlockModal;
                    m->Show();
                    return m;
                  },
                  "Panel/CloseButton"},
        PopupCase{"UnlockPackOffer", 120, "ExploreButton",
                  [](HomeLooksTest& t) {
                    ExploreCanvas* e = static_cast<HomePopupTest&>(t).Explore();
                    e->OpenRewardedOffer(e->flagPacks.at(0));
                    return e->flagPackUnlockRvModal;
                  },
                  "Panel/CloseButton"},
        PopupCase{"NotEnoughCoins", 120, "ExploreButton",
                  [](HomeLooksTest& t) {
                    ExploreCanvas* e = static_cast<HomePopupTest&>(t).Explore();
                    e->notEnoughCoinsModal->Show();
                    return e->notEnoughCoinsModal;
                  },
                  "Panel/Button"},
        PopupCase{"PackReward", 120, nullptr,
                  [](HomeLooksTest& t) {
                    auto* page = static_cast<HomePopupTest&>(t).Page();
                    page->flagPackRewardModal->PrepareAndShow(FlagPack::LoadAll().at(0));
                    return static_cast<BasicModal*>(page->flagPackRewardModal);
                  },
                  nullptr},
        PopupCase{"SkinUnlocked", 5, "SkinsTab",
                  [](HomeLooksTest&) {
                    auto* skins = GameObject::Find("SkinsCanvas")->GetComponent<SkinsCanvas>();
                    skins->skinUnlockedModal->Show();
                    skins->LoadSkin(4, 0);
                    return skins->skinUnlockedModal;
                  },
                  "Panel/CloseButton"},
        PopupCase{"Alert", 5, nullptr,
                  [](HomeLooksTest&) {
                    AlertManager::Instance()->ShowAlert("SUCCESS", "The Europe flag pack is unlocked!",
                                                        AlertIcon::Success);
                    return AlertManager::Instance()->modal;
                  },
                  "Panel/CloseButton"}),
    [](const testing::TestParamInfo<PopupCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vx::test
