#include "map/FlagPackItemLocked.h"

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "levels/FlagCatalogue.h"
#include "levels/FlagPack.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/NumberFormat.h"
#include "platform/ui/Text.h"
#include "services/AnalyticsEvents.h"
#include "services/AudioManager.h"
#include "services/FirebaseManager.h"
#include "services/RemoteConfig.h"
#include "ui/UiArt.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace vx {
namespace {

/// Above every screen and dialog.
constexpr int BlockerSortOrder = 32000;

}  // namespace

std::optional<int> FlagPackItemLocked::Price(const FlagPack& pack) {
  auto it = RemoteConfig::FlagPackCoinMap().find(pack.coinId);
  if (it == RemoteConfig::FlagPackCoinMap().end()) return std::nullopt;
  // A price of nothing or less would give the pack away, or pay the player for it.
  if (it->second <= 0) return std::nullopt;
  return it->second;
}

void FlagPackItemLocked::SetView(std::shared_ptr<FlagPack> pack) {
  flagPack = std::move(pack);
  if (!flagPack) return;
  if (backgroundImage) backgroundImage->SetSprite(flagPack->promoSprite);
  if (flagImage) flagImage->SetSprite(flagPack->flagSprite);
  if (titleLabel) titleLabel->text = FlagCatalogue::Current().PackTitle(*flagPack);
  if (flagAmountLabel) flagAmountLabel->text = fmt::format("{} Flags", flagPack->levels.list.size());
  price_ = Price(*flagPack);
  if (!price_) {
    Log::Warning("[Explore] no price for '{}' in the remote values that is a positive whole number; pack '{}' is "
                 "unavailable",
                 flagPack->coinId, flagPack->id);
  }
  if (_coinAmountLabel) _coinAmountLabel->text = price_ ? fmt::format("{}", *price_) : std::string("Unavailable");
  if (coinObj) coinObj->SetActive(price_.has_value());
  if (unlockButton) {
    unlockButton->interactable = price_.has_value();
    if (!price_) {
      if (auto* image = unlockButton->gameObject()->GetComponent<Image>()) UiArt::Apply(*image, "UI/Buttons/Button_Grey", Color::White());
      // Without the coin icon the notice takes the whole button.
      if (_coinAmountLabel) {
        _coinAmountLabel->transform().anchoredPosition = {0, 6};
        _coinAmountLabel->transform().sizeDelta = {unlockButton->transform().sizeDelta.x - 40, 80};
        _coinAmountLabel->fontSize = _coinAmountLabel->resizeTextMaxSize = 38;
      }
    }
  }
}

void FlagPackItemLocked::OnUnlockClick() {
  if (GameContext::Current().packUnlockInFlight || !flagPack) return;
  if (!price_) {
    Log::Info("[Explore] pack '{}' is unavailable", flagPack->id);
    return;
  }
  const int price = *price_;
  GameData& data = GameManager::GameData();
  if (data.Coins < price) {
    if (OnUnlockFailed) OnUnlockFailed();
    return;
  }
  const std::string event = AnalyticsEvents::PackOpened(flagPack->id);
  Log::Info("FirebaseEvent: {}", event);
  FirebaseManager::Instance()->LogEvent(event);
  const int oldTotal = data.Coins;
  if (spawnCoinsReversed) spawnCoinsReversed(coinObj, FlyingCoins, CoinInterval);
  Block(true);
  // Paid and owned in one save: a kill during the celebration must not keep the coins' loss
  // without the pack.
  data.Coins -= price;
  RecordOwned();
  DataManager::Save();
  StartRoutine(RunUnlock(oldTotal, price));
}

Routine FlagPackItemLocked::RunUnlock(int oldTotal, int price) {
  float elapsed = 0;
  int landed = 0;
  float nextCoin = CoinInterval;
  // Without the home screen's coin flight the landings are still heard and felt.
  const bool ownLandings = !spawnCoinsReversed;
  while (elapsed < BlockSeconds) {
    co_await NextFrame();
    elapsed += Time::unscaledDeltaTime();
    if (coinsLabel) {
      const double shown = oldTotal - static_cast<double>(std::clamp(elapsed, 0.0f, CountDownSeconds)) * price;
      coinsLabel->text = FormatN0(static_cast<long long>(std::nearbyint(shown)));
    }
    while (ownLandings && landed < FlyingCoins && elapsed >= nextCoin) {
      ++landed;
      nextCoin += CoinInterval;
      AudioManager::Instance()->PlayAudio(AudioManager::Sound::Pop);
      AudioManager::Instance()->Vibrate(VibrationType::Selection);
    }
  }
  Finish();
}

void FlagPackItemLocked::Finish() {
  AudioManager::Instance()->PlayAudio(AudioManager::Sound::Success);
  AudioManager::Instance()->Vibrate(VibrationType::Medium);
  Block(false);
  UnlockWithCoins()();
  if (OnUnlock) OnUnlock(flagPack);
}

void FlagPackItemLocked::Block(bool on) {
  GameContext::Current().packUnlockInFlight = on;
  mine_ = on;
  if (on && !blocker_) {
    // A full-screen catcher on top of everything stands in for switching input off.
    GameObject* blocker = GameObject::Create("InputBlocker");
    blocker_ = Handle<GameObject>(blocker);
    auto* canvas = blocker->AddComponent<Canvas>();
    canvas->sortingOrder = BlockerSortOrder;
    GameObject* catcher = GameObject::Create("Catcher", blocker);
    catcher->transform().StretchToParent();
    auto* image = catcher->AddComponent<Image>();
    image->color = Color::Clear();
    image->raycastTarget = true;
  } else if (!on && blocker_) {
    // The blocker may already be gone with its scene.
    GameObject::Destroy(blocker_.Get());
    blocker_.Reset();
  }
}

void FlagPackItemLocked::OnDisable() {
  // A card taken away mid-unlock (scene change) ends the unlock without the screen's
  // celebration; the pack was recorded with the payment.
  if (!mine_ || !GameContext::Current().packUnlockInFlight) return;
  Block(false);
  UnlockWithCoins()();
}

void FlagPackItemLocked::RecordOwned() {
  if (!flagPack) return;
  auto& owned = GameManager::GameData().OwnedPacks;
  if (std::find(owned.begin(), owned.end(), flagPack->id) == owned.end()) owned.push_back(flagPack->id);
}

}  // namespace vx
