// The facts card of the level-complete screen: a tap on the trophy shows it, a tap on it hides
// it, and it never stands between the player and the coins.
#include "RewardsFixture.h"

#include "levels/FlagCatalogue.h"
#include "levels/FlagPack.h"
#include "levels/LevelData.h"
#include "levels/Levels.h"
#include "map/FactsCard.h"
#include "platform/storage/ResourceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "rewards/LevelCompleteScreen.h"
#include "rewards/RewardTemplates.h"
#include "rewards/TrophyFlag.h"

#include <gtest/gtest.h>

namespace vx::test {
namespace {

class LevelCompleteFactsTest : public RewardsFixture {
 protected:
  /// The screen opened for a win of `asset`, with only the plain reward on offer.
  LevelCompleteScreen* Open(const std::string& asset) {
    sdk().script().NextLoads(AdFormat::Rewarded, LoadOutcome::NoFill, 1000);
    StartAds();
    GameManager::GameData().Coins = 100;
    screen_ = BuildLevelCompleteScreen(GameCanvasRoot())->GetComponent<LevelCompleteScreen>();
    std::shared_ptr<const LevelData> level = LevelData::Load(asset);
    screen_->wonLevel = [level] { return level; };
    LevelCompleteEventSystem::CallOpenLevelCompleteScreen(10);
    Advance(0.6);  // the trophy's pop-in
    return screen_;
  }
  GameObject* Trophy() { return screen_->trophy->frame; }
  FactsCard* Card() { return screen_->factsCard; }
  void Tap(GameObject* obj) {
    ASSERT_TRUE(Input::TapObject(obj));
    Frames(2);
  }

  LevelCompleteScreen* screen_ = nullptr;
};

TEST_F(LevelCompleteFactsTest, ATapOnTheTrophyShowsTheCardAndATapOnItHidesIt) {
  Open("Levels/Level_392");
  EXPECT_TRUE(screen_->factsBadge->activeInHierarchy());
  EXPECT_FALSE(Card()->IsShown()) << "only on a tap";
  Tap(Trophy());
  ASSERT_TRUE(Card()->IsShown());
  EXPECT_EQ(Card()->title->text, "Japan");
  EXPECT_NE(Card()->body->text.find("Tokyo"), std::string::npos);
  EXPECT_NE(Card()->body->text.find("Asia"), std::string::npos);
  Advance(FactsCard::PopSeconds);
  Tap(Card()->gameObject());
  EXPECT_FALSE(Card()->IsShown());
  Tap(Trophy());
  EXPECT_TRUE(Card()->IsShown()) << "again";
  EXPECT_FALSE(log_.Contains("[Input] tap on"));
}

TEST_F(LevelCompleteFactsTest, CollectingWhileTheCardShowsHidesItAndCountsTheCoinsUp) {
  Open("Levels/Level_392");
  Tap(Trophy());
  ASSERT_TRUE(Card()->IsShown());
  Advance(FactsCard::PopSeconds);
  GameObject* collect = screen_->continueButton->gameObject();
  ASSERT_TRUE(Input::TapObject(collect));
  Frames(1);
  EXPECT_FALSE(log_.Contains("[Input] tap on")) << "the card is not in the way of the button";
  EXPECT_FALSE(collect->activeInHierarchy());
  EXPECT_FALSE(Card()->IsShown());
  for (int i = 0; i < 600 && loadNextLevel_ == 0; ++i) Frames(1);
  EXPECT_EQ(loadNextLevel_, 1);
  EXPECT_EQ(SavedCoins(), 110);
}

TEST_F(LevelCompleteFactsTest, PackLevelsAndThePlayersLanguage) {
  ASSERT_EQ(FlagCatalogue::Current().ChooseLanguage({"fr"}), "fr");
  Open("FlagPacks/ca/Levels/Level_24");
  Tap(Trophy());
  ASSERT_TRUE(Card()->IsShown());
  EXPECT_EQ(Card()->title->text, "Québec");
  EXPECT_EQ(screen_->trophy->nameLabel->text, "Québec");
  EXPECT_NE(Card()->body->text.find("Province of"), std::string::npos);
  EXPECT_NE(Card()->body->text.find("Canada"), std::string::npos);
}

TEST_F(LevelCompleteFactsTest, ALevelWithoutFactsOffersNoCard) {
  LogCapture quiet;
  FlagCatalogue::Current().ParseFacts(R"({"levels": {}})");
  Open("Levels/Level_392");
  EXPECT_FALSE(screen_->factsBadge->activeInHierarchy());
  Tap(Trophy());
  EXPECT_FALSE(Card()->IsShown());
}

TEST_F(LevelCompleteFactsTest, EveryFlagsCardHoldsItsLinesClearOfTheButtons) {
  Open("Levels/Level_392");
  const float buttonsTop = RectTransformUtility::WorldRect(screen_->rewardedAdButton->gameObject()).y +
                           RectTransformUtility::WorldRect(screen_->rewardedAdButton->gameObject()).height;
  std::vector<std::string> levels;
  for (const auto& list : {Levels::Load("LevelList")}) {
    for (int i = 0; i < static_cast<int>(list->list.size()); ++i) levels.push_back(list->AssetName(i));
  }
  for (const auto& pack : FlagPack::LoadAll()) {
    for (int i = 0; i < static_cast<int>(pack->levels.list.size()); ++i) levels.push_back(pack->levels.AssetName(i));
  }
  ASSERT_GT(levels.size(), 205u);
  for (const std::string& level : levels) {
    ASSERT_TRUE(Card()->Show(level, "?")) << level;
    Advance(FactsCard::PopSeconds);
    Text* body = Card()->body;
    const float size = body->fontSize;
    body->resizeTextForBestFit = false;
    EXPECT_LE(body->PreferredSize().y, RectTransformUtility::LocalRect(body->gameObject()).height + 1)
        << level << ": the lines at their full size";
    body->resizeTextForBestFit = true;
    body->fontSize = size;
    const Rect card = RectTransformUtility::WorldRect(Card()->gameObject());
    EXPECT_GT(card.y, buttonsTop) << level << ": the card reaches the buttons";
  }
}

TEST(FactsCardLines, OnlyTheFactsTheDataHas) {
  FlagFacts country{.code = "AW", .capital = "Oranjestad", .continent = "North America",
                    .languages = {"Dutch", "Papiamento"}, .currency = "Aruban Florin"};
  using Lines = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(FactsCard::Lines(country), (Lines{{"Capital", "Oranjestad"}, {"Continent", "North America"},
                                               {"Languages", "Dutch, Papiamento"}, {"Currency", "Aruban Florin"}}));
  FlagFacts state{.code = "US-CA", .capital = "Sacramento", .type = "State", .country = "United States",
                  .flag = "A grizzly bear."};
  EXPECT_EQ(FactsCard::Lines(state),
            (Lines{{"Capital", "Sacramento"}, {"State of", "United States"}, {"Flag", "A grizzly bear."}}));
  FlagFacts one{.languages = {"Japanese"}};
  EXPECT_EQ(FactsCard::Lines(one), (Lines{{"Language", "Japanese"}}));
}

}  // namespace
}  // namespace vx::test
