#include "ads/PlayerFixture.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/GameScene.h"
#include "core/SceneMaster.h"
#include "gameplay/GameCanvas.h"
#include "levels/FlagPack.h"
#include "levels/LevelService.h"
#include "map/ExploreCanvas.h"
#include "map/ExplorePage.h"
#include "map/FlagPackItem.h"
#include "map/FlagPackItemLocked.h"
#include "map/FlagPackRewardModal.h"
#include "platform/storage/ResourceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "services/RemoteConfig.h"
#include "ui/AlertManager.h"
#include "ui/BasicModal.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>

#include <optional>

namespace vx::test {
namespace {

class ExploreTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    if (!std::getenv("VEXALOO_TEST_LOG")) Log::SetConsoleLevel(LogLevel::Error);
    std::map<int, SceneInfo> list;
    list[static_cast<int>(GameScene::Home)] = {"Home", [](Scene&) {}};
    list[static_cast<int>(GameScene::Main)] = {"Main", [](Scene&) {}};
    engine().SetSceneList(std::move(list));
    RemoteConfig::Update([&](RemoteSnapshot& v) { v.FlagPackMode = "iap"; });
    RemoteConfig::Update([&](RemoteSnapshot& v) { v.FlagPackCoinMap = {{"coin_us_pack", 500}, {"coin_ca_pack", 300}}; });
    GameManager::Instance();
    Frames(1);
  }
  void TearDown() override {
    PlayerFixture::TearDown();
    if (!std::getenv("VEXALOO_TEST_LOG")) Log::SetConsoleLevel(LogLevel::Warning);
  }

  void Build() {
    GameObject* root = GameObject::Create("Home");
    root->transform().StretchToParent();
    root->AddComponent<Canvas>();
    page_ = BuildExplorePage(root)->GetComponent<ExploreCanvas>();
    Frames(2);
  }
  /// The live card of pack `id` of type T, or null.
  template <class T>
  T* Card(const std::string& id) {
    std::vector<T*> cards;
    page_->itemRoot->GetComponentsInChildren(cards);
    for (T* c : cards) {
      if (!c->gameObject()->IsDestroying() && c->flagPack && c->flagPack->id == id) return c;
    }
    return nullptr;
  }
  GameObject* UnlockButton(const std::string& id) { return Card<FlagPackItemLocked>(id)->unlockButton->gameObject(); }
  bool Owned(const std::string& id) { return ExploreCanvas::Owns(*ResourceStore::Instance().Load<FlagPack>("FlagPacks/" + id)); }

  ExploreCanvas* page_ = nullptr;
};

TEST_F(ExploreTest, PackBoughtWithExactlyItsPriceLeavesNoCoins) {
  GameManager::GameData().Coins = 500;
  Build();
  ASSERT_NE(Card<FlagPackItemLocked>("us"), nullptr);
  EXPECT_EQ(Card<FlagPackItemLocked>("us")->_coinAmountLabel->text, "500");
  int raised = 0;
  FlagPackItemLocked::UnlockWithCoins().Add([&] { ++raised; });
  ASSERT_TRUE(Input::TapObject(UnlockButton("us")));
  Frames(1);
  EXPECT_TRUE(FlagPackItemLocked::UnlockInFlight());
  EXPECT_EQ(GameManager::GameData().Coins, 0);
  EXPECT_EQ(Saved().at("Coins").get<int>(), 0) << "paid and saved at once";
  EXPECT_TRUE(log_.Contains("FirebaseEvent: us_pack_opened"));
  Advance(0.5);
  EXPECT_NEAR(std::stoi(page_->coinsLabel->text), 250, 10) << "the counter runs down over a second";
  Advance(0.6);
  EXPECT_EQ(page_->coinsLabel->text, "0");
  EXPECT_EQ(raised, 0);
  Advance(0.5);
  EXPECT_FALSE(FlagPackItemLocked::UnlockInFlight());
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(silent_->CountEffects("Success"), 1);
  const auto kinds = haptics_->kinds();
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), HapticKind::Selection), FlagPackItemLocked::FlyingCoins)
      << "one per landing coin";
  EXPECT_GE(silent_->CountEffects("Pop"), 1);
  Frames(1);
  EXPECT_TRUE(Owned("us"));
  EXPECT_EQ(Saved().at("OwnedPacks"), nlohmann::json::array({"us"}));
  EXPECT_EQ(Card<FlagPackItemLocked>("us"), nullptr);
  ASSERT_NE(Card<FlagPackItem>("us"), nullptr) << "rebuilt as an owned card";
  EXPECT_EQ(Card<FlagPackItem>("us")->progressLabel->text, "0/50");
}

TEST_F(ExploreTest, AKillDuringTheUnlockKeepsThePackThatWasPaidFor) {
  GameManager::GameData().Coins = 800;
  Build();
  ASSERT_TRUE(Input::TapObject(UnlockButton("us")));
  Frames(1);
  ASSERT_TRUE(FlagPackItemLocked::UnlockInFlight());
  // What the next start reads if the process dies now, mid-celebration.
  const nlohmann::json saved = Saved();
  EXPECT_EQ(saved.at("Coins").get<int>(), 300);
  EXPECT_EQ(saved.at("OwnedPacks"), nlohmann::json::array({"us"})) << "paid and owned in the same save";
  Advance(FlagPackItemLocked::BlockSeconds + 0.1);
  EXPECT_EQ(GameManager::GameData().OwnedPacks, std::vector<std::string>{"us"}) << "recorded once";
}

TEST_F(ExploreTest, TapsDuringTheUnlockSpendNothing) {
  GameManager::GameData().Coins = 1000;
  Build();
  ASSERT_TRUE(Input::TapObject(UnlockButton("us")));
  Frames(10);
  ASSERT_EQ(GameManager::GameData().Coins, 500);
  // Both another card's button and the same one again, through the screen and directly.
  Input::TapObject(UnlockButton("ca"));
  Frames(2);
  Input::TapObject(UnlockButton("us"));
  Frames(2);
  Card<FlagPackItemLocked>("us")->OnUnlockClick();
  Card<FlagPackItemLocked>("ca")->OnUnlockClick();
  EXPECT_EQ(GameManager::GameData().Coins, 500);
  Advance(2);
  EXPECT_EQ(GameManager::GameData().Coins, 500);
  EXPECT_EQ(GameManager::GameData().OwnedPacks, std::vector<std::string>{"us"});
  // Input is back once the unlock is over.
  ASSERT_TRUE(Input::TapObject(UnlockButton("ca")));
  Frames(2);
  EXPECT_EQ(GameManager::GameData().Coins, 200);
}

TEST_F(ExploreTest, UnlockConfettiBurstsFromTheNewPacksCard) {
  GameManager::GameData().Coins = 300;
  Build();
  ASSERT_TRUE(Input::TapObject(UnlockButton("ca")));
  Advance(FlagPackItemLocked::BlockSeconds + 0.1);
  ASSERT_TRUE(Owned("ca"));
  Advance(0.2);
  GameObject* fx = GameObject::Find("UnlockConfetti");
  ASSERT_NE(fx, nullptr);
  ASSERT_NE(Card<FlagPackItem>("ca"), nullptr);
  const Vec2 burst = RectTransformUtility::WorldPosition(fx);
  const Vec2 card = RectTransformUtility::WorldPosition(Card<FlagPackItem>("ca")->gameObject());
  EXPECT_NEAR(burst.x, card.x, 0.5f);
  EXPECT_NEAR(burst.y, card.y, 0.5f);
  EXPECT_EQ(fx->parent(), page_->gameObject()) << "made on the page, not in the scrolling list";
}

TEST_F(ExploreTest, ANewCardPopsInOnceNotAtLaterRebuilds) {
  GameManager::GameData().Coins = 300;
  Build();
  ASSERT_TRUE(Input::TapObject(UnlockButton("ca")));
  Advance(FlagPackItemLocked::BlockSeconds + 0.3);
  ASSERT_NE(GameObject::Find("UnlockConfetti"), nullptr);
  Advance(3);  // the burst is over
  ASSERT_EQ(GameObject::Find("UnlockConfetti"), nullptr);
  page_->Initialize();  // as after the next unlock
  Advance(0.3);
  EXPECT_EQ(GameObject::Find("UnlockConfetti"), nullptr);
  ASSERT_NE(Card<FlagPackItem>("ca"), nullptr);
  EXPECT_FLOAT_EQ(Card<FlagPackItem>("ca")->transform().localScale.x, 1) << "no second pop-in";
}

TEST_F(ExploreTest, TooFewCoinsShowsTheNoticeAndChangesNothing) {
  GameManager::GameData().Coins = 499;
  Build();
  ASSERT_TRUE(Input::TapObject(UnlockButton("us")));
  Frames(2);
  EXPECT_TRUE(page_->notEnoughCoinsModal->gameObject()->activeSelf());
  EXPECT_FALSE(FlagPackItemLocked::UnlockInFlight());
  EXPECT_EQ(GameManager::GameData().Coins, 499);
  EXPECT_FALSE(Owned("us"));
}

TEST_F(ExploreTest, PackWithoutAPositiveRemotePriceIsShownUnavailableAndLogged) {
  // A price missing, of nothing or below: sold, it would give the pack away or pay for it.
  struct Case {
    const char* name;
    std::optional<int> price;
  };
  for (const Case& c : {Case{"missing", std::nullopt}, Case{"zero", 0}, Case{"negative", -500}}) {
    SCOPED_TRACE(c.name);
    RemoteConfig::Update([&](RemoteSnapshot& v) {
      v.FlagPackCoinMap.erase("coin_ca_pack");
      if (c.price) v.FlagPackCoinMap["coin_ca_pack"] = *c.price;
    });
    GameManager::GameData().Coins = 10000;
    log_.Clear();
    Build();
    FlagPackItemLocked* ca = Card<FlagPackItemLocked>("ca");
    ASSERT_NE(ca, nullptr);
    EXPECT_FALSE(ca->Available());
    EXPECT_EQ(ca->_coinAmountLabel->text, "Unavailable");
    EXPECT_EQ(log_.Count("no price for 'coin_ca_pack'"), 1);
    ca->OnUnlockClick();
    Input::TapObject(UnlockButton("ca"));
    Advance(2);
    EXPECT_EQ(GameManager::GameData().Coins, 10000);
    EXPECT_FALSE(Owned("ca"));
    EXPECT_TRUE(Card<FlagPackItemLocked>("us")->Available()) << "the priced pack still sells";
    GameObject::Destroy(page_->gameObject()->parent());
    Frames(1);
  }
}

struct RvCase {
  const char* name;
  ShowOutcome outcome;
  bool earned;
};

class ExploreRewardedTest : public ExploreTest, public testing::WithParamInterface<RvCase> {};

TEST_P(ExploreRewardedTest, RewardedAdvertUnlocksOnlyWhenEarned) {
  const RvCase& c = GetParam();
  StartAds();
  Build();
  sdk().script().NextShow(AdFormat::Rewarded, c.outcome, 2);
  auto pack = Card<FlagPackItemLocked>("ca")->flagPack;
  page_->OpenRewardedOffer(pack);
  Frames(1);
  ASSERT_TRUE(Input::TapObject(page_->flagPackUnlockRvModal->modal->FindChild("Button")));
  Advance(sdk().config().rewardedSeconds + 2);
  EXPECT_EQ(Owned("ca"), c.earned);
  EXPECT_EQ(Card<FlagPackItem>("ca") != nullptr, c.earned);
  EXPECT_EQ(silent_->CountEffects("GiftClaim"), c.earned ? 1 : 0);
  EXPECT_EQ(GameManager::GameData().Coins, 0);
  if (c.earned) {
    EXPECT_EQ(AlertManager::Instance()->messageLabel->text, "The Canada flag pack is unlocked!");
    EXPECT_EQ(Saved().at("OwnedPacks"), nlohmann::json::array({"ca"}));
  }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ExploreRewardedTest,
                         testing::Values(RvCase{"Watched", ShowOutcome::Watched, true},
                                         RvCase{"ClosedEarly", ShowOutcome::ClosedEarly, false},
                                         RvCase{"DisplayFails", ShowOutcome::DisplayFails, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExploreTest, ARewardEarnedAfterTheScreenWentStillUnlocksThePack) {
  StartAds();
  Build();
  sdk().script().NextShow(AdFormat::Rewarded, ShowOutcome::Held);
  page_->OpenRewardedOffer(Card<FlagPackItemLocked>("ca")->flagPack);
  Frames(1);
  ASSERT_TRUE(Input::TapObject(page_->flagPackUnlockRvModal->modal->FindChild("Button")));
  for (int i = 0; i < 60 * 3 && !sdk().IsShowing(); ++i) Frames(1);
  ASSERT_TRUE(sdk().IsShowing());
  GameObject::Destroy(page_->gameObject()->parent());  // the home scene is left meanwhile
  Frames(2);
  page_ = nullptr;
  Advance(sdk().config().rewardedSeconds + 0.5);
  ASSERT_TRUE(sdk().TapClose());
  Advance(1);
  EXPECT_TRUE(Owned("ca"));
  EXPECT_EQ(Saved().at("OwnedPacks"), nlohmann::json::array({"ca"}));
  EXPECT_EQ(AlertManager::Instance()->messageLabel->text, "The Canada flag pack is unlocked!");
}

TEST_F(ExploreTest, CompletionRewardIsClaimedOnce) {
  GameData& data = GameManager::GameData();
  data.Hints = 3;
  Build();
  auto pack = ResourceStore::Instance().Load<FlagPack>("FlagPacks/us");
  FlagPackRewardModal* modal = page_->flagPackRewardModal;
  modal->PrepareAndShow(pack);
  EXPECT_EQ(modal->hintsLabel->text, "+15 HINTS");
  EXPECT_NE(modal->titleLabel->text.find("You painted every flag"), std::string::npos) << "the pack named";
  EXPECT_TRUE(modal->confetti->activeSelf()) << "celebrated";
  EXPECT_EQ(silent_->CountEffects("Gift_old"), 1);
  Advance(1);
  GameObject* claim = modal->modal->FindChild("Button");
  ASSERT_TRUE(Input::TapObject(claim));
  Frames(1);
  Input::TapObject(claim);  // a second tap while the dialog leaves
  Frames(1);
  EXPECT_EQ(data.Hints, 18);
  EXPECT_TRUE(data.FlagPackRewardClaimed["us"]);
  modal->Claim();
  Advance(2);
  EXPECT_EQ(data.Hints, 18);
  const auto kinds = haptics_->kinds();
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), HapticKind::Selection), 15) << "one landing per hint";
  EXPECT_EQ(Saved().at("Hints").get<int>(), 18);
}

TEST_F(ExploreTest, OwnedCardsShowProgressGiftAndCompletion) {
  struct Case {
    const char* mode;
    int nextLevel;
    bool claimed;
    bool gift;
    bool play;
    const char* progress;
  };
  for (const Case& c : {Case{"iap", 5, false, false, true, "4/50"}, Case{"free", 1, false, true, true, "0/50"},
                        Case{"free", 51, true, false, false, "50/50"}}) {
    SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.nextLevel));
    RemoteConfig::Update([&](RemoteSnapshot& v) { v.FlagPackMode = c.mode; });
    GameData& data = GameManager::GameData();
    data.OwnedPacks = {"us"};
    data.FlagPackLevels["us"] = c.nextLevel;
    data.FlagPackRewardClaimed["us"] = c.claimed;
    Build();
    FlagPackItem* card = Card<FlagPackItem>("us");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->giftIcon->activeSelf(), c.gift);
    EXPECT_EQ(card->playButton->activeSelf(), c.play);
    EXPECT_EQ(card->completedObj->activeSelf(), !c.play);
    EXPECT_EQ(card->progressLabel->text, c.progress);
    GameObject::Destroy(page_->gameObject()->parent());
    Frames(1);
  }
}

TEST_F(ExploreTest, PlayingAPackStartsItsNextLevel) {
  GameData& data = GameManager::GameData();
  data.OwnedPacks = {"us"};
  data.FlagPackLevels["us"] = 7;
  GameCanvas::notFirstTime() = true;
  Build();
  ASSERT_TRUE(Input::TapObject(Card<FlagPackItem>("us")->playButton));
  Frames(3);
  EXPECT_EQ(SceneMaster::ActiveSceneIndex(), static_cast<int>(GameScene::Main));
  ASSERT_TRUE(LevelService::Instance()->activeFlagPack());
  EXPECT_EQ(LevelService::Instance()->activeFlagPack()->id, "us");
  EXPECT_EQ(LevelService::Instance()->packLevel(), 7);
  EXPECT_FALSE(GameCanvas::notFirstTime());
}

TEST_F(ExploreTest, FreeModePlayMakesThePackOwned) {
  RemoteConfig::Update([&](RemoteSnapshot& v) { v.FlagPackMode = "free"; });
  Build();
  page_->OnPackPlay(ResourceStore::Instance().Load<FlagPack>("FlagPacks/ca"));
  EXPECT_EQ(GameManager::GameData().OwnedPacks, std::vector<std::string>{"ca"});
  EXPECT_EQ(LevelService::Instance()->packLevel(), 1);
}

}  // namespace
}  // namespace vx::test
