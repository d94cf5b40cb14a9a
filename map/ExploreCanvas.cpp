#include "map/ExploreCanvas.h"

#include "ads/AdService.h"
#include "core/DataManager.h"
#include "core/GameContext.h"
#include "core/GameManager.h"
#include "core/GameScene.h"
#include "core/SceneMaster.h"
#include "levels/FlagPack.h"
#include "levels/LevelService.h"
#include "map/FlagPackItem.h"
#include "map/FlagPackItemLocked.h"
#include "map/FlagPackRewardModal.h"
#include "map/FlagPackUnlockModal.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/NumberFormat.h"
#include "platform/ui/Text.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UiTweens.h"
#include "services/AnalyticsEvents.h"
#include "services/AnalyticsManager.h"
#include "services/AudioManager.h"
#include "services/RemoteConfig.h"
#include "ui/AlertIcon.h"
#include "ui/AlertManager.h"
#include "ui/BasicModal.h"

#include <algorithm>

namespace vx {
namespace {

constexpr std::string_view IapMode = "iap";
constexpr std::string_view FreeMode = "free";

int NextPackLevel(const FlagPack& pack) {
  const auto& levels = GameManager::GameData().FlagPackLevels;
  auto it = levels.find(pack.id);
  return it == levels.end() ? 1 : it->second;
}

}  // namespace

bool ExploreCanvas::Owns(const FlagPack& pack) {
  const auto& owned = GameManager::GameData().OwnedPacks;
  return std::find(owned.begin(), owned.end(), pack.id) != owned.end();
}

void ExploreCanvas::Awake() {
  CanvasController::Awake();
  if (flagPacks.empty()) flagPacks = FlagPack::LoadAll();
  if (flagPackUnlockModal) flagPackUnlockModal->rebuild = [this] { Initialize(); };
}

void ExploreCanvas::Start() {
  RefreshCoins();
  if (!initialized_) Initialize();
}

void ExploreCanvas::RefreshCoins() {
  // Mid-unlock the counter is running down on its own.
  if (coinsLabel && !FlagPackItemLocked::UnlockInFlight()) coinsLabel->text = FormatN0(GameManager::GameData().Coins);
}

void ExploreCanvas::Show() {
  CanvasController::Show();
  RefreshCoins();
  if (titleGroup) {
    titleGroup->alpha = 0;
    DOFade(titleGroup, 1, TitleFadeSeconds);
    GameObject* title = titleGroup->gameObject();
    const Vec2 rest = title->transform().anchoredPosition;
    title->transform().anchoredPosition = rest + Vec2{0, SlideDistance};
    Tween::DOAnchorPos(title, rest, SlideSeconds).SetEase(Ease::OutBack);
  }
  if (itemsGroup) {
    itemsGroup->alpha = 0;
    DOFade(itemsGroup, 1, TitleFadeSeconds).SetDelay(ItemsDelay);
    GameObject* items = itemsGroup->gameObject();
    items->transform().localPosition.y = SlideDistance;
    Tween::DOLocalMoveY(items, 0, SlideSeconds).SetEase(Ease::OutBack).SetDelay(ItemsDelay);
  }
}

void ExploreCanvas::Initialize() {
  initialized_ = true;
  if (!itemRoot) {
    Log::Error("[Explore] no list to build the cards in");
    return;
  }
  for (std::size_t i = itemRoot->childCount(); i-- > 0;) {
    // Hidden at once so the new list lays out without the old cards.
    itemRoot->child(i)->SetActive(false);
    GameObject::Destroy(itemRoot->child(i));
  }
  const bool giftsShown = RemoteConfig::FlagPackMode() != IapMode;
  for (const auto& pack : flagPacks) {
    if (!pack) continue;
    if (!Owns(*pack)) {
      FlagPackItemLocked* card = itemLockedPrefab ? itemLockedPrefab(itemRoot) : nullptr;
      if (!card) continue;
      card->coinsLabel = coinsLabel;
      card->spawnCoinsReversed = spawnCoinsReversed;
      card->SetView(pack);
      card->OnUnlock = [this](std::shared_ptr<FlagPack> p) { OnPackUnlock(std::move(p)); };
      card->OnUnlockFailed = [this] { OnPackUnlockFailed(); };
      continue;
    }
    FlagPackItem* card = itemPrefab ? itemPrefab(itemRoot) : nullptr;
    if (!card) continue;
    const bool showGift = giftsShown && !FlagPackRewardModal::Claimed(*pack);
    card->SetView(pack, showGift, NextPackLevel(*pack) - 1);
    card->OnPlay = [this](std::shared_ptr<FlagPack> p) { OnPackPlay(std::move(p)); };
    if (pack->id == packToUnlock) PopIn(card->gameObject());
  }
  // The new card celebrates once; later rebuilds (another unlock) show it as it is.
  packToUnlock.clear();
  LayoutRebuilder::ForceRebuildLayoutImmediate(itemRoot);
}

void ExploreCanvas::PopIn(GameObject* card) {
  card->transform().localScale = {0, 0, 0};
  Tween::DOScale(card, 1.0f, CardPopSeconds).SetEase(Ease::OutBack, CardPopOvershoot);
  if (!unlockConfettiFx) return;
  GameObject* host = gameObject();
  Tween::DelayedCall(card, Time::deltaTime() + 0.1f, [this, host, card] {
    if (ParticleSystem* fx = unlockConfettiFx(host)) {
      // The card sits in the scrolling list, the burst on the page: meet in world space.
      RectTransformUtility::SetWorldPosition(fx->gameObject(), RectTransformUtility::WorldPosition(card));
      fx->playOnAwake = false;
    }
  }, true);
}

void ExploreCanvas::OnPackUnlock(std::shared_ptr<FlagPack> pack) {
  if (!pack) return;
  packToUnlock = pack->id;
  if (flagPackUnlockModal) {
    flagPackUnlockModal->PrepareAndShowWithCoin(std::move(pack));
  } else {
    auto& owned = GameManager::GameData().OwnedPacks;
    if (!Owns(*pack)) owned.push_back(pack->id);
    DataManager::Save();
    Initialize();
  }
}

void ExploreCanvas::OnPackUnlockFailed() {
  if (notEnoughCoinsModal) notEnoughCoinsModal->Show();
}

void ExploreCanvas::OpenRewardedOffer(std::shared_ptr<FlagPack> pack) {
  offeredPack = std::move(pack);
  if (offeredPack && _thumbnailUnlockRVModal) _thumbnailUnlockRVModal->SetSprite(offeredPack->thumbnail);
  if (flagPackUnlockRvModal) flagPackUnlockRvModal->Show();
}

void ExploreCanvas::UnlockWithRV(std::shared_ptr<FlagPack> pack) {
  if (!pack) return;
  if (_thumbnailUnlockRVModal) _thumbnailUnlockRVModal->SetSprite(pack->thumbnail);
  AdService* ads = AdService::Instance();
  if (!ads) {
    Log::Warning("[Explore] no ad service; pack '{}' stays locked", pack->id);
    return;
  }
  ads->ShowRewardedAd([this, pack, life = Life()](bool earned) {
    if (!earned) return;
    // The screen may have gone while the advert played; the pack is earned all the same.
    auto& owned = GameManager::GameData().OwnedPacks;
    if (!Owns(*pack)) owned.push_back(pack->id);
    if (life->alive) {
      Initialize();
      if (flagPackUnlockRvModal) flagPackUnlockRvModal->Hide();
    }
    AlertManager::Instance()->ShowAlert("SUCCESS", "The " + pack->title + " flag pack is unlocked!",
                                        AlertIcon::Success);
    DataManager::Save();
    AnalyticsManager::Instance()->LogCustomEvent(AnalyticsEvents::RwWatched);
    AnalyticsManager::Instance()->LogCustomEvent(AnalyticsEvents::RwWatchedPack(pack->id));
    AudioManager::Instance()->PlayAudio(AudioManager::Sound::GiftClaim);
    AudioManager::Instance()->Vibrate(VibrationType::Medium);
  });
}

void ExploreCanvas::OnPackPlay(std::shared_ptr<FlagPack> pack) {
  if (!pack) return;
  const int level = NextPackLevel(*pack);
  Context().PlayRequest(
      {.levels = LevelRequest::Levels::Pack, .pack = pack, .packLevel = level, .afresh = true, .intro = true});
  LevelService::Instance()->SetShowProgressOnMain();
  GameData& data = GameManager::GameData();
  if (RemoteConfig::FlagPackMode() == FreeMode && !Owns(*pack)) data.OwnedPacks.push_back(pack->id);
}

}  // namespace vx
