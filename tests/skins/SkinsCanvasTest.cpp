#include "SkinsFixture.h"

#include "platform/storage/ResourceStore.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "ui/ScrollViewFocusFunctions.h"
#include "skins/SkinButton.h"
#include "skins/SkinCharacter.h"
#include "skins/SkinData.h"
#include "skins/SkinsCanvas.h"
#include "ui/BasicModal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace vx::test {
namespace {

struct ProgressCase {
  int level;
  int skin;
  float progress;
  const char* logged;  ///< the "Cur/Tar" line, or null when none is written
};

class SkinProgressTest : public GameFixture, public testing::WithParamInterface<ProgressCase> {};

TEST_P(SkinProgressTest, FillsOverTheTenLevelsBeforeTheSkinsLevel) {
  const ProgressCase& c = GetParam();
  EXPECT_FLOAT_EQ(SkinsCanvas::GetProgress(c.level, c.skin), c.progress);
  if (c.logged) {
    EXPECT_TRUE(log_.Contains(c.logged)) << c.logged;
  } else {
    EXPECT_FALSE(log_.Contains("Cur:"));
  }
}

INSTANTIATE_TEST_SUITE_P(Table, SkinProgressTest,
                         testing::Values(ProgressCase{15, 1, 1.5f, "Cur: 15 Tar: 10"},
                                         ProgressCase{15, 2, 0.5f, "Cur: 5 Tar: 10"},
                                         ProgressCase{15, 3, 0.0f, nullptr},
                                         ProgressCase{20, 2, 1.0f, "Cur: 10 Tar: 10"},
                                         ProgressCase{20, 3, 0.0f, nullptr},
                                         ProgressCase{23, 3, 0.3f, "Cur: 3 Tar: 10"},
                                         ProgressCase{1, 1, 0.1f, "Cur: 1 Tar: 10"},
                                         ProgressCase{9, 1, 0.9f, "Cur: 9 Tar: 10"},
                                         ProgressCase{25, 2, 1.5f, "Cur: 15 Tar: 10"}),
                         [](const testing::TestParamInfo<ProgressCase>& info) {
                           return "Level" + std::to_string(info.param.level) + "Skin" +
                                  std::to_string(info.param.skin);
                         });

TEST(SkinProgressEdge, SkinZeroDividesByZeroAndLowLevelsNeverGoNegative) {
  EXPECT_TRUE(std::isinf(SkinsCanvas::GetProgress(1, 0)));
  EXPECT_FLOAT_EQ(SkinsCanvas::GetProgress(10, 2), 0.0f);
}

TEST(SkinButtonPercent, RoundsHalvesToTheEvenNeighbour) {
  EXPECT_EQ(SkinButton::PercentText(0.3f), "30%");
  EXPECT_EQ(SkinButton::PercentText(0.125f), "12%");
  EXPECT_EQ(SkinButton::PercentText(0.135f), "14%");
  EXPECT_EQ(SkinButton::PercentText(0.5f), "50%");
}

class SkinsCanvasTest : public SkinsFixture {
 protected:
  SkinsCanvas* OpenAt(int level) {
    GameManager::GameData().SetCurrentLevel(level);
    Enter(GameScene::Skins);
    GameObject* obj = GameObject::Find("SkinsCanvas");
    return obj ? obj->GetComponent<SkinsCanvas>() : nullptr;
  }
  static bool ClaimShown(SkinButton* b) { return b->claimButton->gameObject()->activeSelf(); }
  static bool BarShown(SkinButton* b) { return b->progressView->activeSelf(); }
};

TEST_F(SkinsCanvasTest, ListsEverySkinWithItsStateAtLevelFifteen) {
  StartAds();
  SkinsCanvas* canvas = OpenAt(15);
  ASSERT_NE(canvas, nullptr);
  ASSERT_GE(canvas->skins.size(), 22u);
  EXPECT_EQ(silent_->CountEffects("SkinsOpen"), 1);

  SkinButton* owned = canvas->skins[0];
  EXPECT_TRUE(owned->selectButton->interactable);
  EXPECT_EQ(owned->background->sprite, owned->selectedSprite);
  EXPECT_TRUE(owned->selectedView->activeSelf());

  SkinButton* claimable = canvas->skins[1];
  EXPECT_TRUE(ClaimShown(claimable));
  EXPECT_EQ(claimable->background->sprite, claimable->unlockedSprite);

  SkinButton* half = canvas->skins[2];
  EXPECT_FALSE(ClaimShown(half));
  EXPECT_TRUE(BarShown(half));
  EXPECT_EQ(half->progressLabel->text, "50%");
  EXPECT_FLOAT_EQ(half->progressFill->fillAmount, 0.5f);
  EXPECT_FALSE(half->selectButton->interactable);
  EXPECT_EQ(half->background->sprite, half->lockedSprite);

  SkinButton* far = canvas->skins[3];
  EXPECT_FALSE(BarShown(far));
  EXPECT_TRUE(far->unlockedAtView->activeSelf());

  ASSERT_NE(canvas->skinView3D, nullptr);
  EXPECT_EQ(canvas->skinView3D->skin()->number, 1) << "the selected skin is on show";
}

TEST_F(SkinsCanvasTest, AClaimableSkinIsTakenWithARewardedVideoThenAnotherOwnedOneSelectedWithout) {
  StartAds();
  SkinsCanvas* canvas = OpenAt(21);
  ASSERT_NE(canvas, nullptr);
  NextRewarded(true);
  canvas->skins[2]->HandleUnlockEvent();
  Frames(2);
  ASSERT_TRUE(sdk().IsShowing());
  for (int i = 0; i < 60 * 60 && canvas->claimInFlight(); ++i) Frames(1);

  GameData& data = GameManager::GameData();
  EXPECT_EQ(data.UnlockedSkins, (std::vector<int>{0, 2}));
  EXPECT_EQ(data.SelectedSkin, 2);
  EXPECT_EQ(Saved().at("SelectedSkin"), 2);
  EXPECT_EQ(silent_->CountEffects("SkinClaimed"), 1);
  EXPECT_TRUE(log_.Contains("New ad event: Rw_watched_skin_3"));
  EXPECT_TRUE(canvas->skinUnlockedModal->IsActive());
  ASSERT_NE(canvas->skinView3D, nullptr);
  EXPECT_EQ(canvas->skinView3D->skin()->number, 3);
  EXPECT_EQ(canvas->skinView3D->gameObject()->parent(), canvas->modalSpot);
  EXPECT_EQ(canvas->skins[2]->background->sprite, canvas->skins[2]->selectedSprite);

  canvas->DismissUnlockModal();
  Advance(1);
  EXPECT_FALSE(canvas->skinUnlockedModal->IsActive());
  ASSERT_NE(canvas->skinView3D, nullptr);
  EXPECT_EQ(canvas->skinView3D->gameObject()->parent(), canvas->mainSpot) << "back on the screen's own view";

  const int shows = sdk().showRequests(AdFormat::Rewarded);
  haptics_->Clear();
  ASSERT_TRUE(Input::TapObject(canvas->skins[0]->gameObject()));
  Frames(2);
  EXPECT_EQ(data.SelectedSkin, 0);
  EXPECT_EQ(Saved().at("SelectedSkin"), 0);
  EXPECT_EQ(sdk().showRequests(AdFormat::Rewarded), shows) << "owned skins need no advert";
  EXPECT_EQ(haptics_->kinds(), std::vector<HapticKind>{HapticKind::Selection});
}

TEST_F(SkinsCanvasTest, AnAdvertClosedEarlyChangesNothing) {
  StartAds();
  SkinsCanvas* canvas = OpenAt(15);
  ASSERT_NE(canvas, nullptr);
  NextRewarded(false);
  canvas->Claim(1);
  for (int i = 0; i < 60 * 60 && canvas->claimInFlight(); ++i) Frames(1);
  EXPECT_EQ(GameManager::GameData().UnlockedSkins, std::vector<int>{0});
  EXPECT_TRUE(ClaimShown(canvas->skins[1]));
  EXPECT_FALSE(canvas->skinUnlockedModal->IsActive());
}

struct PackRuleCase {
  const char* name;
  int level;
  int usPackLevel;  ///< -1: the pack was never played
  bool owned;
  enum { Locked, Claimable, Owned } shown;
};

class SkinPackRuleTest : public SkinsCanvasTest, public testing::WithParamInterface<PackRuleCase> {};

TEST_P(SkinPackRuleTest, TheUsPackSkinIsClaimableOnceThePackPassesFifty) {
  const PackRuleCase& c = GetParam();
  GameData& data = GameManager::GameData();
  if (c.usPackLevel >= 0) data.FlagPackLevels["us"] = c.usPackLevel;
  if (c.owned) data.UnlockSkin(SkinsCanvas::PackSkinIndex);
  StartAds();
  SkinsCanvas* canvas = OpenAt(c.level);
  ASSERT_NE(canvas, nullptr);
  ASSERT_GT(canvas->skins.size(), static_cast<std::size_t>(SkinsCanvas::PackSkinIndex));
  SkinButton* b = canvas->skins[SkinsCanvas::PackSkinIndex];
  switch (c.shown) {
    case PackRuleCase::Locked:
      EXPECT_FALSE(ClaimShown(b));
      EXPECT_FALSE(BarShown(b));
      EXPECT_FLOAT_EQ(b->progressFill->fillAmount, 0);
      EXPECT_EQ(b->background->sprite, b->lockedSprite);
      break;
    case PackRuleCase::Claimable:
      EXPECT_TRUE(ClaimShown(b));
      break;
    case PackRuleCase::Owned:
      EXPECT_FALSE(ClaimShown(b));
      EXPECT_TRUE(b->selectButton->interactable);
      EXPECT_EQ(b->background->sprite, b->unlockedSprite);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SkinPackRuleTest,
    testing::Values(PackRuleCase{"NeverPlayedHighLevel", 400, -1, false, PackRuleCase::Locked},
                    PackRuleCase{"AtFifty", 400, 50, false, PackRuleCase::Locked},
                    PackRuleCase{"PastFifty", 400, 51, false, PackRuleCase::Claimable},
                    // Finishing the pack earns the skin, whatever the main level: an offer
                    // skipped after the last pack level leaves it here to claim.
                    PackRuleCase{"PastFiftyAtALowLevel", 100, 51, false, PackRuleCase::Claimable},
                    PackRuleCase{"PastFiftyAtLevelOne", 1, 51, false, PackRuleCase::Claimable},
                    PackRuleCase{"OwnedByThePack", 30, 10, true, PackRuleCase::Owned}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkinsCanvasTest, ASelectionOutsideTheListSkipsTheScrollAndShowsNoCharacter) {
  GameManager::GameData().SelectedSkin = 99;
  StartAds();
  SkinsCanvas* canvas = OpenAt(5);
  ASSERT_NE(canvas, nullptr);
  Advance(1);
  EXPECT_FLOAT_EQ(canvas->scrollView->verticalNormalizedPosition(), 1);
  EXPECT_EQ(canvas->skinView3D, nullptr);
}

TEST_F(SkinsCanvasTest, OpensScrolledToASelectedSkinFarDownTheList) {
  GameData& data = GameManager::GameData();
  data.UnlockSkin(19);
  data.SelectedSkin = 19;
  StartAds();
  SkinsCanvas* canvas = OpenAt(250);
  ASSERT_NE(canvas, nullptr);
  Advance(1.5);
  EXPECT_LT(canvas->scrollView->verticalNormalizedPosition(), 0.4f);
}

// The focus runs on unscaled time and lands exactly on the shared centring of the selected entry.
TEST_F(SkinsCanvasTest, FocusOnTheSelectedSkinIgnoresTheTimeScaleAndCentresItExactly) {
  GameData& data = GameManager::GameData();
  data.UnlockSkin(19);
  data.SelectedSkin = 19;
  StartAds();
  SkinsCanvas* canvas = OpenAt(250);
  ASSERT_NE(canvas, nullptr);
  const Vec2 target = ScrollViewFocusFunctions::CalculateFocusedScrollPosition(
      *canvas->scrollView, *canvas->skins[19]->gameObject(), {0, 0});
  ASSERT_LT(target.y, 0.4f) << "the list is laid out when the screen starts";
  Time::SetTimeScale(0);
  Advance(0.5);
  Time::SetTimeScale(1);
  EXPECT_FLOAT_EQ(canvas->scrollView->verticalNormalizedPosition(), target.y);
}

TEST_F(SkinsCanvasTest, TheHomePageTemplateHasNoBackControlAndRefreshesWhenShownAgain) {
  StartAds();
  GameManager::GameData().SetCurrentLevel(5);
  Enter(GameScene::Main);
  GameObject* page = ResourceStore::Instance().Instantiate(SkinsPageTemplate, nullptr);
  ASSERT_NE(page, nullptr);
  Frames(2);
  auto* canvas = page->GetComponent<SkinsCanvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(page->FindChild("BackButton"), nullptr);
  EXPECT_EQ(page->FindChild("Background"), nullptr) << "the home screen shows through";
  EXPECT_FALSE(ClaimShown(canvas->skins[1]));

  page->SetActive(false);
  GameManager::GameData().SetCurrentLevel(12);
  page->SetActive(true);
  Frames(1);
  EXPECT_TRUE(ClaimShown(canvas->skins[1]));
}

TEST_F(SkinsCanvasTest, BackPlaysItsSoundAndReturnsToThePaintingScene) {
  StartAds();
  SkinsCanvas* canvas = OpenAt(5);
  ASSERT_NE(canvas, nullptr);
  ASSERT_TRUE(Input::TapObject("SkinsCanvas/BackButton"));
  Frames(3);
  EXPECT_TRUE(InScene(GameScene::Main));
  EXPECT_EQ(silent_->CountEffects("Back"), 1);
}

}  // namespace
}  // namespace vx::test
