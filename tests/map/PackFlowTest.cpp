// A flag pack from the player's side: bought with exactly its price, played to its last level
// through the real scenes, and its completion reward claimed once.
#include "ads/PlayerFixture.h"
#include "app/GameApp.h"
#include "core/GameManager.h"
#include "core/SceneMaster.h"
#include "gameplay/Autoplay.h"
#include "levels/FlagPack.h"
#include "levels/LevelService.h"
#include "map/ExploreCanvas.h"
#include "map/ExplorePage.h"
#include "map/FlagPackItem.h"
#include "map/FlagPackItemLocked.h"
#include "map/FlagPackRewardModal.h"
#include "platform/input/Input.h"
#include "platform/storage/ResourceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "services/RemoteConfig.h"
#include "ui/BasicModal.h"

#include <cstdlib>

namespace vx::test {
namespace {

class PackFlowTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    if (!std::getenv("VEXALOO_TEST_LOG")) Log::SetConsoleLevel(LogLevel::Error);
    engine().SetSceneList(GameApp::SceneList());
    RemoteConfig::Update([&](RemoteSnapshot& v) { v.FlagPackMode = "iap"; });
    RemoteConfig::Update([&](RemoteSnapshot& v) { v.FlagPackCoinMap = {{"coin_ca_pack", 300}}; });
    GameManager::Instance();
    Frames(1);
  }
  void TearDown() override {
    Input::Reset();
    PlayerFixture::TearDown();
    if (!std::getenv("VEXALOO_TEST_LOG")) Log::SetConsoleLevel(LogLevel::Warning);
  }
  ExploreCanvas* BuildPage() {
    GameObject* root = GameObject::Create("Explore");
    root->transform().StretchToParent();
    root->AddComponent<Canvas>();
    auto* page = BuildExplorePage(root)->GetComponent<ExploreCanvas>();
    Frames(2);
    return page;
  }
  template <class T>
  T* Card(ExploreCanvas* page, const std::string& id) {
    std::vector<T*> cards;
    page->itemRoot->GetComponentsInChildren(cards);
    for (T* c : cards) {
      if (!c->gameObject()->IsDestroying() && c->flagPack && c->flagPack->id == id) return c;
    }
    return nullptr;
  }
};

TEST_F(PackFlowTest, BoughtWithExactlyItsPricePlayedToItsEndAndItsRewardClaimedOnce) {
  GameData& data = GameManager::GameData();
  data.Coins = 300;
  const int hintsBefore = data.Hints;
  auto pack = ResourceStore::Instance().Load<FlagPack>("FlagPacks/ca");
  ASSERT_TRUE(pack);
  const int levels = static_cast<int>(pack->levels.list.size());

  ExploreCanvas* page = BuildPage();
  ASSERT_NE(Card<FlagPackItemLocked>(page, "ca"), nullptr);
  ASSERT_TRUE(Input::TapObject(Card<FlagPackItemLocked>(page, "ca")->unlockButton->gameObject()));
  Advance(2.0);
  EXPECT_EQ(data.Coins, 0);
  EXPECT_NE(GameObject::Find("UnlockConfetti"), nullptr) << "confetti over the new card";
  ASSERT_NE(Card<FlagPackItem>(page, "ca"), nullptr) << "owned after the unlock";

  ASSERT_TRUE(Input::TapObject(Card<FlagPackItem>(page, "ca")->playButton));
  Frames(3);
  ASSERT_TRUE(SceneMaster::CompareScene(GameScene::Main));
  ASSERT_TRUE(LevelService::Instance()->activeFlagPack());

  Autoplay::Start(levels);
  for (int i = 0; i < 60 * 900 && Autoplay::ExitCode() == Autoplay::Running; ++i) Frames(1);
  ASSERT_EQ(Autoplay::ExitCode(), 0) << "every pack level won";
  Frames(3);
  EXPECT_EQ(data.FlagPackLevels["ca"], levels + 1);
  EXPECT_FALSE(LevelService::Instance()->activeFlagPack()) << "the pack ends after its last level";
  EXPECT_TRUE(SceneMaster::CompareScene(GameScene::Home));

  // The completion reward, offered once the pack is done; a second claim gives nothing.
  page = BuildPage();
  FlagPackRewardModal* modal = page->flagPackRewardModal;
  modal->PrepareAndShow(pack);
  Advance(1);
  GameObject* claim = modal->modal->FindChild("Button");
  ASSERT_TRUE(Input::TapObject(claim));
  Frames(1);
  Input::TapObject(claim);
  Frames(1);
  modal->Claim();
  Advance(3);
  EXPECT_EQ(data.Hints, hintsBefore + pack->hintReward);
  EXPECT_TRUE(data.FlagPackRewardClaimed["ca"]);
}

}  // namespace
}  // namespace vx::test
